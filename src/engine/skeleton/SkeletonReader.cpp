// Skeleton JSON reader, format versions 3.x and 4.x (the version field under "skeleton" decides
// how curves read; older files read as 3.x). The layout read:
//   skeleton: {spine: "4.1.17"}
//   bones: [{name, parent?, length, x, y, rotation, scaleX, scaleY, shearX, shearY}]   parents first
//   slots: [{name, bone, color "rrggbb[aa]", attachment, blend}]                      in draw order
//   skins: {name: {slot: {key: attachment}}} (3.x) or [{name, attachments: {...}}] (3.8, 4.x)
//     region: {type "region", name, path, x, y, rotation, scaleX, scaleY, width, height, color}
//     mesh: {type "mesh", path, uvs, triangles, vertices, color}; more vertex numbers than uvs
//       means weighted: per vertex a bone count, then (bone, x, y, weight) per bone
//     linkedmesh: {type "linkedmesh", path, parent, skin, deform|timelines}: the parent's mesh
//   animations: {name: {bones: {bone: {timeline: [key]}}, slots: {slot: {timeline: [key]}},
//                       deform (3.x) | attachments (4.x, {skin: {slot: {mesh: {deform: [key]}}}}),
//                       drawOrder: [{time, offsets: [{slot, offset}]}], events: [{time, name}]}}
//     bone timelines: rotate, translate, scale, shear and, in 4.x, translatex/y, scalex/y, shearx/y
//     slot timelines: attachment, color and twoColor (3.x), rgba, rgb, alpha, rgba2, rgb2 (4.x)
//     key: {time, angle|value|x, y|color|light, dark, curve}. A 3.x curve is "stepped", an array
//     [cx1, cy1, cx2, cy2] or cx1 with c2, c3, c4 beside it, as fractions of the key span; a 4.x
//     curve is "stepped" or four numbers per value (cx1, cy1, cx2, cy2 in seconds and the value's
//     own units; for deform keys the value runs 0..1).
// Malformed data rejects the file with one log line; kinds this engine does not play (clipping,
// path, point and bounding-box attachments, constraints, their timelines) are left out with one
// log line per file. An animation lasts until the last key of any timeline, read or left out.
#include "engine/skeleton/SkeletonReader.h"
#include "engine/assets/JsonLimits.h"

#include "engine/core/Log.h"
#include "engine/skeleton/TextFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace eng::skeleton {

namespace {

using Json = nlohmann::json;

// Returns 0 to 15, or -1 for a character that is not a hex digit, which colorText() tests for by
// sign. For example '7' gives 7 and both 'c' and 'C' give 12.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// How many value channels a timeline holds; the second number is how many of them are kept (a
// dark tint is read for its curve numbers and left out).
struct ChannelCount {
    // Sets the length of a 4.x curve array, four numbers per channel. An "rgba2" key counts seven
    // (four of the light colour, three of the dark), so its curve must hold 28 numbers.
    int read = 1;
    // Floats stored per key. It may not exceed `read`: readCurve() takes the first `kept` groups
    // of four, which works because the light colour's channels come before the dark ones.
    int kept = 1;
};

} // namespace

// Holds what one parse needs beyond the data itself: the first error, the set of skipped kinds,
// the name-to-id map and the linked meshes still to be joined. The read methods return false once
// they fail, and the text of the failure waits in mError until run() hands it back. Make a new one
// for each document, since none of this state is ever reset.
class SkeletonReader::Parser {
public:
    // The vector references must be the vectors of `data` itself. The readers push through them
    // and then look names up through `data`, so a bone just pushed has to be visible to findBone()
    // straight away.
    Parser(SkeletonData& data, std::vector<BoneData>& bones, std::vector<SlotData>& slots,
           std::vector<RegionAttachment>& attachments, std::vector<Animation>& animations, const Atlas* atlas,
           float scale)
        : mData(data), mBones(bones), mSlots(slots), mAttachments(attachments), mAnimations(animations),
          mAtlas(atlas), mScale(scale) {}

    // A set, so a kind met a hundred times is named once, and the names come out in sorted order.
    const std::set<std::string>& leftOut() const { return mLeftOut; }

    // Returns the error text, empty on success. `data` is filled as the parse goes along, so after
    // an error it may hold part of the skeleton.
    std::string run(const std::string& text) {
        // The last argument turns exceptions off for syntax errors; the parser then returns a
        // discarded value, which the next line turns into an ordinary error text.
        Json root = Json::parse(text, nullptr, false);
        if (root.is_discarded()) return "not valid JSON";
        if (!root.is_object()) return "top level is not an object";
        // The order matters, since each step resolves names against the ones before it: slots name
        // bones, skins name slots and bone indices, animations name all three. The version comes
        // first because linked meshes and curves read differently by it. The result of the chain
        // is dropped, as a failing step has already put its text in mError.
        readVersion(root) && readBones(root) && readSlots(root) && readSkins(root) && readAnimations(root);
        // Constraints are noted but not applied. An empty array counts as having none, so it adds
        // nothing to the log line.
        for (const char* constraint : {"ik", "transform", "path", "physics"}) {
            auto it = root.find(constraint);
            if (it != root.end() && it->is_array() && !it->empty())
                mLeftOut.insert(std::string(constraint) + " constraints");
        }
        return mError;
    }

private:
    // Keeps the first message only, since later failures tend to follow from it. Returns false so
    // that callers can write `return fail(...)`.
    bool fail(const std::string& what) {
        if (mError.empty()) mError = what;
        return false;
    }

