// Skeleton JSON reader. The layout read:
//   bones: [{name, parent?, length, x, y, rotation, scaleX, scaleY, shearX, shearY}]   parents first
//   slots: [{name, bone, color "rrggbb[aa]", attachment, blend}]                      in draw order
//   skins: {default: {slot: {key: attachment}}} or [{name: "default", attachments: {...}}]
//     attachment: {type "region", name, path, x, y, rotation, scaleX, scaleY, width, height, color}
//   animations: {name: {bones: {bone: {rotate|translate|scale|shear: [key]}},
//                       slots: {slot: {attachment: [{time, name}], color: [{time, color}]}}}}
//     key: {time, angle|value (rotate) or x, y, curve}; curve is "linear", "stepped", an array
//     [cx1, cy1, cx2, cy2], or cx1 with c2, c3, c4 beside it, all as fractions of the key span.
#include "engine/skeleton/SkeletonReader.h"

#include "engine/core/Log.h"
#include "engine/skeleton/TextFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng::skeleton {

namespace {

using Json = nlohmann::json;

// Value of one hex digit in either letter case, so 'a' and 'A' both give 10. A result of -1 marks
// any other character, and color() turns that into a parse error.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One pass over a skeleton document, filling the vectors of a SkeletonData. run() parses the text
// and calls the section readers in dependency order. Names become indices through mData's find
// functions, which see what earlier steps pushed because the vectors passed in belong to that same
// object. The small typed readers check a value before taking it, and a failure goes through
// fail(), whose message run() hands back. An instance is meant for a single run, as its error,
// skip count and set-up names are not reset.
class Parser {
public:
    // The vectors must be the ones inside `data`: the readers append through them and look names
    // up through mData, so separate vectors would leave the lookups finding nothing. `data` must
    // also start empty, because slot indices count from mSlots.size() while mSetupNames starts at
    // zero.
    Parser(SkeletonData& data, std::vector<BoneData>& bones, std::vector<SlotData>& slots,
           std::vector<RegionAttachment>& attachments, std::vector<Animation>& animations,
           const Atlas* atlas, float scale)
        : mData(data), mBones(bones), mSlots(slots), mAttachments(attachments), mAnimations(animations),
          mAtlas(atlas), mScale(scale) {}

    // Meaningful after run(): the number of default-skin attachments passed over for having a type
    // other than "region".
    int skipped() const { return mSkipped; }

    // Returns an empty string on success, otherwise the first error. On an error the vectors may
    // already hold the sections read before it.
    std::string run(const std::string& text) {
        // With exceptions switched off, a syntax error gives a discarded value instead of a throw,
        // so it has to be tested before the root is used.
        Json root = Json::parse(text, nullptr, false);
        if (root.is_discarded()) return "not valid JSON";
        if (!root.is_object()) return "top level is not an object";
        // The order matters: slots name bones, skins name slots, and both set-up attachments and
        // animations look up attachments the skins step made. The chain stops at the first false,
        // and its result can be dropped because a reader that returns false has put its reason in
        // mError.
        readBones(root) && readSlots(root) && readSkins(root) && readSetupAttachments(root) &&
            readAnimations(root);
        return mError;
    }

private:
    // Keeps the first message, as later ones would tend to be consequences of it. It always
    // returns false so that a check can report and leave in one statement.
    bool fail(const std::string& what) {
        if (mError.empty()) mError = what;
        return false;
    }

