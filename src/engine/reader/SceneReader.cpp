// Scene files: one Loader per file reads the JSON, loads its sheets, builds the tree and collects
// what it had to pass over, so each file reports its problems in one log line.
#include "engine/reader/SceneReader.h"

#include "engine/assets/JsonLimits.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace eng {

namespace {

using Json = nlohmann::json;
using ui::TextureResType;

// Shared by all loads and read when a file finishes building, so nested references follow it just
// as the outermost file does.
bool gStrict = false;

// A new value needs a row in kinds() and a case in Loader::create(); without the case it falls
// through to a plain Node.
enum class Kind { Node, Sprite, ImageView, Button, Text, Panel, LoadingBar, Particle, SceneRef };

// One row per type name. sized lets a node take "width" and "height"; widget lets it take
// "touchEnabled" and promises applyCommon that create() made a ui::Widget, since the cast there is
// unchecked.
struct KindInfo {
    std::string_view name;
    Kind kind;
    bool sized;
    bool widget;
    std::vector<std::string_view> fields;
};

// Built on the first call and unchanged afterwards, so build() can keep pointers into it. The Node
// row must stay first: build() takes front() for a missing type and for an unknown one.
const std::vector<KindInfo>& kinds() {
    static const std::vector<KindInfo> table = {
        {"Node", Kind::Node, true, false, {}},
        {"Sprite", Kind::Sprite, false, false, {"frame", "file"}},
        {"ImageView", Kind::ImageView, true, true, {"frame", "file"}},
        {"Button",
         Kind::Button,
         true,
         true,
         {"normal", "pressed", "disabled", "text", "fontSize", "font", "titleColor"}},
        {"Text", Kind::Text, true, true, {"text", "fontSize", "font", "hAlign", "vAlign"}},
        {"Panel", Kind::Panel, true, true, {"frame", "file", "backgroundColor", "backgroundOpacity", "clip"}},
        {"LoadingBar", Kind::LoadingBar, true, true, {"frame", "file", "percent", "direction"}},
        {"Particle", Kind::Particle, false, false, {"file"}},
        {"SceneRef", Kind::SceneRef, false, false, {"ref"}},
    };
    return table;
}

// Accepted on every type. A name added here also needs a reader in applyCommon or build(),
// otherwise it is accepted and silently has no effect.
constexpr std::string_view kCommonFields[] = {"type",    "name",    "tag",    "x",      "y",
                                              "anchorX", "anchorY", "scaleX", "scaleY", "rotation",
                                              "visible", "opacity", "color",  "z",      "children"};

// Decides only whether a key belongs on this type; the value is checked later by whichever reader
// takes it. For example, "width" passes on a Panel but is reported on a Sprite, whose row is not
// sized.
bool allowed(const KindInfo& info, std::string_view key, bool top) {
    // Generic because it searches both a plain array and a vector.
    auto in = [key](const auto& list) {
        return std::find(std::begin(list), std::end(list), key) != std::end(list);
    };
    if (in(kCommonFields) || in(info.fields)) return true;
    // The root of a referenced file counts as top too, because it is built by its own Loader, so
    // it may list its own sheets.
    if (top && key == "sheets") return true;
    if (info.sized && (key == "width" || key == "height")) return true;
    return info.widget && key == "touchEnabled";
}

// Reads one file. A reference creates a second Loader with its own problem list but the same
// chain, so each file logs its own summary while loops are still seen across files.
class Loader {
public:
    // The chain is held by reference and must outlive the Loader; createNode owns it for the whole
    // nested load.
    Loader(std::string path, std::vector<std::string>& chain) : mPath(std::move(path)), mChain(chain) {}
    Node* load();

private:
    Node* build(const Json& j, bool top, const std::string& where);
    Node* create(const KindInfo& info, const Json& j, const std::string& where);
    Node* createRef(const Json& j, const std::string& where);
    void applyCommon(Node* node, const KindInfo& info, const Json& j, const std::string& where);
    void loadSheets(const Json& root);
    // Records instead of logging, so that load() can put everything in one line. An entry reads
    // like: root/menu/#2: unknown field "foo".
    void problem(const std::string& where, const std::string& what) {
        mProblems.push_back(where + ": " + what);
    }

    // Each reader leaves `out` alone and returns false when the field is absent or malformed
    // (malformed also records a problem).
    const Json* field(const Json& j, const char* key) const;
    bool readFloat(const Json& j, const char* key, float& out, const std::string& where);
    bool readInt(const Json& j, const char* key, int& out, const std::string& where);
    bool readByte(const Json& j, const char* key, uint8_t& out, const std::string& where);
    bool readBool(const Json& j, const char* key, bool& out, const std::string& where);
    bool readString(const Json& j, const char* key, std::string& out, const std::string& where);
    bool readColor(const Json& j, const char* key, Color3B& out, const std::string& where);
    // "frame" or "file"; false when neither is given.
    bool readPicture(const Json& j, std::string& name, TextureResType& type, const std::string& where);

