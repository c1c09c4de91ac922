// Property-list reading with pugixml. Any structural fault (unknown element, a key without a
// value, a bad number or base64 block) rejects the whole document: a half-read sheet or emitter
// would fail later in a less obvious way.
#include "engine/assets/Plist.h"

#include "engine/assets/Base64.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace eng {
namespace {

// Deeper nesting than this is taken as a hostile file rather than data.
constexpr int kMaxDepth = Plist::kMaxDepth;

// Returns a view into the caller's characters, so it must not outlive them. "  12 " has first = 2
// and last = 3, giving the two characters "12".
std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r\n\f\v";
    size_t first = s.find_first_not_of(blanks);
    // Text of nothing but blanks has to leave here, since the length computed below needs a real
    // first position.
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// The text of an element, all its character data and CDATA sections joined.
std::string elementText(const pugi::xml_node& node) {
    // A comment or CDATA section splits an element's text into several nodes, so reading just the
    // first would cut the value short. Child elements are skipped, not reported.
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// Succeeds only when the whole trimmed text is one decimal integer that fits 64 bits: "12px" stops
// early at 'p' and fails, and an overflowing number sets ec. On failure `out` may already be
// written, so callers must look at the result first.
bool parseInteger(std::string_view text, int64_t& out) {
    text = trim(text);
    // from_chars does not accept a leading plus sign, so it is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Turns a pugixml tree into PlistValues by recursion: read handles one element, readDict its key
// and value pairs, and each calls back into read one level deeper. The first failure logs and
// unwinds as false through all callers, which add no lines of their own.
class Reader {
public:
    // Only a view of the name is kept, so the caller's string must outlive the reader.
    explicit Reader(std::string_view name) : mName(name) {}

    bool read(const pugi::xml_node& node, PlistValue& out, int depth) {
        // The top value has depth 0, so kMaxDepth levels below it are still accepted. The check
        // comes before any descent, which bounds the recursion on the call stack.
        if (depth > kMaxDepth) return fail("nesting too deep");
        const char* tag = node.name();
        if (std::strcmp(tag, "dict") == 0) return readDict(node, out, depth);
        if (std::strcmp(tag, "array") == 0) {
            // Set before the loop so that an element without children gives an empty array, not a
            // null value.
            out = PlistValue::makeArray();
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                // Skips comments and stray text between the items.
                if (child.type() != pugi::node_element) continue;
                PlistValue item;
                if (!read(child, item, depth + 1)) return false;
                out.append(std::move(item));
            }
            return true;
        }
        if (std::strcmp(tag, "string") == 0) {
            out = PlistValue::makeString(elementText(node));
            return true;
        }
        if (std::strcmp(tag, "integer") == 0) {
            int64_t value = 0;
            if (!parseInteger(elementText(node), value)) return fail("bad <integer>");
            out = PlistValue::makeInteger(value);
            return true;
        }
        if (std::strcmp(tag, "real") == 0) {
            double value = 0.0;
            if (!Plist::parseNumber(elementText(node), value)) return fail("bad <real>");
            out = PlistValue::makeReal(value);
            return true;
        }
        if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
            // Only the two boolean tags get here, so the first letter is enough to tell them
            // apart.
            out = PlistValue::makeBool(tag[0] == 't');
            return true;
        }
        if (std::strcmp(tag, "date") == 0) {
            out = PlistValue::makeDate(std::string(trim(elementText(node))));
            return true;
        }
        if (std::strcmp(tag, "data") == 0) {
            auto bytes = Base64::decode(elementText(node));
            if (!bytes) return fail("bad base64 in <data>");
            out = PlistValue::makeData(std::move(*bytes));
            return true;
        }
        return fail(std::string("unknown element <") + tag + ">");
    }

    // Returns false so that a caller can log and give up in a single return statement.
    bool fail(const std::string& why) {
        // The name is a view that need not end in a null character, hence the explicit length.
        eng::log("Plist %.*s: %s", static_cast<int>(mName.size()), mName.data(), why.c_str());
        return false;
    }

private:
    // Walks the children in pairs: a key element, then the next element as its value, with
    // non-element nodes skipped around both. A nested dict or array as the value goes back through
    // read.
    bool readDict(const pugi::xml_node& node, PlistValue& out, int depth) {
        out = PlistValue::makeDict();
        pugi::xml_node child = node.first_child();
        for (; child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0) return fail("dict member without <key>");
            std::string key = elementText(child);
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element)
                valueNode = valueNode.next_sibling();
            // Two keys in a row mean the first has no value; taking the second key as the value
            // would shift every later pair by one.
            if (!valueNode || std::strcmp(valueNode.name(), "key") == 0)
                return fail("key '" + key + "' has no value");
            PlistValue value;
            if (!read(valueNode, value, depth + 1)) return false;
            out.set(std::move(key), std::move(value));
            // Moves onto the value just consumed; the loop's own step then goes past it to the
            // next key.
            child = valueNode;
        }
        return true;
    }

    std::string_view mName;
};