    // Optional members: absent keeps `out`; present with the wrong type fails.
    bool number(const Json& object, const char* key, float& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        // An explicit null is an error here, unlike in text(), color() and member(), which take
        // null as absent.
        if (!it->is_number()) return fail(where + ": '" + key + "' is not a number");
        out = it->get<float>();
        return true;
    }
    bool text(const Json& object, const char* key, std::string& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return true;
        if (!it->is_string()) return fail(where + ": '" + key + "' is not a string");
        out = it->get<std::string>();
        return true;
    }
    bool requiredText(const Json& object, const char* key, std::string& out, const std::string& where) {
        // Checks that the key is present; text() then checks the type of its value.
        if (!object.contains(key)) return fail(where + ": no '" + key + "'");
        return text(object, key, out, where);
    }
    // Reads "rrggbb" or "rrggbbaa" into channels from 0 to 1. An absent, null or empty colour
    // keeps `out`, and `out` is written only after the whole string has passed.
    bool color(const Json& object, const char* key, Color4F& out, const std::string& where) {
        std::string hex;
        if (!text(object, key, hex, where)) return false;
        if (hex.empty()) return true;
        // The length test comes first because the loop reads two characters at a time; an odd
        // length would make hex[i + 1] run past the last digit.
        bool ok = hex.size() == 6 || hex.size() == 8;
        // Alpha starts at 1 so that six digits mean opaque. "ff8000" gives 255/255 = 1, 128/255 =
        // about 0.502, 0, and alpha stays 1.
        float channels[4] = {1.f, 1.f, 1.f, 1.f};
        for (size_t i = 0; ok && i < hex.size(); i += 2) {
            int high = hexDigit(hex[i]);
            int low = hexDigit(hex[i + 1]);
            ok = high >= 0 && low >= 0;
            // A bad digit makes this value meaningless, but `ok` is then false, which ends the
            // loop and keeps the channels out of `out`.
            channels[i / 2] = static_cast<float>(high * 16 + low) / 255.f;
        }
        if (!ok) return fail(where + ": bad colour '" + hex + "'");
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    // Finds an optional array or object. Null means either absent or of the wrong type, and only
    // the second sets mError, so callers must look at mError to tell them apart. The pointer
    // refers into the parsed document and is valid as long as that is.
    const Json* member(const Json& object, const char* key, bool wantArray, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return nullptr;
        if (wantArray ? !it->is_array() : !it->is_object()) {
            fail(where + ": '" + key + "' is not an " + (wantArray ? "array" : "object"));
            return nullptr;
        }
        return &*it;
    }

    // Appends bones in file order. Because a parent is looked up among the bones already pushed,
    // its index is lower than the child's, and a bone that names itself or a later bone as parent
    // is rejected as unknown.
    bool readBones(const Json& root) {
        const Json* bones = member(root, "bones", true, "top level");
        // No "bones" member is accepted and leaves the list empty; a member of the wrong type has
        // set mError and stops the run.
        if (!bones) return mError.empty();
        for (const Json& entry : *bones) {
            if (!entry.is_object()) return fail("a bone is not an object");
            BoneData bone;
            if (!requiredText(entry, "name", bone.name, "bone")) return false;
            std::string where = "bone '" + bone.name + "'";
            // Names must be unique, since parents, slots and timelines refer to bones by name and
            // later hold just the index.
            if (mData.findBone(bone.name) >= 0) return fail(where + " appears twice");
            std::string parent;
            if (!text(entry, "parent", parent, where)) return false;
            if (!parent.empty()) {
                bone.parent = mData.findBone(parent);
                if (bone.parent < 0) return fail(where + ": unknown parent bone '" + parent + "'");
            }
            bool ok = number(entry, "length", bone.length, where) && number(entry, "x", bone.x, where) &&
                      number(entry, "y", bone.y, where) && number(entry, "rotation", bone.rotation, where) &&
                      number(entry, "scaleX", bone.scaleX, where) && number(entry, "scaleY", bone.scaleY, where) &&
                      number(entry, "shearX", bone.shearX, where) && number(entry, "shearY", bone.shearY, where);
            if (!ok) return false;
            // Lengths and positions take the load scale; rotation, shear and the scale factors are
            // angles and ratios, so they stay as read. At scale 0.5 a bone at x 40 with scaleX 2
            // is stored with x 20 and scaleX 2.
            bone.length *= mScale;
            bone.x *= mScale;
            bone.y *= mScale;
            // Taken before the push, so the index equals the bone's position in the vector.
            bone.index = static_cast<int>(mBones.size());
            mBones.push_back(std::move(bone));
        }
        return true;
    }

    // Appends slots in file order, which is the draw order. The set-up attachment stays a name for
    // now, because the skins that define attachments are read afterwards.
    bool readSlots(const Json& root) {
        const Json* slots = member(root, "slots", true, "top level");
        if (!slots) return mError.empty();
        mSetupNames.reserve(slots->size());
        for (const Json& entry : *slots) {
            if (!entry.is_object()) return fail("a slot is not an object");
            SlotData slot;
            if (!requiredText(entry, "name", slot.name, "slot")) return false;
            std::string where = "slot '" + slot.name + "'";
            if (mData.findSlot(slot.name) >= 0) return fail(where + " appears twice");
            std::string bone;
            std::string setup;
            std::string blend;
            if (!requiredText(entry, "bone", bone, where) || !color(entry, "color", slot.color, where) ||
                !text(entry, "attachment", setup, where) || !text(entry, "blend", blend, where))
                return false;
            slot.bone = mData.findBone(bone);
            if (slot.bone < 0) return fail(where + ": unknown bone '" + bone + "'");
            // Multiply and screen have no draw-list equivalent; they draw as ordinary pictures.
            slot.blend = blend == "additive" ? BlendMode::Additive : BlendMode::Alpha;
            slot.index = static_cast<int>(mSlots.size());
            mSlots.push_back(std::move(slot));
            // Pushed together with the slot, so mSetupNames[i] belongs to mSlots[i];
            // readSetupAttachments() relies on this pairing.
            mSetupNames.push_back(std::move(setup));
        }
        return true;
    }

    // Only the default skin is read; other skins are left out.
    bool readSkins(const Json& root) {
        // Both layouts are brought down to one pointer to the slot map of the default skin, and
        // the loop below then serves either. No skins, or no default among them, is accepted and
        // gives no attachments.
        auto it = root.find("skins");
        if (it == root.end() || it->is_null()) return true;
        const Json* skin = nullptr;
        if (it->is_object()) {
            auto found = it->find("default");
            if (found != it->end()) skin = &*found;
        } else if (it->is_array()) {
            for (const Json& entry : *it) {
                if (!entry.is_object()) return fail("a skin is not an object");
                auto name = entry.find("name");
                auto attachments = entry.find("attachments");
                // An array entry counts when it has both the name and an "attachments" member. If
                // several qualify, the last one is used.
                if (name != entry.end() && *name == "default" && attachments != entry.end()) skin = &*attachments;
            }
        } else {
            return fail("'skins' is neither an object nor an array");
        }
        if (!skin) return true;
        if (!skin->is_object()) return fail("default skin is not an object");
        // The default JSON object type iterates its keys in sorted order, so attachments are
        // appended by slot name and then key, not in file order. Refer to them by the index found
        // through findAttachment(), not by an expected position.
        for (auto slotIt = skin->begin(); slotIt != skin->end(); ++slotIt) {
            int slot = mData.findSlot(slotIt.key());
            if (slot < 0) return fail("skin: unknown slot '" + slotIt.key() + "'");
            if (!slotIt->is_object()) return fail("skin slot '" + slotIt.key() + "' is not an object");
            for (auto attIt = slotIt->begin(); attIt != slotIt->end(); ++attIt) {
                if (!readAttachment(slot, attIt.key(), *attIt)) return false;
            }
        }
        return true;
    }

    // Adds one attachment, or counts and skips it when it is not a region. The skipped kind has no
    // entry in mAttachments, so a set-up name or key that refers to it resolves to -1 and shows
    // nothing.
    bool readAttachment(int slot, const std::string& key, const Json& entry) {
        std::string where = "attachment '" + key + "'";
        if (!entry.is_object()) return fail(where + " is not an object");
        std::string type = "region";
        if (!text(entry, "type", type, where)) return false;
        if (type != "region") {
            ++mSkipped;
            return true;
        }
        RegionAttachment attachment;
        // Slots and attachment keys use the skin key, so that is the name stored, even when the
        // entry has a "name" of its own.
        attachment.name = key;
        attachment.slot = slot;
        std::string name = key;
        if (!text(entry, "name", name, where)) return false;
        // The region name falls back from "path" to "name" to the key. Key "head" with name
        // "head-red" and no path shows region "head-red" but is still looked up as "head".
        attachment.path = name;
        bool ok = text(entry, "path", attachment.path, where) && number(entry, "x", attachment.x, where) &&
                  number(entry, "y", attachment.y, where) && number(entry, "rotation", attachment.rotation, where) &&
                  number(entry, "scaleX", attachment.scaleX, where) &&
                  number(entry, "scaleY", attachment.scaleY, where) && color(entry, "color", attachment.color, where);
        if (!ok) return false;
        // A null atlas is tolerated until a region attachment needs it, so a skeleton without such
        // attachments can load with none.
        if (!mAtlas) return fail(where + ": no atlas to take pictures from");
        // The pointer refers into the atlas and is not owned here; parseInto() makes the data hold
        // the atlas so the region stays valid.
        attachment.region = mAtlas->findRegion(attachment.path);
        if (!attachment.region) return fail(where + ": region '" + attachment.path + "' is not in the atlas");
        // Without a size the picture is shown at its size in the atlas.
        attachment.width = attachment.region->originalWidth;
        // Width and height fall back separately. For a 64 by 32 region with just "width": 128 in
        // the file, the size is 128 by 32, and a load scale of 0.5 makes it 64 by 16.
        attachment.height = attachment.region->originalHeight;
        if (!number(entry, "width", attachment.width, where) || !number(entry, "height", attachment.height, where))
            return false;
        attachment.x *= mScale;
        attachment.y *= mScale;
        attachment.width *= mScale;
        attachment.height *= mScale;
        // Must follow the region lookup and the scaling, because the corners are fixed here and
        // later changes to the placement or size would not reach them.
        attachment.computeCorners();
        mAttachments.push_back(std::move(attachment));
        return true;
    }

    // A set-up name the default skin lacks shows nothing, as it would in the editor.
    bool readSetupAttachments(const Json&) {
        for (SlotData& slot : mSlots) {
            // slot.index is the position at which the slot and its name were pushed, so it picks
            // the matching name. An empty name leaves the default of -1.
            const std::string& name = mSetupNames[static_cast<size_t>(slot.index)];
            if (!name.empty()) slot.setupAttachment = mData.findAttachment(slot.index, name);
        }
        return true;
    }

    // Leaves `curve` untouched when it is absent, null or "linear", so the caller passes a fresh
    // Curve, whose default stands for linear.
    bool readCurve(const Json& key, Curve& curve, const std::string& where) {
        auto it = key.find("curve");
        if (it == key.end() || it->is_null()) return true;
        if (it->is_string()) {
            if (*it == "stepped") {
                curve.type = Curve::Type::Stepped;
                return true;
            }
            if (*it == "linear") return true;
            return fail(where + ": unknown curve '" + it->get<std::string>() + "'");
        }
        // Defaults for the form with c2, c3 and c4 beside the number; the array form must give all
        // four. "curve": 0.25 with "c3": 0.75 becomes 0.25, 0, 0.75, 1.
        float values[4] = {0.f, 0.f, 1.f, 1.f};
        if (it->is_array()) {
            if (it->size() != 4) return fail(where + ": a bezier curve needs 4 numbers");
            for (size_t i = 0; i < 4; ++i) {
                if (!(*it)[i].is_number()) return fail(where + ": curve value is not a number");
                values[i] = (*it)[i].get<float>();
            }
        } else if (it->is_number()) {
            values[0] = it->get<float>();
            if (!number(key, "c2", values[1], where) || !number(key, "c3", values[2], where) ||
                !number(key, "c4", values[3], where))
                return false;
        } else {
            return fail(where + ": bad curve");
        }
        curve = {Curve::Type::Bezier, values[0], values[1], values[2], values[3]};
        return true;
    }

    // The common part of every key: its time (in order), its curve; `keys` must be an array.
    bool readKeyTimes(const Json& keys, std::vector<float>& times, std::vector<Curve>* curves,
                      const std::string& where) {
        // This check and the one on each key below let the callers walk the same array again and
        // read members without testing the types anew.
        if (!keys.is_array()) return fail(where + " is not an array of keys");
        times.reserve(keys.size());
        // Attachment keys pass null for `curves`, since a picture is switched and not blended; a
        // "curve" on such a key is ignored.
        if (curves) curves->reserve(keys.size());
        for (const Json& key : keys) {
            if (!key.is_object()) return fail(where + ": a key is not an object");
            float time = 0.f;
            if (!number(key, "time", time, where)) return false;
            // Equal times are allowed, falling times are not. A key without "time" counts as 0, so
            // it is accepted at the start or after other keys at 0, but fails after a later one.
            if (!times.empty() && time < times.back()) return fail(where + ": keys out of time order");
            times.push_back(time);
            if (curves) {
                Curve curve;
                if (!readCurve(key, curve, where)) return false;
                // One curve for each time, at the same index. The callers add their values in the
                // same order, which keeps the arrays of a timeline parallel.
                curves->push_back(curve);
            }
        }
        return true;
    }

    // Turns each known property of each bone into one BoneTimeline. An unknown bone rejects the
    // file, while an unknown property is passed over.
    bool readBoneTimelines(Animation& animation, const Json& bones, const std::string& where) {
        for (auto boneIt = bones.begin(); boneIt != bones.end(); ++boneIt) {
            int bone = mData.findBone(boneIt.key());
            if (bone < 0) return fail(where + ": unknown bone '" + boneIt.key() + "'");
            if (!boneIt->is_object()) return fail(where + ": bone '" + boneIt.key() + "' is not an object");
            for (auto typeIt = boneIt->begin(); typeIt != boneIt->end(); ++typeIt) {
                const std::string& type = typeIt.key();
                BoneTimeline timeline;
                timeline.bone = bone;
                // What a key means when it leaves a component out: 0 for rotate, translate and
                // shear, 1 for scale. A scale key with just "x": 2 therefore gives (2, 1) and does
                // not flatten the bone.
                float defaultValue = 0.f;
                if (type == "rotate") {
                    timeline.property = BoneProperty::Rotate;
                } else if (type == "translate") {
                    timeline.property = BoneProperty::Translate;
                } else if (type == "scale") {
                    timeline.property = BoneProperty::Scale;
                    defaultValue = 1.f;
                } else if (type == "shear") {
                    timeline.property = BoneProperty::Shear;
                } else {
                    continue; // other timeline kinds are not played
                }
                std::string at = where + " bone '" + boneIt.key() + "' " + type;
                if (!readKeyTimes(*typeIt, timeline.times, &timeline.curves, at)) return false;
                timeline.values.reserve(timeline.times.size());
                for (const Json& key : *typeIt) {
                    Vec2 value{defaultValue, defaultValue};
                    if (timeline.property == BoneProperty::Rotate) {
                        // Both spellings of the angle go into x; if a key has both, "value" is
                        // read last and wins. For rotation y is unused and keeps its default.
                        if (!number(key, "angle", value.x, at) || !number(key, "value", value.x, at)) return false;
                    } else if (!number(key, "x", value.x, at) || !number(key, "y", value.y, at)) {
                        return false;
                    }
                    // Translate keys are lengths, so they take the same factor as the bone
                    // positions; the other properties are angles or ratios.
                    if (timeline.property == BoneProperty::Translate) value *= mScale;
                    timeline.values.push_back(value);
                }
                // An empty timeline is dropped before times.back() is called, so a stored timeline
                // has at least one key.
                if (timeline.times.empty()) continue;
                // Keys are in time order, so the last one is the end of the timeline. The duration
                // is the latest end over bone and slot timelines: ends at 0.8 and 1.2 give 1.2.
                animation.duration = std::max(animation.duration, timeline.times.back());
                animation.boneTimelines.push_back(std::move(timeline));
            }
        }
        return true;
    }

    // Reads attachment and color timelines for each slot; other members of a slot are ignored. The
    // keys store attachment indices, which is why the skins must have been read first.
    bool readSlotTimelines(Animation& animation, const Json& slots, const std::string& where) {
        for (auto slotIt = slots.begin(); slotIt != slots.end(); ++slotIt) {
            int slot = mData.findSlot(slotIt.key());
            if (slot < 0) return fail(where + ": unknown slot '" + slotIt.key() + "'");
            if (!slotIt->is_object()) return fail(where + ": slot '" + slotIt.key() + "' is not an object");
            std::string at = where + " slot '" + slotIt.key() + "'";
            // Found with a plain find, so a null here is not taken as absent: readKeyTimes()
            // rejects it as not being an array.
            if (auto keys = slotIt->find("attachment"); keys != slotIt->end()) {
                AttachmentTimeline timeline;
                timeline.slot = slot;
                if (!readKeyTimes(*keys, timeline.times, nullptr, at + " attachment")) return false;
                timeline.attachments.reserve(timeline.times.size());
                for (const Json& key : *keys) {
                    std::string name;
                    if (!text(key, "name", name, at)) return false;
                    // A name the skin does not have hides the slot, as an empty one does.
                    timeline.attachments.push_back(name.empty() ? -1 : mData.findAttachment(slot, name));
                }
                if (!timeline.times.empty()) {
                    animation.duration = std::max(animation.duration, timeline.times.back());
                    animation.attachmentTimelines.push_back(std::move(timeline));
                }
            }
            if (auto keys = slotIt->find("color"); keys != slotIt->end()) {
                ColorTimeline timeline;
                timeline.slot = slot;
                if (!readKeyTimes(*keys, timeline.times, &timeline.curves, at + " color")) return false;
                timeline.colors.reserve(timeline.times.size());
                for (const Json& key : *keys) {
                    // A key without a colour keeps the default Color4F; it does not carry over the
                    // colour of the key before it.
                    Color4F value;
                    if (!color(key, "color", value, at)) return false;
                    timeline.colors.push_back(value);
                }
                if (!timeline.times.empty()) {
                    animation.duration = std::max(animation.duration, timeline.times.back());
                    animation.colorTimelines.push_back(std::move(timeline));
                }
            }
        }
        return true;
    }

    // Animations are appended in sorted name order, as the JSON object iterates its keys that way.
    // One gets into the list only after its bone and slot parts have been read in full.
    bool readAnimations(const Json& root) {
        const Json* animations = member(root, "animations", false, "top level");
        if (!animations) return mError.empty();
        mAnimations.reserve(animations->size());
        for (auto it = animations->begin(); it != animations->end(); ++it) {
            std::string where = "animation '" + it.key() + "'";
            if (!it->is_object()) return fail(where + " is not an object");
            Animation animation;
            animation.name = it.key();
            if (const Json* bones = member(*it, "bones", false, where)) {
                if (!readBoneTimelines(animation, *bones, where)) return false;
            }
            if (const Json* slots = member(*it, "slots", false, where)) {
                if (!readSlotTimelines(animation, *slots, where)) return false;
            }
            // member() returns null both for a part that is absent and for one of the wrong type;
            // this check stops the second case from being stored as an animation lacking that
            // part.
            if (!mError.empty()) return false;
            mAnimations.push_back(std::move(animation));
        }
        return true;
    }

    // The object being filled, used here for its name lookups. The four vectors below are its own
    // members, so a push is visible to the next lookup.
    SkeletonData& mData;
    std::vector<BoneData>& mBones;
    std::vector<SlotData>& mSlots;
    std::vector<RegionAttachment>& mAttachments;
    std::vector<Animation>& mAnimations;
    // May be null; used for region lookups and not owned by the parser.
    const Atlas* mAtlas = nullptr;
    float mScale = 1.f;
    // Set-up attachment name of each slot, by slot index, kept until the default skin has been
    // read.
    std::vector<std::string> mSetupNames;
    int mSkipped = 0;
    // Empty while all is well. The first failure fills it, and run() returns it as the result.
    std::string mError;
};

} // namespace

// The path doubles as the label, so a parse error names the file it came from.
SkeletonData* SkeletonReader::readFile(const std::string& path) const {
    std::string json;
    if (!readTextFile(path, json)) {
        log("skeleton: cannot read %s", path.c_str());
        return nullptr;
    }
    return readString(json, path);
}

SkeletonData* SkeletonReader::readString(const std::string& json, const std::string& label) const {
    // The arguments follow the order of SkeletonData::init(): text, atlas, scale, label.
    return createWith<SkeletonData>(json, mAtlas, mScale, label);
}

bool SkeletonReader::parseInto(SkeletonData& data, const std::string& json, const std::string& label) const {
    // The private vectors are handed over here because SkeletonData makes this class its friend,
    // which the parser is not.
    Parser parser(data, data.mBones, data.mSlots, data.mAttachments, data.mAnimations, mAtlas, mScale);
    std::string error;
    try {
        error = parser.run(json);
    } catch (const std::exception& e) {
        // Types are checked before every read; this is the last guard that keeps bad data a log line.
        error = std::string("unexpected data: ") + e.what();
    }
    // Failure leaves whatever was read so far in `data` and does not give it the atlas, so region
    // pointers in it must not be relied on.
    if (!error.empty()) {
        log("skeleton: %s: %s", label.c_str(), error.c_str());
        return false;
    }
    // Skipped attachments are reported once as a total and do not fail the load.
    if (parser.skipped() > 0)
        log("skeleton: %s: %d attachments of other types than region left out", label.c_str(), parser.skipped());
    // The attachments hold bare pointers to regions of this atlas, so the data must hold the atlas
    // for as long as it exists.
    data.mAtlas.reset(mAtlas);
    return true;
}

} // namespace eng::skeleton