    std::string mPath;
    // Paths of the files being built right now, outermost first; load() pushes and pops its own.
    std::vector<std::string>& mChain;
    std::vector<std::string> mProblems;
};

// The failures up to the parse return before the path joins the chain, so push and pop stay
// paired. Later problems do not stop the build; they are gathered and judged once the tree is
// complete.
Node* Loader::load() {
    std::string bytes;
    if (!FileUtils::getInstance().getContents(mPath, bytes)) {
        log("Scene file not found: %s", mPath.c_str());
        return nullptr;
    }
    // Checked on the raw text before parsing, because build() recurses once per level of children.
    // The size test comes first, so an oversized file is not scanned for depth. A file of exactly
    // kMaxBytes is still read.
    if (bytes.size() > SceneReader::kMaxBytes || jsonNestingDepth(bytes) > kMaxJsonDepth) {
        log("Scene file %s is past the limits (%zu bytes, %d levels of nesting); not read", mPath.c_str(),
            SceneReader::kMaxBytes, kMaxJsonDepth);
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    Json root = Json::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log("Scene file %s is not a JSON object", mPath.c_str());
        return nullptr;
    }
    mChain.push_back(mPath);
    // Must precede build(): Sprite looks its frame up by name while being created, and Button asks
    // the frame cache whether a name is a frame or a picture file.
    loadSheets(root);
    Node* node = build(root, true, "root");
    mChain.pop_back();
    if (mProblems.empty()) return node;

    // At most four problems are spelled out. With six, the line holds the first four and ends in
    // "; and 2 more".
    std::string summary = mProblems.front();
    for (size_t i = 1; i < mProblems.size() && i < 4; ++i)
        summary += "; " + mProblems[i];
    if (mProblems.size() > 4) summary += "; and " + std::to_string(mProblems.size() - 4) + " more";
    // Tested only after the whole tree is built, so the rejection line covers all the problems of
    // the file and not just the first.
    if (gStrict) {
        // The tree built so far is autoreleased and goes with the pool.
        log("Scene file %s rejected: %s", mPath.c_str(), summary.c_str());
        return nullptr;
    }
    log("Scene file %s: passed over %s", mPath.c_str(), summary.c_str());
    return node;
}

void Loader::loadSheets(const Json& root) {
    const Json* sheets = field(root, "sheets");
    if (!sheets) return;
    if (!sheets->is_array()) {
        problem("root", "\"sheets\" is not a list");
        return;
    }
    // A bad entry is recorded and skipped; the remaining sheets still load.
    for (const Json& sheet : *sheets) {
        if (!sheet.is_string()) {
            problem("root", "a sheet name is not a string");
            continue;
        }
        // The frame cache logs a sheet it cannot read; the frames then show the stand-in.
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.get<std::string>());
    }
}

// Makes the node, applies its common fields, then builds its children depth first. The where text
// is the node's path in the file and serves only the problem messages.
Node* Loader::build(const Json& j, bool top, const std::string& where) {
    const KindInfo* info = &kinds().front();
    bool knownType = true;
    if (const Json* type = field(j, "type")) {
        // get_ref gives a reference to the string inside the JSON value, so the view stays valid;
        // a copy would be gone by the next line. A type that is not a string becomes an empty
        // name, which matches no row and is reported as unknown.
        std::string_view name = type->is_string() ? type->get_ref<const std::string&>() : std::string_view();
        auto it = std::find_if(kinds().begin(), kinds().end(),
                               [name](const KindInfo& k) { return k.name == name; });
        if (it != kinds().end()) {
            info = &*it;
        } else {
            problem(where, "unknown type " + type->dump());
            knownType = false;
        }
    }
    // Fields of an unknown type are not judged: the type itself is the problem.
    if (knownType)
        for (const auto& item : j.items())
            if (!allowed(*info, item.key(), top)) problem(where, "unknown field \"" + item.key() + "\"");

    // An unknown type still gives a plain node, and info still points at the Node row, so its
    // position, size and children are applied as for a Node.
    Node* node = knownType ? create(*info, j, where) : Node::create();
    applyCommon(node, *info, j, where);

    if (const Json* children = field(j, "children")) {
        if (!children->is_array()) {
            problem(where, "\"children\" is not a list");
            return node;
        }
        int index = 0;
        for (const Json& c : *children) {
            // A named child adds its name to the path and an unnamed one its position in the list,
            // as in root/menu/#2. The index counts from 0 and advances for named and malformed
            // entries too.
            std::string childWhere = where + "/";
            const Json* name = c.is_object() ? field(c, "name") : nullptr;
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "#" + std::to_string().
            if (name && name->is_string()) {
                childWhere += name->get<std::string>();
            } else {
                childWhere += '#';
                childWhere += std::to_string(index);
            }
            ++index;
            if (!c.is_object()) {
                problem(childWhere, "not an object");
                continue;
            }
            Node* child = build(c, false, childWhere);
            // The child already has its "z" from applyCommon, or from the referenced root when it
            // is a SceneRef; passing it on keeps that value in the new parent.
            node->addChild(child, child->getLocalZOrder());
        }
    }
    return node;
}