    // Optional members: absent keeps `out`; present with the wrong type fails.
    bool number(const Json& object, const char* key, float& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_number()) return fail(where + ": '" + key + "' is not a number");
        out = it->get<float>();
        return true;
    }
    // A null value counts as absent here and keeps `out`, whereas number() treats null as a wrong
    // type and fails.
    bool text(const Json& object, const char* key, std::string& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return true;
        if (!it->is_string()) return fail(where + ": '" + key + "' is not a string");
        out = it->get<std::string>();
        return true;
    }
    // Tests only for the member's presence and leaves the type check and the reading to text().
    bool requiredText(const Json& object, const char* key, std::string& out, const std::string& where) {
        if (!object.contains(key)) return fail(where + ": no '" + key + "'");
        return text(object, key, out, where);
    }
    // "rrggbb" or "rrggbbaa" into `out` (0..1 each).
    bool colorText(const std::string& hex, float out[4], const std::string& where) {
        // Only six or eight digits pass, so the pairs read below never run past the end of the
        // string. With six, out[3] is left as the caller set it, which is why callers start from
        // 1.
        bool ok = hex.size() == 6 || hex.size() == 8;
        for (size_t i = 0; ok && i < hex.size(); i += 2) {
            int high = hexDigit(hex[i]);
            int low = hexDigit(hex[i + 1]);
            ok = high >= 0 && low >= 0;
            // Two digits make one byte, mapped onto 0..1: "ff8000" gives 255/255 = 1, 128/255 =
            // about 0.502 and 0. On a bad digit the value written here means nothing, and the
            // failure below tells the caller to drop it.
            out[i / 2] = static_cast<float>(high * 16 + low) / 255.f;
        }
        if (!ok) return fail(where + ": bad colour '" + hex + "'");
        return true;
    }
    // An absent or empty colour keeps what `out` held. A colour that is present replaces all four
    // channels, with alpha 1 when only six digits are given. `out` is untouched on failure.
    bool color(const Json& object, const char* key, Color4F& out, const std::string& where) {
        std::string hex;
        if (!text(object, key, hex, where)) return false;
        if (hex.empty()) return true;
        float channels[4] = {1.f, 1.f, 1.f, 1.f};
        if (!colorText(hex, channels, where)) return false;
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    // Finds an optional array or object. Null has two meanings: the member is absent, or it has
    // the wrong type and mError is now set. Callers must look at mError to tell them apart, as
    // `return mError.empty()` does in the readers of whole sections.
    const Json* member(const Json& object, const char* key, bool wantArray, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return nullptr;
        if (wantArray ? !it->is_array() : !it->is_object()) {
            fail(where + ": '" + key + "' is not an " + (wantArray ? "array" : "object"));
            return nullptr;
        }
        return &*it;
    }
    // Appends to `out`, which callers pass in empty. After a failure it holds the values read
    // before the bad one.
    bool numbers(const Json& array, std::vector<float>& out, const std::string& where) {
        out.reserve(array.size());
        for (const Json& value : array) {
            if (!value.is_number()) return fail(where + ": a value is not a number");
            out.push_back(value.get<float>());
        }
        return true;
    }

    // Gives each distinct name one id, its index in mAttachmentNames, in order of first use.
    // Slots, skins and attachment keys all go through here, so equal names share an id and can be
    // compared as ints. A name that only a slot or a key mentions gets an id too, although no skin
    // has an attachment for it.
    int nameId(const std::string& name) {
        auto it = mNameIds.find(name);
        if (it != mNameIds.end()) return it->second;
        int id = static_cast<int>(mData.mAttachmentNames.size());
        mData.mAttachmentNames.push_back(name);
        mNameIds.emplace(name, id);
        return id;
    }

    // Never fails: without a usable version the document reads as 3.x and the version string stays
    // empty.
    bool readVersion(const Json& root) {
        auto skeleton = root.find("skeleton");
        if (skeleton == root.end() || !skeleton->is_object()) return true;
        auto spine = skeleton->find("spine");
        if (spine == skeleton->end() || !spine->is_string()) return true;
        mData.mVersion = spine->get<std::string>();
        // atoi stops at the first character that is not a digit, so "4.1.17" gives 4 and "3.8.99"
        // gives 3. Text that does not start with a number gives 0 and so reads as 3.x.
        mVersion4 = std::atoi(mData.mVersion.c_str()) >= 4;
        return true;
    }

    // Reads bones in file order and gives each the next index. A document without bones is
    // accepted and leaves the list empty.
    bool readBones(const Json& root) {
        const Json* bones = member(root, "bones", true, "top level");
        if (!bones) return mError.empty();
        for (const Json& entry : *bones) {
            if (!entry.is_object()) return fail("a bone is not an object");
            BoneData bone;
            if (!requiredText(entry, "name", bone.name, "bone")) return false;
            std::string where = "bone '" + bone.name + "'";
            if (mData.findBone(bone.name) >= 0) return fail(where + " appears twice");
            std::string parent;
            if (!text(entry, "parent", parent, where)) return false;
            if (!parent.empty()) {
                // The bone itself is not pushed yet, so only bones earlier in the file can be
                // found. This is what keeps `parent` lower than `index`: a child listed before its
                // parent, or a bone naming itself, is rejected as having an unknown parent.
                bone.parent = mData.findBone(parent);
                if (bone.parent < 0) return fail(where + ": unknown parent bone '" + parent + "'");
            }
            bool ok =
                number(entry, "length", bone.length, where) && number(entry, "x", bone.x, where) &&
                number(entry, "y", bone.y, where) && number(entry, "rotation", bone.rotation, where) &&
                number(entry, "scaleX", bone.scaleX, where) && number(entry, "scaleY", bone.scaleY, where) &&
                number(entry, "shearX", bone.shearX, where) && number(entry, "shearY", bone.shearY, where);
            if (!ok) return false;
            // Bones that drop some of their parent's transform are posed as if they kept all of it.
            std::string inherit = "normal";
            if (!text(entry, "transform", inherit, where)) return false;
            // Two spellings say the same thing: a "transform" mode other than "normal", or one of
            // the inherit flags set to false. Either one only adds a note to the log; the bone is
            // still read in full.
            bool dropsSome = inherit != "normal";
            for (const char* key : {"inheritRotation", "inheritScale"}) {
                auto flagIt = entry.find(key);
                if (flagIt != entry.end() && flagIt->is_boolean() && !flagIt->get<bool>()) dropsSome = true;
            }
            if (dropsSome) mLeftOut.insert("bone inherit modes");
            // Only lengths take the load scale. Rotation, shear and the bone's own scale factors
            // are free of units, and scaling them as well would apply the factor more than once
            // down the hierarchy.
            bone.length *= mScale;
            bone.x *= mScale;
            bone.y *= mScale;
            // Taken before the push, so index always equals the bone's position in the vector.
            bone.index = static_cast<int>(mBones.size());
            mBones.push_back(std::move(bone));
        }
        return true;
    }

    // Slots keep their file order, and that position is both the slot's index and its place in the
    // set-up draw order that readDrawOrder() counts offsets from.
    bool readSlots(const Json& root) {
        const Json* slots = member(root, "slots", true, "top level");
        if (!slots) return mError.empty();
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
            // The id is handed out before any skin is read, so the name need not belong to an
            // attachment. Whether one exists is settled by a later lookup on slot, id and skin.
            slot.setupAttachment = setup.empty() ? -1 : nameId(setup);
            slot.index = static_cast<int>(mSlots.size());
            mSlots.push_back(std::move(slot));
        }
        // One entry per slot, all zero, ready for noteDeformSize() to raise. It has to happen
        // before the skins are read, because each attachment writes to its slot's entry.
        mData.mSlotDeformSizes.assign(mSlots.size(), 0);
        return true;
    }

    // Every skin is read; linked meshes are joined to their parents once all are in.
    bool readSkins(const Json& root) {
        auto it = root.find("skins");
        if (it == root.end() || it->is_null()) return true;
        // In the object form the skins arrive sorted by name, as nlohmann::json keeps object
        // members in key order. In the array form they keep the file's order. Skin indices
        // therefore follow the form used, and lookups should go by name.
        if (it->is_object()) {
            for (auto skinIt = it->begin(); skinIt != it->end(); ++skinIt) {
                if (!readSkin(skinIt.key(), *skinIt)) return false;
            }
        } else if (it->is_array()) {
            for (const Json& entry : *it) {
                if (!entry.is_object()) return fail("a skin is not an object");
                std::string name;
                if (!requiredText(entry, "name", name, "skin")) return false;
                auto attachments = entry.find("attachments");
                // Stands in for an absent "attachments" member, so a skin without any still gets
                // its entry and can be found by name. Static because readSkin() takes a reference
                // and the object is the same for every skin.
                static const Json kEmpty = Json::object();
                if (!readSkin(name, attachments != entry.end() ? *attachments : kEmpty)) return false;
            }
        } else {
            return fail("'skins' is neither an object nor an array");
        }
        // Only now are all skins in, so a linked mesh may name a parent from a skin that came
        // later in the file.
        return linkMeshes();
    }

    // Adds the skin to the data before reading its attachments, since readAttachment() files each
    // of them under mSkins[skinIndex].
    bool readSkin(const std::string& name, const Json& skin) {
        std::string where = "skin '" + name + "'";
        if (!skin.is_object()) return fail(where + " is not an object");
        if (mData.findSkin(name) >= 0) return fail(where + " appears twice");
        int skinIndex = static_cast<int>(mData.mSkins.size());
        // One list per slot, including slots this skin leaves empty, so bySlot can be indexed with
        // any valid slot.
        mData.mSkins.push_back({name, std::vector<std::vector<std::pair<int, int>>>(mSlots.size())});
        if (name == "default") mData.mDefaultSkin = skinIndex;
        for (auto slotIt = skin.begin(); slotIt != skin.end(); ++slotIt) {
            int slot = mData.findSlot(slotIt.key());
            if (slot < 0) return fail(where + ": unknown slot '" + slotIt.key() + "'");
            if (!slotIt->is_object()) return fail(where + " slot '" + slotIt.key() + "' is not an object");
            for (auto attIt = slotIt->begin(); attIt != slotIt->end(); ++attIt) {
                if (!readAttachment(skinIndex, slot, attIt.key(), *attIt)) return false;
            }
        }
        return true;
    }

    // Returns null with mError set when there is no atlas or no such region. The pointer leads
    // into the atlas, so the atlas has to outlive the attachments; parseInto() sees to that by
    // giving the data its own reference.
    const AtlasRegion* findRegion(const std::string& path, const std::string& where) {
        if (!mAtlas) {
            fail(where + ": no atlas to take pictures from");
            return nullptr;
        }
        const AtlasRegion* region = mAtlas->findRegion(path);
        if (!region) fail(where + ": region '" + path + "' is not in the atlas");
        return region;
    }

    // Reads one attachment, appends it to mAttachments and files it under its skin and slot. The
    // fields common to all kinds come first, because corners and texture coordinates are worked
    // out from the region, size and place found here. A linked mesh leaves this method without
    // geometry and is completed by linkMeshes().
    bool readAttachment(int skin, int slot, const std::string& key, const Json& entry) {
        std::string where = "attachment '" + key + "'";
        if (!entry.is_object()) return fail(where + " is not an object");
        std::string type = "region";
        if (!text(entry, "type", type, where)) return false;
        // An unsupported kind is skipped before it gets a name id or a region lookup, so a
        // clipping polygon does not fail for want of a picture. "skinnedmesh" takes the same path
        // as "mesh".
        if (type != "region" && type != "mesh" && type != "linkedmesh" && type != "skinnedmesh") {
            mLeftOut.insert(type + " attachments");
            return true;
        }
        RegionAttachment attachment;
        attachment.name = key;
        // The id comes from the key under the slot, not from the "name" member, because the key is
        // what slots and attachment timelines refer to.
        attachment.nameId = nameId(key);
        attachment.slot = slot;
        attachment.skin = skin;
        // The picture is chosen in three steps: "path" if given, else "name", else the key. An
        // attachment "hat" with name "hat-red" and no path shows the region "hat-red".
        std::string name = key;
        if (!text(entry, "name", name, where)) return false;
        attachment.path = name;
        bool ok = text(entry, "path", attachment.path, where) && number(entry, "x", attachment.x, where) &&
                  number(entry, "y", attachment.y, where) &&
                  number(entry, "rotation", attachment.rotation, where) &&
                  number(entry, "scaleX", attachment.scaleX, where) &&
                  number(entry, "scaleY", attachment.scaleY, where) &&
                  color(entry, "color", attachment.color, where);
        if (!ok) return false;
        attachment.region = findRegion(attachment.path, where);
        if (!attachment.region) return false;
        // Without a size the picture is shown at its size in the atlas.
        attachment.width = attachment.region->originalWidth;
        attachment.height = attachment.region->originalHeight;
        // Present values overwrite the atlas size set above. Both kinds are still unscaled here,
        // so the multiplication below treats them alike: a picture 100 wide loaded at scale 0.5
        // becomes 50.
        if (!number(entry, "width", attachment.width, where) ||
            !number(entry, "height", attachment.height, where))
            return false;
        attachment.x *= mScale;
        attachment.y *= mScale;
        attachment.width *= mScale;
        attachment.height *= mScale;
        // The index this attachment will have once pushed. Nothing may be added to mAttachments
        // before the push below, because readMesh() uses the same size as its key into mRegionUVs.
        int index = static_cast<int>(mAttachments.size());
        if (type == "region") {
            // Must follow the scaling above, as the corners are computed from place and size and
            // are not scaled again.
            attachment.computeCorners();
        } else if (type == "linkedmesh") {
            attachment.type = AttachmentType::Mesh;
            // Without a "skin" member the parent is looked for in the skin named "default".
            PendingLink link{index, skin, "", "default", true};
            bool deforms = true;
            // The switch has a different name per format, "timelines" in 4.x and "deform" in 3.x.
            // Either way true, which is also the default, means that the parent's deform keys move
            // this mesh too.
            if (!requiredText(entry, "parent", link.parent, where) ||
                !text(entry, "skin", link.skin, where) ||
                !flag(entry, mVersion4 ? "timelines" : "deform", deforms, where))
                return false;
            link.ownDeform = !deforms;
            mLinks.push_back(link);
        } else if (!readMesh(attachment, entry, where)) {
            return false;
        }
        // An attachment answers to its own deform keys unless linkMeshes() points it at its
        // parent.
        attachment.deformSource = index;
        mAttachments.push_back(std::move(attachment));
        // Reads the id from the stored element, since `attachment` has been moved from by now.
        mData.mSkins[static_cast<size_t>(skin)].bySlot[static_cast<size_t>(slot)].emplace_back(
            mAttachments.back().nameId, index);
        // Counts 0 for a region, and for a linked mesh as well, whose size is not known until
        // linkMeshes() copies the parent.
        noteDeformSize(mAttachments.back());
        return true;
    }

    // The boolean counterpart of number(): absent keeps `out`, and any other type fails, null and
    // 0 or 1 included.
    bool flag(const Json& object, const char* key, bool& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_boolean()) return fail(where + ": '" + key + "' is not true or false");
        out = it->get<bool>();
        return true;
    }

    // Raises the slot's maximum and never lowers it. The slot's attachments in every skin count,
    // so a buffer of this size fits whichever skin is shown.
    void noteDeformSize(const RegionAttachment& attachment) {
        size_t& most = mData.mSlotDeformSizes[static_cast<size_t>(attachment.slot)];
        most = std::max(most, attachment.deformSize);
    }

    // Fills in the geometry of a mesh that brings its own. Needs `mesh.region` to be set already,
    // for mapping the texture coordinates, and must run before the mesh is pushed to mAttachments.
    bool readMesh(RegionAttachment& mesh, const Json& entry, const std::string& where) {
        mesh.type = AttachmentType::Mesh;
        const Json* uvs = member(entry, "uvs", true, where);
        const Json* triangles = member(entry, "triangles", true, where);
        const Json* vertices = member(entry, "vertices", true, where);
        // Has to come before the null tests: a member of the wrong type is null as well, and its
        // more exact message is already in mError.
        if (!mError.empty()) return false;
        if (!uvs || !triangles || !vertices)
            return fail(where + ": a mesh needs uvs, triangles and vertices");
        std::vector<float> regionUVs;
        if (!numbers(*uvs, regionUVs, where + " uvs") ||
            !numbers(*vertices, mesh.vertices, where + " vertices"))
            return false;
        if (regionUVs.size() % 2 != 0) return fail(where + ": odd number of uvs");
        mesh.vertexCount = static_cast<int>(regionUVs.size() / 2);
        // The format has no flag for this; the count of numbers decides. Four vertices have 8 uv
        // numbers, so 8 vertex numbers mean plain x, y pairs, while one bone per vertex takes 4 *
        // 5 = 20 and reads as weighted.
        mesh.weighted = mesh.vertices.size() != regionUVs.size();
        if (!mesh.weighted) {
            for (float& v : mesh.vertices)
                v *= mScale;
            // One deform float for each x and each y, so two per vertex.
            mesh.deformSize = mesh.vertices.size();
        } else if (!checkWeights(mesh, where)) {
            return false;
        }
        for (const Json& index : *triangles) {
            // Rejecting bad indices here lets later code index vertices and uvs by triangle
            // without checking again.
            if (!index.is_number_integer() || index.get<int>() < 0 || index.get<int>() >= mesh.vertexCount)
                return fail(where + ": a triangle names a vertex the mesh does not have");
            mesh.triangles.push_back(static_cast<uint16_t>(index.get<int>()));
        }
        if (mesh.triangles.size() % 3 != 0) return fail(where + ": triangles do not come in threes");
        // Works from the file's coordinates, and must run before the next line moves them away.
        mesh.computeMeshUVs(regionUVs);
        // Keyed by the index this mesh is about to get. Linked meshes need the unmapped
        // coordinates, because their own region may lie elsewhere in the atlas. The presence of an
        // entry also marks a mesh that can serve as a parent.
        mRegionUVs.emplace(mAttachments.size(), std::move(regionUVs));
        return true;
    }

    // Weighted vertices: for each, a bone count and that many (bone, x, y, weight) entries.
    bool checkWeights(RegionAttachment& mesh, const std::string& where) {
        // Walks the flat array once, with `at` on the next unread number. For one vertex on two
        // bones, [2, 0, 10, 0, 0.5, 1, 4, 0, 0.5], `at` goes from 1 to 5 to 9, which is the
        // array's size, and `entries` ends at 2, giving a deformSize of 4.
        std::vector<float>& v = mesh.vertices;
        size_t at = 0;
        size_t entries = 0;
        for (int i = 0; i < mesh.vertexCount; ++i) {
            if (at >= v.size()) return fail(where + ": weighted vertices end early");
            int count = static_cast<int>(v[at++]);
            // Checks room for all of the vertex's entries at once, so the inner loop can read
            // v[at] to v[at + 3] freely. A count of 0 is accepted and adds no entries.
            if (count < 0 || at + static_cast<size_t>(count) * 4 > v.size())
                return fail(where + ": weighted vertices end early");
            for (int k = 0; k < count; ++k, at += 4, ++entries) {
                float bone = v[at];
                // Bone indices are stored as floats among the other numbers, so both the range and
                // the lack of a fraction are checked here. This depends on all bones having been
                // read.
                if (bone < 0.f || bone >= static_cast<float>(mBones.size()) || bone != std::floor(bone))
                    return fail(where + ": a weight names a bone the skeleton does not have");
                // Only the x and y of an entry are lengths. The bone index before them and the
                // weight after them must stay as they are.
                v[at + 1] *= mScale;
                v[at + 2] *= mScale;
            }
        }
        // Numbers left over after the last vertex mean that the counts and the uvs disagree about
        // how many vertices there are.
        if (at != v.size()) return fail(where + ": vertices and uvs do not match");
        // Deform keys move each bone entry separately, by an x and a y. A vertex on three bones
        // thus takes six floats, not two.
        mesh.deformSize = entries * 2;
        return true;
    }

    // Completes each linked mesh with a copy of its parent's geometry. The links hold indices
    // rather than pointers, as mAttachments may have moved while it grew. It no longer grows here,
    // so the references taken below stay valid.
    bool linkMeshes() {
        for (const PendingLink& link : mLinks) {
            RegionAttachment& child = mAttachments[static_cast<size_t>(link.child)];
            std::string where = "linked mesh '" + child.name + "'";
            int skin = mData.findSkin(link.skin);
            if (skin < 0) return fail(where + ": unknown skin '" + link.skin + "'");
            int parentIndex = -1;
            for (const auto& [id, index] :
                 mData.mSkins[static_cast<size_t>(skin)].bySlot[static_cast<size_t>(child.slot)]) {
                // The parent is searched for on the child's own slot, in the skin the link names.
                // A parent on another slot is not found.
                if (mData.mAttachmentNames[static_cast<size_t>(id)] == link.parent) parentIndex = index;
            }
            // The parent must be a mesh with uvs of its own, so a link to another linked mesh is
            // rejected. The count() test also makes sure that the operator[] further down finds an
            // entry instead of adding an empty one.
            if (parentIndex < 0 ||
                mAttachments[static_cast<size_t>(parentIndex)].type != AttachmentType::Mesh ||
                !mRegionUVs.count(static_cast<size_t>(parentIndex)))
                return fail(where + ": no parent mesh '" + link.parent + "'");
            const RegionAttachment& parent = mAttachments[static_cast<size_t>(parentIndex)];
            // Vertices are copied as they stand: the parent's were scaled when it was read, and
            // scaling them again would apply the factor twice.
            child.vertices = parent.vertices;
            child.weighted = parent.weighted;
            child.vertexCount = parent.vertexCount;
            child.triangles = parent.triangles;
            child.deformSize = parent.deformSize;
            // Decides whose deform keys move the child: its own when the file switched sharing
            // off, else the parent's. Sharing works because both have the same deformSize.
            child.deformSource = link.ownDeform ? link.child : parentIndex;
            // Computed afresh from the file's coordinates, because the parent's uvs are already
            // mapped to the parent's region and the child may show a different picture.
            child.computeMeshUVs(mRegionUVs[static_cast<size_t>(parentIndex)]);
            // The first call for this child counted 0, so its real size is added to the slot's
            // maximum here.
            noteDeformSize(child);
        }
        return true;
    }

    // The curve leading from `key` to the next, one per kept channel (4.x) or one shared (3.x).
    // `units` scales each channel's curve values as the channel's values are scaled.
    bool readCurve(const Json& key, ChannelCount channels, float units, KeyedValues& keys,
                   const std::string& where) {
        // A key adds exactly `stride` curves, even when it names none. The curves of key k
        // therefore start at k * stride, and skipping a key would shift all later ones.
        size_t stride = static_cast<size_t>(keys.curveStride);
        size_t first = keys.curves.size();
        // The new entries keep their default state, which stands for linear: an absent curve and
        // the word "linear" both return without touching them.
        keys.curves.resize(first + stride);
        auto it = key.find("curve");
        if (it == key.end() || it->is_null()) return true;
        if (it->is_string()) {
            if (*it == "stepped") {
                for (size_t c = 0; c < stride; ++c)
                    keys.curves[first + c].type = Curve::Type::Stepped;
                return true;
            }
            if (*it == "linear") return true;
            return fail(where + ": unknown curve '" + it->get<std::string>() + "'");
        }
        if (mVersion4) {
            // The length is checked against the channels in the file, not the ones kept. A
            // two-colour key with only 16 numbers is an error, although 16 is all that would be
            // used.
            size_t wanted = static_cast<size_t>(channels.read) * 4;
            if (!it->is_array() || it->size() != wanted)
                return fail(where + ": a bezier curve needs " + std::to_string(wanted) + " numbers");
            std::vector<float> values;
            if (!numbers(*it, values, where + " curve")) return false;
            for (size_t c = 0; c < stride; ++c) {
                const float* v = values.data() + c * 4;
                // The first and third numbers are times and stay in seconds; the second and fourth
                // are in the value's units and take its scale. With units 0.5, a translatex curve
                // [0.1, 20, 0.3, 40] becomes 0.1, 10, 0.3, 20. The final true marks absolute
                // values, in contrast to the fractions of 3.x.
                keys.curves[first + c] = {Curve::Type::Bezier, v[0], v[1] * units, v[2], v[3] * units, true};
            }
            return true;
        }
        // What a control point falls back to when the number form omits it. A lone cx1 of 0.25
        // thus reads as (0.25, 0) and (1, 1).
        float values[4] = {0.f, 0.f, 1.f, 1.f};
        if (it->is_array()) {
            if (it->size() != 4) return fail(where + ": a bezier curve needs 4 numbers");
            for (size_t i = 0; i < 4; ++i) {
                if (!(*it)[i].is_number()) return fail(where + ": curve value is not a number");
                values[i] = (*it)[i].get<float>();
            }
        } else if (it->is_number()) {
            // In this form "curve" itself is the first number and the other three sit beside it in
            // the key, which is why they are read from `key`.
            values[0] = it->get<float>();
            if (!number(key, "c2", values[1], where) || !number(key, "c3", values[2], where) ||
                !number(key, "c4", values[3], where))
                return false;
        } else {
            return fail(where + ": bad curve");
        }
        // Fractions of the span need no `units`, so the scale is left out. The stride is 1 in 3.x,
        // so this one curve serves every channel of the key.
        keys.curves[first] = {Curve::Type::Bezier, values[0], values[1], values[2], values[3], false};
        return true;
    }

    // Key times, in order; `keys` must be an array of objects.
    bool readKeyTimes(const Json& keys, std::vector<float>& times, const std::string& where) {
        if (!keys.is_array()) return fail(where + " is not an array of keys");
        times.reserve(keys.size());
        for (const Json& key : keys) {
            if (!key.is_object()) return fail(where + ": a key is not an object");
            // Starts at 0 for each key, because files may omit the time of a key at 0. Further on,
            // a key without a time fails the order test once an earlier key lies after 0.
            float time = 0.f;
            if (!number(key, "time", time, where)) return false;
            // Equal times are accepted; only going backwards fails. Code that searches the times
            // can rely on them never decreasing, but must cope with a span of length 0.
            if (!times.empty() && time < times.back()) return fail(where + ": keys out of time order");
            times.push_back(time);
        }
        return true;
    }

    // Times, values through `readValues(key, out)` (kept channels only) and curves.
    template <typename ReadValues>
    bool readKeyed(const Json& keys, ChannelCount channels, float units, KeyedValues& out,
                   const std::string& where, ReadValues readValues) {
        // Reads the times first, which also establishes that every key is an object, so the loop
        // below can look up members without testing.
        if (!readKeyTimes(keys, out.times, where)) return false;
        out.channels = channels.kept;
        // 4.x eases each value on its own and needs one curve per channel, while 3.x shares one
        // per key. A translate key therefore has two curves in 4.x and one in 3.x.
        out.curveStride = mVersion4 ? channels.kept : 1;
        out.values.reserve(out.times.size() * static_cast<size_t>(channels.kept));
        out.curves.reserve(out.times.size() * static_cast<size_t>(out.curveStride));
        for (const Json& key : keys) {
            size_t before = out.values.size();
            if (!readValues(key, out.values)) return false;
            // Values are found by position, key k at k * channels, so a reader that pushed too
            // many or too few would shift every later key.
            if (out.values.size() != before + static_cast<size_t>(channels.kept))
                return fail(where + ": bad key");
            if (!readCurve(key, channels, units, out, where)) return false;
        }
        return true;
    }

    // Each member is a bone name holding timelines by kind. A name the skeleton does not have
    // rejects the document, while an unknown kind of timeline is only noted.
    bool readBoneTimelines(Animation& animation, const Json& bones, const std::string& where) {
        for (auto boneIt = bones.begin(); boneIt != bones.end(); ++boneIt) {
            int bone = mData.findBone(boneIt.key());
            if (bone < 0) return fail(where + ": unknown bone '" + boneIt.key() + "'");
            if (!boneIt->is_object()) return fail(where + ": bone '" + boneIt.key() + "' is not an object");
            for (auto typeIt = boneIt->begin(); typeIt != boneIt->end(); ++typeIt) {
                if (!readBoneTimeline(animation, bone, typeIt.key(), *typeIt,
                                      where + " bone '" + boneIt.key() + "'"))
                    return false;
            }
        }
        return true;
    }

    // Looks the kind up in a table, so a new bone property needs a row here rather than a branch.
    // An unknown kind is noted and skipped, and its keys are not checked.
    bool readBoneTimeline(Animation& animation, int bone, const std::string& type, const Json& keys,
                          const std::string& where) {
        struct Kind {
            const char* name;
            BoneProperty property;
            int channels;
            // The value of a component that a key does not give. It is 1 for scale, where 0 would
            // shrink the bone to nothing, and 0 for the rest.
            float defaultValue;
            // Marks kinds measured in lengths, whose values and curves take the load scale.
            // Angles, shear and scale factors do not.
            bool scaled;
        };
        static const Kind kinds[] = {
            {"rotate", BoneProperty::Rotate, 1, 0.f, false},
            {"translate", BoneProperty::Translate, 2, 0.f, true},
            {"scale", BoneProperty::Scale, 2, 1.f, false},
            {"shear", BoneProperty::Shear, 2, 0.f, false},
            {"translatex", BoneProperty::TranslateX, 1, 0.f, true},
            {"translatey", BoneProperty::TranslateY, 1, 0.f, true},
            {"scalex", BoneProperty::ScaleX, 1, 1.f, false},
            {"scaley", BoneProperty::ScaleY, 1, 1.f, false},
            {"shearx", BoneProperty::ShearX, 1, 0.f, false},
            {"sheary", BoneProperty::ShearY, 1, 0.f, false},
        };
        const Kind* kind = nullptr;
        for (const Kind& k : kinds) {
            if (type == k.name) kind = &k;
        }
        if (!kind) {
            mLeftOut.insert("bone timeline '" + type + "'");
            return true;
        }
        BoneTimeline timeline;
        timeline.bone = bone;
        timeline.property = kind->property;
        std::string at = where + " " + type;
        float units = kind->scaled ? mScale : 1.f;
        auto values = [&](const Json& key, std::vector<float>& out) {
            float x = kind->defaultValue;
            float y = kind->defaultValue;
            if (kind->channels == 1) {
                // Rotate keys may hold "angle" or "value". Both are tried in turn, so "value" wins
                // if a key has both, and the default remains if it has neither.
                if (!number(key, "angle", x, at) || !number(key, "value", x, at)) return false;
                out.push_back(x * units);
            } else {
                if (!number(key, "x", x, at) || !number(key, "y", y, at)) return false;
                out.push_back(x * units);
                out.push_back(y * units);
            }
            return true;
        };
        // Bone timelines keep everything they read, so both counts are the same.
        ChannelCount channels{kind->channels, kind->channels};
        if (!readKeyed(keys, channels, units, timeline.keys, at, values)) return false;
        // A timeline without keys is dropped, so every stored bone timeline has at least one key.
        if (timeline.keys.times.empty()) return true;
        // Older files turn the short way round between keys; unwinding the angles once makes that
        // the plain interpolation newer files use.
        if (!mVersion4 && kind->property == BoneProperty::Rotate) {
            std::vector<float>& v = timeline.keys.values;
            // Each angle is compared with the one before it after that one was unwound, so turns
            // add up along the timeline. Keys 170, -170, -150 become 170, 190, 210: the first step
            // is -340, which turns into +20.
            for (size_t i = 1; i < v.size(); ++i) {
                // fmod keeps the sign of the step and drops whole turns, leaving it between -360
                // and 360. One correction below then brings it to more than -180 and at most 180,
                // so an exact half turn always goes counter-clockwise.
                float delta = std::fmod(v[i] - v[i - 1], 360.f);
                if (delta > 180.f) delta -= 360.f;
                if (delta <= -180.f) delta += 360.f;
                v[i] = v[i - 1] + delta;
            }
        }
        animation.boneTimelines.push_back(std::move(timeline));
        return true;
    }

    // Works as readBoneTimelines() does, with names looked up among the slots.
    bool readSlotTimelines(Animation& animation, const Json& slots, const std::string& where) {
        for (auto slotIt = slots.begin(); slotIt != slots.end(); ++slotIt) {
            int slot = mData.findSlot(slotIt.key());
            if (slot < 0) return fail(where + ": unknown slot '" + slotIt.key() + "'");
            if (!slotIt->is_object()) return fail(where + ": slot '" + slotIt.key() + "' is not an object");
            std::string at = where + " slot '" + slotIt.key() + "'";
            for (auto typeIt = slotIt->begin(); typeIt != slotIt->end(); ++typeIt) {
                if (!readSlotTimeline(animation, slot, typeIt.key(), *typeIt, at + " " + typeIt.key()))
                    return false;
            }
        }
        return true;
    }

    // Attachment keys are handled first, since they switch from one name to the next and have no
    // curves. All other known kinds are colours and share the table and readKeyed().
    bool readSlotTimeline(Animation& animation, int slot, const std::string& type, const Json& keys,
                          const std::string& at) {
        if (type == "attachment") {
            AttachmentTimeline timeline;
            timeline.slot = slot;
            if (!readKeyTimes(keys, timeline.times, at)) return false;
            timeline.names.reserve(timeline.times.size());
            for (const Json& key : keys) {
                std::string name;
                if (!text(key, "name", name, at)) return false;
                // A name no skin has hides the slot, as an empty one does.
                timeline.names.push_back(name.empty() ? -1 : nameId(name));
                // Looks up the default skin's attachment once per key while loading. This relies
                // on all skins having been read before any animation.
                timeline.defaultAttachments.push_back(
                    mData.findAttachmentById(slot, timeline.names.back(), mData.mDefaultSkin));
            }
            if (!timeline.times.empty()) animation.attachmentTimelines.push_back(std::move(timeline));
            return true;
        }
        // Colour kinds: which key member holds the shown colour, how many channels it has, how
        // many channels the curves count (a dark tint adds three).
        struct Kind {
            const char* name;
            const char* member;
            ColorChannels channels;
            int curveChannels;
        };
        // The kept channels are always the first ones the curve describes. "rgb2" has curves for 6
        // channels and keeps 3, so in 4.x it expects 24 numbers and uses the first 12.
        static const Kind kinds[] = {
            {"color", "color", ColorChannels::Rgba, 4},  {"twoColor", "light", ColorChannels::Rgba, 7},
            {"rgba", "color", ColorChannels::Rgba, 4},   {"rgb", "color", ColorChannels::Rgb, 3},
            {"alpha", "value", ColorChannels::Alpha, 1}, {"rgba2", "light", ColorChannels::Rgba, 7},
            {"rgb2", "light", ColorChannels::Rgb, 6},
        };
        const Kind* kind = nullptr;
        for (const Kind& k : kinds) {
            if (type == k.name) kind = &k;
        }
        if (!kind) {
            mLeftOut.insert("slot timeline '" + type + "'");
            return true;
        }
        ColorTimeline timeline;
        timeline.slot = slot;
        timeline.kind = kind->channels;
        int kept = kind->channels == ColorChannels::Rgba ? 4 : kind->channels == ColorChannels::Rgb ? 3 : 1;
        auto values = [&](const Json& key, std::vector<float>& out) {
            if (kind->channels == ColorChannels::Alpha) {
                float alpha = 1.f;
                if (!number(key, "value", alpha, at)) return false;
                out.push_back(alpha);
                return true;
            }
            std::string hex;
            if (!text(key, kind->member, hex, at)) return false;
            // A key without a colour reads as opaque white, and a six-digit one has alpha 1.
            float channels[4] = {1.f, 1.f, 1.f, 1.f};
            if (!hex.empty() && !colorText(hex, channels, at)) return false;
            // A colour without alpha must have exactly six digits. Where four channels are kept,
            // six digits are accepted as well.
            if (!hex.empty() && static_cast<int>(hex.size() / 2) != kept && kept == 3)
                return fail(at + ": bad colour '" + hex + "'");
            out.insert(out.end(), channels, channels + kept);
            return true;
        };
        ChannelCount channels{kind->curveChannels, kept};
        if (!readKeyed(keys, channels, 1.f, timeline.keys, at, values)) return false;
        if (!timeline.keys.times.empty()) animation.colorTimelines.push_back(std::move(timeline));
        return true;
    }

    // 3.x: {skin: {slot: {mesh: [key]}}}; 4.x: {skin: {slot: {mesh: {deform: [key], ...}}}}.
    bool readDeforms(Animation& animation, const Json& skins, const std::string& where) {
        // Three levels of names lead to a mesh: skin, slot, attachment. Unknown skins and slots
        // reject the document, while an unknown attachment is left for readDeform() to pass over,
        // as its kind may have been skipped on purpose.
        for (auto skinIt = skins.begin(); skinIt != skins.end(); ++skinIt) {
            int skin = mData.findSkin(skinIt.key());
            if (skin < 0) return fail(where + ": unknown skin '" + skinIt.key() + "'");
            if (!skinIt->is_object()) return fail(where + ": skin '" + skinIt.key() + "' is not an object");
            for (auto slotIt = skinIt->begin(); slotIt != skinIt->end(); ++slotIt) {
                int slot = mData.findSlot(slotIt.key());
                if (slot < 0) return fail(where + ": unknown slot '" + slotIt.key() + "'");
                if (!slotIt->is_object())
                    return fail(where + ": slot '" + slotIt.key() + "' is not an object");
                for (auto meshIt = slotIt->begin(); meshIt != slotIt->end(); ++meshIt) {
                    const Json* keys = &*meshIt;
                    std::string at = where + " deform '" + meshIt.key() + "'";
                    // An object here is the 4.x form, with timelines by kind, of which only
                    // "deform" is read and the others are noted. Anything else goes on to
                    // readDeform(), which fails if it is not an array.
                    if (meshIt->is_object()) {
                        for (auto kindIt = meshIt->begin(); kindIt != meshIt->end(); ++kindIt) {
                            if (kindIt.key() != "deform")
                                mLeftOut.insert("attachment timeline '" + kindIt.key() + "'");
                        }
                        auto deform = meshIt->find("deform");
                        if (deform == meshIt->end()) continue;
                        keys = &*deform;
                    }
                    if (!readDeform(animation, skin, slot, meshIt.key(), *keys, at)) return false;
                }
            }
        }
        return true;
    }

    bool readDeform(Animation& animation, int skin, int slot, const std::string& mesh, const Json& keys,
                    const std::string& at) {
        // Looks only in the skin named by the timeline, without falling back to the default one,
        // as the keys belong to that skin's own mesh.
        int index = -1;
        for (const auto& [id, attachment] :
             mData.mSkins[static_cast<size_t>(skin)].bySlot[static_cast<size_t>(slot)]) {
            if (mData.mAttachmentNames[static_cast<size_t>(id)] == mesh) index = attachment;
        }
        if (index < 0 || mAttachments[static_cast<size_t>(index)].type != AttachmentType::Mesh) {
            // Deform keys of an attachment left out (a clipping polygon, a path) go with it.
            std::vector<float> times;
            return readKeyTimes(keys, times, at);
        }
        const RegionAttachment& target = mAttachments[static_cast<size_t>(index)];
        DeformTimeline timeline;
        timeline.slot = slot;
        timeline.attachment = index;
        // Floats per key, the same for every key. This depends on linkMeshes() having run, since
        // before it a linked mesh has a size of 0.
        timeline.size = target.deformSize;
        if (!readKeyTimes(keys, timeline.times, at)) return false;
        // One full row per key, zero to begin with. Floats a key does not mention stay 0 and so
        // leave the set-up shape alone; a key without "vertices" is the set-up shape itself.
        timeline.offsets.assign(timeline.times.size() * timeline.size, 0.f);
        // Only lends readCurve() a place to put the curves; its times and values stay empty. The
        // stride is 1 in both formats, because one curve eases the whole shape.
        KeyedValues curves;
        curves.curveStride = 1;
        size_t k = 0;
        for (const Json& key : keys) {
            float offset = 0.f;
            if (!number(key, "offset", offset, at)) return false;
            auto vertices = key.find("vertices");
            if (vertices != key.end()) {
                if (!vertices->is_array()) return fail(at + ": 'vertices' is not an array");
                // "offset" counts floats, not vertices, and says where in the row the key's
                // numbers begin.
                size_t start = static_cast<size_t>(std::max(0.f, offset));
                if (start + vertices->size() > timeline.size)
                    return fail(at + ": more vertices than the mesh has");
                // With a size of 8, the second key (k = 1) with offset 2 and four numbers fills
                // floats 10 to 13. The check above keeps the write inside the key's own row.
                float* row = timeline.offsets.data() + k * timeline.size + start;
                for (const Json& v : *vertices) {
                    if (!v.is_number()) return fail(at + ": a vertex is not a number");
                    *row++ = v.get<float>() * mScale;
                }
            }
            // Units stay 1 even though the offsets are scaled, since a deform curve gives progress
            // from one shape to the next and not a length.
            if (!readCurve(key, {1, 1}, 1.f, curves, at)) return false;
            ++k;
        }
        timeline.curves = std::move(curves.curves);
        if (!timeline.times.empty()) animation.deformTimelines.push_back(std::move(timeline));
        return true;
    }

    // Each key moves some slots by an offset from their set-up place; the rest keep their order.
    bool readDrawOrder(Animation& animation, const Json& keys, const std::string& where) {
        DrawOrderTimeline& timeline = animation.drawOrder;
        if (!readKeyTimes(keys, timeline.times, where)) return false;
        const int count = static_cast<int>(mSlots.size());
        timeline.orders.reserve(timeline.times.size() * mSlots.size());
        for (const Json& key : keys) {
            // Indexed by place in the draw order and holding slot indices, with -1 for a place
            // still free.
            std::vector<int> order(mSlots.size(), -1);
            std::vector<int> unchanged;
            // The next slot in set-up order not yet dealt with. Each slot passes it once, going
            // either to a place in `order` or to `unchanged`.
            int original = 0;
            auto offsets = key.find("offsets");
            if (offsets != key.end() && !offsets->is_null()) {
                if (!offsets->is_array()) return fail(where + ": 'offsets' is not an array");
                for (const Json& entry : *offsets) {
                    if (!entry.is_object()) return fail(where + ": an offset is not an object");
                    std::string slotName;
                    float offset = 0.f;
                    if (!requiredText(entry, "slot", slotName, where) ||
                        !number(entry, "offset", offset, where))
                        return false;
                    int slot = mData.findSlot(slotName);
                    // One test for two cases: an unknown name gives -1, and a slot already passed
                    // is below `original`. It also means that entries must be listed in the set-up
                    // order of their slots.
                    if (slot < original) return fail(where + ": unknown or repeated slot '" + slotName + "'");
                    while (original != slot)
                        unchanged.push_back(original++);
                    // The offset counts places from the slot's set-up position and may be
                    // negative. With four slots, slot 1 and offset 2 go to place 3.
                    int place = original + static_cast<int>(offset);
                    if (place < 0 || place >= count || order[static_cast<size_t>(place)] != -1)
                        return fail(where + ": slot '" + slotName + "' moved outside the draw order");
                    order[static_cast<size_t>(place)] = original++;
                }
            }
            while (original < count)
                unchanged.push_back(original++);
            // Fills the free places from the back with the slots that were not moved, taking the
            // last one first, so they keep their order among themselves. With four slots and slot
            // 1 moved by 2, `unchanged` is 0, 2, 3 and the result is 0, 2, 3, 1.
            for (int i = count - 1; i >= 0; --i) {
                if (order[static_cast<size_t>(i)] != -1) continue;
                if (unchanged.empty()) return fail(where + ": a draw order key does not add up");
                order[static_cast<size_t>(i)] = unchanged.back();
                unchanged.pop_back();
            }
            // Every key stores a complete order, so the one for key k starts at k times the slot
            // count and can be used without looking at earlier keys.
            timeline.orders.insert(timeline.orders.end(), order.begin(), order.end());
        }
        return true;
    }

    // Each key becomes one event in time order. Only the name is required; the values keep their
    // defaults when the key has none.
    bool readEvents(Animation& animation, const Json& keys, const std::string& where) {
        std::vector<float> times;
        if (!readKeyTimes(keys, times, where)) return false;
        size_t k = 0;
        for (const Json& key : keys) {
            EventKey event;
            event.time = times[k++];
            // Read through number(), so a value written as 2.0 is accepted. The cast below drops
            // any fraction.
            float intValue = 0.f;
            if (!requiredText(key, "name", event.name, where) || !number(key, "int", intValue, where) ||
                !number(key, "float", event.floatValue, where) ||
                !text(key, "string", event.stringValue, where))
                return false;
            event.intValue = static_cast<int>(intValue);
            animation.events.push_back(std::move(event));
        }
        return true;
    }

    // The last "time" in any key below `value`, whatever kind of timeline holds it.
    static void lastKeyTime(const Json& value, float& latest) {
        // Searches the raw JSON instead of the timelines built from it, so skipped kinds count
        // too. It calls itself for each level, and the nesting limit in parseInto() bounds how
        // deep that goes.
        if (value.is_object()) {
            auto time = value.find("time");
            if (time != value.end() && time->is_number()) latest = std::max(latest, time->get<float>());
            for (const Json& child : value)
                lastKeyTime(child, latest);
        } else if (value.is_array()) {
            for (const Json& child : value)
                lastKeyTime(child, latest);
        }
    }

    // Animations are stored in the order of their names, as nlohmann::json iterates objects by
    // key. Any failing part rejects the whole document, not just its animation.
    bool readAnimations(const Json& root) {
        const Json* animations = member(root, "animations", false, "top level");
        if (!animations) return mError.empty();
        mAnimations.reserve(animations->size());
        for (auto it = animations->begin(); it != animations->end(); ++it) {
            std::string where = "animation '" + it.key() + "'";
            if (!it->is_object()) return fail(where + " is not an object");
            Animation animation;
            animation.name = it.key();
            for (auto part = it->begin(); part != it->end(); ++part) {
                if (!readAnimationPart(animation, part.key(), *part, where)) return false;
            }
            // The latest key over all parts: bone keys up to 1.2 and a skipped timeline's key at
            // 1.5 give a duration of 1.5.
            lastKeyTime(*it, animation.duration);
            mAnimations.push_back(std::move(animation));
        }
        return true;
    }

    // Sends each section to its reader after checking its outer type, because the readers of
    // objects iterate over keys straight away. Some sections have several names that lead to the
    // same reader.
    bool readAnimationPart(Animation& animation, const std::string& part, const Json& value,
                           const std::string& where) {
        // A null section counts as absent, as in member().
        if (value.is_null()) return true;
        bool isObject =
            part == "bones" || part == "slots" || part == "deform" || part == "ffd" || part == "attachments";
        bool isArray = part == "drawOrder" || part == "draworder" || part == "events";
        if (isObject && !value.is_object()) return fail(where + ": '" + part + "' is not an object");
        if (isArray && !value.is_array()) return fail(where + ": '" + part + "' is not an array");
        if (part == "bones") return readBoneTimelines(animation, value, where);
        if (part == "slots") return readSlotTimelines(animation, value, where);
        if (part == "deform" || part == "ffd" || part == "attachments")
            return readDeforms(animation, value, where);
        if (part == "drawOrder" || part == "draworder")
            return readDrawOrder(animation, value, where + " draw order");
        if (part == "events") return readEvents(animation, value, where + " events");
        // Sections with no reader here, such as constraint timelines, end up in the log line.
        // Their key times still count towards the duration.
        mLeftOut.insert(part + " timelines");
        return true;
    }

    // A linked mesh waiting for its parent, recorded by readAttachment() and resolved by
    // linkMeshes().
    struct PendingLink {
        // Index into mAttachments, which stays valid when the vector moves its elements.
        int child = 0;
        int skinOfChild = 0;
        std::string parent;
        std::string skin;
        // True when the mesh follows its own deform keys instead of its parent's.
        bool ownDeform = false;
    };

    // Used for lookups by name and for the members without a reference of their own below. Those
    // references point into this same object.
    SkeletonData& mData;
    std::vector<BoneData>& mBones;
    std::vector<SlotData>& mSlots;
    std::vector<RegionAttachment>& mAttachments;
    std::vector<Animation>& mAnimations;
    const Atlas* mAtlas = nullptr;
    // Applied once to each length as it is read. Code working with stored geometry must not apply
    // it again.
    float mScale = 1.f;
    // Selects the form of curves, the unwinding of rotations and the name of a linked mesh's
    // switch. It must be set before skins and animations are read.
    bool mVersion4 = false;
    // Mirrors mAttachmentNames for quick lookup. Only nameId() may add to either, or ids and
    // positions would drift apart.
    std::map<std::string, int> mNameIds;
    std::vector<PendingLink> mLinks;
    // The file's uvs of every mesh, for the linked meshes that share them.
    std::map<size_t, std::vector<float>> mRegionUVs;
    std::set<std::string> mLeftOut;
    // Empty as long as all went well. Several readers return `mError.empty()`, so this string, and
    // not only the bool results, decides success.
    std::string mError;
};