// Accessors that return references hand these out on a type mismatch, so they must live as long as
// any caller might hold one.
const std::string kEmptyText;
const std::vector<uint8_t> kEmptyData;
const std::vector<PlistValue> kEmptyItems;
const std::vector<PlistEntry> kEmptyEntries;

// Matches exact spellings after trimming: "yes" and "YES" pass but "Yes" does not. `out` is
// written only on success.
bool parseBoolText(std::string_view text, bool& out) {
    text = trim(text);
    if (text == "true" || text == "yes" || text == "YES" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "no" || text == "NO" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

} // namespace

PlistValue PlistValue::makeDict() {
    PlistValue v;
    v.mType = Type::Dict;
    return v;
}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.mType = Type::Array;
    return v;
}

PlistValue PlistValue::makeString(std::string text) {
    PlistValue v;
    v.mType = Type::String;
    v.mText = std::move(text);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t value) {
    PlistValue v;
    v.mType = Type::Integer;
    v.mInteger = value;
    return v;
}

PlistValue PlistValue::makeReal(double value) {
    PlistValue v;
    v.mType = Type::Real;
    v.mReal = value;
    return v;
}

PlistValue PlistValue::makeBool(bool value) {
    PlistValue v;
    v.mType = Type::Bool;
    v.mBool = value;
    return v;
}

PlistValue PlistValue::makeDate(std::string text) {
    PlistValue v;
    v.mType = Type::Date;
    v.mText = std::move(text);
    return v;
}

PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) {
    PlistValue v;
    v.mType = Type::Data;
    v.mData = std::move(bytes);
    return v;
}

// One immutable null shared by every failed getDict and getArray, so they can return a reference
// without allocating.
const PlistValue& PlistValue::null() {
    static const PlistValue value;
    return value;
}

const std::string& PlistValue::asString() const {
    return (mType == Type::String || mType == Type::Date) ? mText : kEmptyText;
}

int64_t PlistValue::asInteger() const {
    if (mType == Type::Integer) return mInteger;
    // Infinities and NaN fall through to 0, as converting them to an integer is undefined.
    if (mType == Type::Real && std::isfinite(mReal)) {
        // Saturate rather than overflow on absurd reals.
        if (mReal >= 9.2e18) return std::numeric_limits<int64_t>::max();
        // The bound lies a little inside the 64-bit range, about 9.223e18, so any real that
        // reaches the cast below fits. The cast drops the fraction: -2.9 becomes -2.
        if (mReal <= -9.2e18) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(mReal);
    }
    return 0;
}

double PlistValue::asReal() const {
    if (mType == Type::Real) return mReal;
    if (mType == Type::Integer) return static_cast<double>(mInteger);
    return 0.0;
}

// Strict, unlike getBool: an integer 1 or the string "true" gives false here.
bool PlistValue::asBool() const {
    return mType == Type::Bool && mBool;
}

const std::vector<uint8_t>& PlistValue::asData() const {
    return mType == Type::Data ? mData : kEmptyData;
}

const std::vector<PlistEntry>& PlistValue::entries() const {
    return mType == Type::Dict ? mEntries : kEmptyEntries;
}

const std::vector<PlistValue>& PlistValue::items() const {
    return mType == Type::Array ? mItems : kEmptyItems;
}

size_t PlistValue::size() const {
    if (mType == Type::Dict) return mEntries.size();
    if (mType == Type::Array) return mItems.size();
    return 0;
}

// A linear scan in document order. The pointer leads into this value's own storage, so a later set
// that adds a key can invalidate it. Any type but a dictionary gives null, which lets the typed
// getters work on the shared null value too.
const PlistValue* PlistValue::find(std::string_view key) const {
    if (mType != Type::Dict) return nullptr;
    for (const PlistEntry& entry : mEntries) {
        if (entry.key == key) return &entry.value;
    }
    return nullptr;
}

std::string PlistValue::getString(std::string_view key, const std::string& def) const {
    const PlistValue* v = find(key);
    if (!v || (v->mType != Type::String && v->mType != Type::Date)) return def;
    return v->mText;
}