// Makes the node and applies the fields particular to its type; applyCommon does the rest. Missing
// frames and unreadable particle files are logged directly and not recorded as problems, so they
// do not make strict mode reject the file.
Node* Loader::create(const KindInfo& info, const Json& j, const std::string& where) {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
    switch (info.kind) {
    case Kind::Node:
        return Node::create();
    case Kind::Sprite: {
        if (!readPicture(j, name, type, where)) return Sprite::create();
        if (type == TextureResType::LOCAL) return Sprite::create(name);
        if (Sprite* sprite = Sprite::createWithSpriteFrameName(name)) return sprite;
        log("No sprite frame named %s; showing the stand-in", name.c_str());
        return Sprite::createWithTexture(TextureCache::getInstance().getStandIn());
    }
    case Kind::ImageView:
        if (!readPicture(j, name, type, where)) return ui::ImageView::create();
        return ui::ImageView::create(name, type);
    // The percent is set even when the field is absent, so a bar without one starts at 0.
    case Kind::LoadingBar: {
        float percent = 0.f;
        readFloat(j, "percent", percent, where);
        ui::LoadingBar* bar = ui::LoadingBar::create();
        if (readPicture(j, name, type, where)) bar->loadTexture(name, type);
        bar->setPercent(percent);
        std::string direction;
        if (readString(j, "direction", direction, where)) {
            if (direction == "left" || direction == "right")
                bar->setDirection(direction == "left" ? ui::LoadingBar::Direction::LEFT
                                                      : ui::LoadingBar::Direction::RIGHT);
            else
                problem(where, "direction \"" + direction + "\" is neither left nor right");
        }
        return bar;
    }
    case Kind::Panel: {
        ui::Panel* panel = ui::Panel::create();
        if (readPicture(j, name, type, where)) panel->setBackGroundImage(name, type);
        Color3B color;
        if (readColor(j, "backgroundColor", color, where)) panel->setBackGroundColor(color);
        uint8_t opacity = 255;
        if (readByte(j, "backgroundOpacity", opacity, where)) panel->setBackGroundColorOpacity(opacity);
        bool clip = false;
        if (readBool(j, "clip", clip, where)) panel->setClippingEnabled(clip);
        return panel;
    }
    case Kind::Button: {
        ui::Button* button = ui::Button::create();
        // Chooses per picture, so one button may mix sprite frames and files. A name found in the
        // frame cache wins over a picture file of the same name.
        auto source = [](const std::string& picture) {
            return SpriteFrameCache::getInstance().getSpriteFrameByName(picture) ? TextureResType::PLIST
                                                                                 : TextureResType::LOCAL;
        };
        // The one string is reused for each field. That works because a reader returns true only
        // after writing it, so a value left from an earlier field is not applied.
        if (readString(j, "normal", name, where)) button->loadTextureNormal(name, source(name));
        if (readString(j, "pressed", name, where)) button->loadTexturePressed(name, source(name));
        if (readString(j, "disabled", name, where)) button->loadTextureDisabled(name, source(name));
        if (readString(j, "text", name, where)) button->setTitleText(name);
        float size = 0.f;
        if (readFloat(j, "fontSize", size, where)) button->setTitleFontSize(size);
        if (readString(j, "font", name, where)) button->setTitleFontName(name);
        Color3B color;
        if (readColor(j, "titleColor", color, where)) button->setTitleColor(color);
        return button;
    }
    case Kind::Text: {
        std::string text, font;
        // The readers leave their target alone on failure, so an absent or malformed "fontSize"
        // keeps 20.
        float size = 20.f;
        readString(j, "text", text, where);
        readString(j, "font", font, where);
        readFloat(j, "fontSize", size, where);
        ui::Text* label = ui::Text::create(text, font, size);
        std::string align;
        if (readString(j, "hAlign", align, where)) {
            if (align == "left")
                label->setTextHorizontalAlignment(TextHAlignment::Left);
            else if (align == "center")
                label->setTextHorizontalAlignment(TextHAlignment::Center);
            else if (align == "right")
                label->setTextHorizontalAlignment(TextHAlignment::Right);
            else
                problem(where, "hAlign \"" + align + "\" is not left, center or right");
        }
        if (readString(j, "vAlign", align, where)) {
            if (align == "top")
                label->setTextVerticalAlignment(TextVAlignment::Top);
            else if (align == "center")
                label->setTextVerticalAlignment(TextVAlignment::Center);
            else if (align == "bottom")
                label->setTextVerticalAlignment(TextVAlignment::Bottom);
            else
                problem(where, "vAlign \"" + align + "\" is not top, center or bottom");
        }
        return label;
    }
    case Kind::Particle: {
        // A "file" that is present but not a string records two problems: the wrong kind from
        // readString and the missing "file" here.
        if (!readString(j, "file", name, where)) {
            problem(where, "a Particle needs \"file\"");
            return Node::create();
        }
        // The particle system logs a file it cannot read; the node keeps its place in the tree.
        if (ParticleSystem* particles = ParticleSystem::create(name)) return particles;
        return Node::create();
    }
    case Kind::SceneRef:
        return createRef(j, where);
    }
    // Each Kind above returns from its own case; this covers a value without one.
    return Node::create();
}