// Returns null after one log line when the text cannot be read. The path also serves as the label,
// so later messages name the file.
SkeletonData* SkeletonReader::readFile(const std::string& path) const {
    std::string json;
    if (!readTextFile(path, json)) {
        log("skeleton: cannot read %s", path.c_str());
        return nullptr;
    }
    return readString(json, path);
}

// Passes on the same four arguments that SkeletonData::init() takes.
SkeletonData* SkeletonReader::readString(const std::string& json, const std::string& label) const {
    return createWith<SkeletonData>(json, mAtlas, mScale, label);
}

// Fills `data` and returns true, or logs one line and returns false, in which case `data` may be
// partly filled. Expects `data` to be freshly made, since the parser appends to its vectors and
// would reject names already there as repeated.
bool SkeletonReader::parseInto(SkeletonData& data, const std::string& json, const std::string& label) const {
    // Checked on the raw text before a tree is built from it. The depth limit matters for
    // lastKeyTime(), which would otherwise use as much stack as the document is nested.
    if (json.size() > kMaxBytes || jsonNestingDepth(json) > kMaxJsonDepth) {
        log("skeleton: %s: past the limits (%zu bytes, %d levels of nesting)", label.c_str(), kMaxBytes,
            kMaxJsonDepth);
        return false;
    }
    Parser parser(data, data.mBones, data.mSlots, data.mAttachments, data.mAnimations, mAtlas, mScale);
    std::string error;
    try {
        error = parser.run(json);
    } catch (const std::exception& e) {
        // Types are checked before every read; this is the last guard that keeps bad data a log line.
        error = std::string("unexpected data: ") + e.what();
    }
    if (!error.empty()) {
        log("skeleton: %s: %s", label.c_str(), error.c_str());
        return false;
    }
    // Reported only after success; on failure the error above is the one line logged.
    if (!parser.leftOut().empty()) {
        std::string kinds;
        for (const std::string& kind : parser.leftOut())
            kinds += (kinds.empty() ? "" : ", ") + kind;
        log("skeleton: %s: left out (not played here): %s", label.c_str(), kinds.c_str());
    }
    // The attachments point at regions inside this atlas, so the data takes its own reference to
    // it.
    data.mAtlas.reset(mAtlas);
    return true;
}

} // namespace eng::skeleton