// Numbers convert directly and strings must parse as a whole, so "1.5" gives 1.5 and "1.5px" gives
// `def`. Dates also keep their text in mText but are not tried as numbers.
double PlistValue::getDouble(std::string_view key, double def) const {
    const PlistValue* v = find(key);
    if (!v) return def;
    if (v->mType == Type::Real || v->mType == Type::Integer) return v->asReal();
    double parsed = 0.0;
    if (v->mType == Type::String && Plist::parseNumber(v->mText, parsed)) return parsed;
    return def;
}

float PlistValue::getFloat(std::string_view key, float def) const {
    return static_cast<float>(getDouble(key, static_cast<double>(def)));
}

int PlistValue::getInt(std::string_view key, int def) const {
    const PlistValue* v = find(key);
    if (!v) return def;
    double value = 0.0;
    if (v->mType == Type::Integer) {
        value = static_cast<double>(v->mInteger);
    } else if (v->mType == Type::Real) {
        // When the type is String, the condition of the next branch itself fills `value`; that
        // branch is entered only if the type or the parse is wrong.
        value = v->mReal;
    } else if (v->mType != Type::String || !Plist::parseNumber(v->mText, value)) {
        return def;
    }
    // from_chars also reads "inf" and "nan", so even a string that parsed can be non-finite here.
    if (!std::isfinite(value)) return def;
    // Clamps before the cast, because converting an out-of-range double to int is undefined.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A real is not accepted as a boolean, so even 1.0 gives `def`.
bool PlistValue::getBool(std::string_view key, bool def) const {
    const PlistValue* v = find(key);
    if (!v) return def;
    if (v->mType == Type::Bool) return v->mBool;
    if (v->mType == Type::Integer) return v->mInteger != 0;
    bool parsed = false;
    if (v->mType == Type::String && parseBoolText(v->mText, parsed)) return parsed;
    return def;
}

// Because a miss gives a null value rather than a pointer, reads can be chained:
// getDict("a").getInt("b", 5) gives 5 when "a" is absent.
const PlistValue& PlistValue::getDict(std::string_view key) const {
    const PlistValue* v = find(key);
    return (v && v->mType == Type::Dict) ? *v : null();
}

const PlistValue& PlistValue::getArray(std::string_view key) const {
    const PlistValue* v = find(key);
    return (v && v->mType == Type::Array) ? *v : null();
}

// Calling this on anything but a dictionary discards the old content first. A key repeated in a
// document keeps its first position but takes the last value, so entries holds each key once.
void PlistValue::set(std::string key, PlistValue value) {
    if (mType != Type::Dict) *this = makeDict();
    for (PlistEntry& entry : mEntries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    }
    mEntries.push_back({std::move(key), std::move(value)});
}

// As with set, a value of another type is replaced by an empty array before the item is added.
void PlistValue::append(PlistValue value) {
    if (mType != Type::Array) *this = makeArray();
    mItems.push_back(std::move(value));
}

// `out` changes only on success, so a caller's preset value survives a bad text. Exponents such as
// "1e3" are read, and the decimal point is a dot whatever the locale.
bool Plist::parseNumber(std::string_view text, double& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Runs in stages that each log once and return null: size, XML syntax, presence of a value, then
// conversion. The result owns its strings and bytes, so neither `xml` nor the pugixml document has
// to outlive the call.
PlistValue Plist::parse(std::string_view xml, std::string_view name) {
    Reader reader(name);
    // Checked before pugixml sees the text, since it builds its own copy and a node tree. A
    // document of exactly kMaxBytes still passes.
    if (xml.size() > Plist::kMaxBytes) {
        reader.fail("larger than " + std::to_string(Plist::kMaxBytes) + " bytes");
        return {};
    }
    pugi::xml_document doc;
    // Keep a string that is nothing but blanks: " " is a valid value.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), options);
    if (!result) {
        reader.fail(std::string("malformed XML at byte ") + std::to_string(result.offset) + ": " +
                    result.description());
        return {};
    }
    pugi::xml_node top = doc.document_element();
    // Steps from the plist wrapper to its first child element, past any comments. An empty wrapper
    // leaves `top` null and is reported below; a root with another name is read as the value
    // itself.
    if (top && std::strcmp(top.name(), "plist") == 0)
        top = top.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!top) {
        reader.fail("no value in the document");
        return {};
    }
    PlistValue value;
    // `value` may be half filled after a failure, so a fresh null is returned instead.
    if (!reader.read(top, value, 0)) return {};
    return value;
}

PlistValue Plist::parse(const std::vector<uint8_t>& bytes, std::string_view name) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
}

PlistValue Plist::parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::log("Plist %s: cannot open the file", path.c_str());
        return {};
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // `text` stays alive until parse returns, which is as long as the view is needed; the path
    // serves as the name in log lines.
    return parse(std::string_view(text), path);
}

} // namespace eng