// Gives a plain node whenever the reference fails, so the caller can still apply this entry's
// fields and children to something.
Node* Loader::createRef(const Json& j, const std::string& where) {
    std::string ref;
    if (!readString(j, "ref", ref, where)) {
        problem(where, "a SceneRef needs \"ref\"");
        return Node::create();
    }
    // Compares paths as written: with A holding B, a reference in B to A is found in the chain. A
    // path leaves the chain once its file is built, so two siblings may refer to the same file.
    bool loops = std::find(mChain.begin(), mChain.end(), ref) != mChain.end();
    // The chain includes the outermost file. Eight references may nest below it, making nine
    // entries; a ninth reference finds nine, more than kMaxRefDepth, and is refused.
    if (loops || static_cast<int>(mChain.size()) > SceneReader::kMaxRefDepth) {
        problem(where, "reference to " + ref + " loops back");
        return Node::create();
    }
    Loader inner(ref, mChain);
    // In strict mode a rejected inner file gives null here, which becomes a problem of this file
    // and so rejects each outer file in turn. Otherwise the inner problems stay in the inner
    // file's own log line.
    if (Node* node = inner.load()) return node;
    problem(where, "reference to " + ref + " could not be loaded");
    return Node::create();
}

// Calls a setter only for a field that was read, so absent fields keep what create() or the
// referenced root set. This is how a SceneRef overrides only the fields it names.
void Loader::applyCommon(Node* node, const KindInfo& info, const Json& j, const std::string& where) {
    std::string name;
    if (readString(j, "name", name, where)) node->setName(name);
    int number = 0;
    if (readInt(j, "tag", number, where)) node->setTag(number);
    if (readInt(j, "z", number, where)) node->setLocalZOrder(number);

    if (info.sized) {
        // Starts from the current size, so one dimension can be given alone: a 100 by 40 image
        // with "width" 200 becomes 200 by 40. Anchor and position below work the same way.
        Size size = node->getContentSize();
        bool w = readFloat(j, "width", size.width, where);
        bool h = readFloat(j, "height", size.height, where);
        if (w || h) {
            // For a Text the size is the area it wraps and aligns in, which has its own setter.
            if (auto* text = dynamic_cast<ui::Text*>(node))
                text->setTextAreaSize(size);
            else
                node->setContentSize(size);
        }
    }
    Vec2 anchor = node->getAnchorPoint();
    bool ax = readFloat(j, "anchorX", anchor.x, where);
    bool ay = readFloat(j, "anchorY", anchor.y, where);
    if (ax || ay) node->setAnchorPoint(anchor);
    Vec2 position = node->getPosition();
    bool px = readFloat(j, "x", position.x, where);
    bool py = readFloat(j, "y", position.y, where);
    if (px || py) node->setPosition(position);
    float value = 1.f;
    if (readFloat(j, "scaleX", value, where)) node->setScaleX(value);
    if (readFloat(j, "scaleY", value, where)) node->setScaleY(value);
    if (readFloat(j, "rotation", value, where)) node->setRotation(value);
    bool flag = true;
    if (readBool(j, "visible", flag, where)) node->setVisible(flag);
    uint8_t opacity = 255;
    if (readByte(j, "opacity", opacity, where)) node->setOpacity(opacity);
    Color3B color;
    if (readColor(j, "color", color, where)) node->setColor(color);
    // The widget test must come first. It guards the static_cast, which relies on the table's flag
    // matching the class that create() made.
    if (info.widget && readBool(j, "touchEnabled", flag, where))
        static_cast<ui::Widget*>(node)->setTouchEnabled(flag);
}

// Points into the parsed document, so the result is valid only while load() holds the root. A key
// whose value is JSON null counts as present, and the readers then report it as the wrong kind.
const Json* Loader::field(const Json& j, const char* key) const {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

bool Loader::readFloat(const Json& j, const char* key, float& out, const std::string& where) {
    const Json* v = field(j, key);
    if (!v) return false;
    // Accepts whole numbers and fractions alike.
    if (!v->is_number()) {
        problem(where, std::string(key) + " is not a number");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool Loader::readInt(const Json& j, const char* key, int& out, const std::string& where) {
    const Json* v = field(j, key);
    if (!v) return false;
    // Judged by how the number is written: 3 is accepted, while 3.0 parses as a floating-point
    // value and is reported.
    if (!v->is_number_integer()) {
        problem(where, std::string(key) + " is not a whole number");
        return false;
    }
    out = v->get<int>();
    return true;
}

bool Loader::readByte(const Json& j, const char* key, uint8_t& out, const std::string& where) {
    int value = 0;
    if (!readInt(j, key, value, where)) return false;
    // Tested before narrowing, since 256 would otherwise wrap to 0.
    if (value < 0 || value > 255) {
        problem(where, std::string(key) + " is outside 0..255");
        return false;
    }
    out = static_cast<uint8_t>(value);
    return true;
}

bool Loader::readBool(const Json& j, const char* key, bool& out, const std::string& where) {
    const Json* v = field(j, key);
    if (!v) return false;
    if (!v->is_boolean()) {
        problem(where, std::string(key) + " is not true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool Loader::readString(const Json& j, const char* key, std::string& out, const std::string& where) {
    const Json* v = field(j, key);
    if (!v) return false;
    if (!v->is_string()) {
        problem(where, std::string(key) + " is not a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

// Both notations are reduced to three pointers, so a single loop checks the channels. The first
// bad one ends the read, giving one problem per colour.
bool Loader::readColor(const Json& j, const char* key, Color3B& out, const std::string& where) {
    const Json* v = field(j, key);
    if (!v) return false;
    const Json* parts[3] = {nullptr, nullptr, nullptr};
    // Exactly three entries are required in either form. A fourth, such as an alpha, leaves the
    // pointers null and the colour is reported as malformed.
    if (v->is_array() && v->size() == 3) {
        for (size_t i = 0; i < 3; ++i)
            parts[i] = &(*v)[i];
    } else if (v->is_object() && v->size() == 3) {
        parts[0] = field(*v, "r");
        parts[1] = field(*v, "g");
        parts[2] = field(*v, "b");
    }
    uint8_t channels[3] = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i) {
        const Json* p = parts[i];
        if (!p || !p->is_number_integer() || p->get<int>() < 0 || p->get<int>() > 255) {
            problem(where, std::string(key) + " is not [r, g, b] or {\"r\", \"g\", \"b\"} in 0..255");
            return false;
        }
        channels[i] = static_cast<uint8_t>(p->get<int>());
    }
    // Written only after all three channels pass, so a malformed colour never leaves a
    // half-changed result.
    out = {channels[0], channels[1], channels[2]};
    return true;
}

// Sets type along with name, so callers know whether to look for a sprite frame or a file. A
// malformed "frame" is recorded and "file" is then tried.
bool Loader::readPicture(const Json& j, std::string& name, TextureResType& type, const std::string& where) {
    bool frame = readString(j, "frame", name, where);
    if (frame && field(j, "file")) problem(where, "both \"frame\" and \"file\" given; the frame is used");
    if (frame) {
        type = TextureResType::PLIST;
        return true;
    }
    type = TextureResType::LOCAL;
    return readString(j, "file", name, where);
}

} // namespace

// Each call starts an empty chain, so separate loads do not see each other's files as loops.
Node* SceneReader::createNode(const std::string& path) {
    std::vector<std::string> chain;
    return Loader(path, chain).load();
}

void SceneReader::setStrict(bool strict) {
    gStrict = strict;
}

bool SceneReader::isStrict() {
    return gStrict;
}

} // namespace eng
