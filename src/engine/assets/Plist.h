// XML property lists as a small value tree: dictionaries, arrays and the scalar types.
// Sprite sheets and particle emitters are stored in this format. A file that is not a
// well-formed property list reads as a null value, with one log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct PlistEntry;

class PlistValue {
public:
    enum class Type : uint8_t { Null, Dict, Array, String, Integer, Real, Bool, Date, Data };

    PlistValue() = default;
    static PlistValue makeDict();
    static PlistValue makeArray();
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);
    // Dates stay in their ISO 8601 text.
    static PlistValue makeDate(std::string text);
    static PlistValue makeData(std::vector<uint8_t> bytes);

    Type type() const { return mType; }
    bool isNull() const { return mType == Type::Null; }
    bool isDict() const { return mType == Type::Dict; }
    bool isArray() const { return mType == Type::Array; }

    // Scalars; a value of another type yields the empty/zero value. asReal and asInteger
    // convert between the two numeric types; asString gives the text of a string or a date.
    const std::string& asString() const;
    int64_t asInteger() const;
    double asReal() const;
    bool asBool() const;
    const std::vector<uint8_t>& asData() const;

    // Dictionaries keep the document order of their keys; a repeated key finds the first.
    const std::vector<PlistEntry>& entries() const;
    const PlistValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Arrays.
    const std::vector<PlistValue>& items() const;
    // Entries of a dictionary or items of an array; 0 for scalars.
    size_t size() const;

    // Typed reads of a dictionary member, `def` when the key is missing or of the wrong type.
    // getFloat and getInt accept <real>, <integer> and a numeric <string>; getBool accepts
    // <true/>/<false/>, an integer (non-zero is true) and the strings "true"/"false"/"yes"/"no"/"1"/"0".
    std::string getString(std::string_view key, const std::string& def = {}) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    double getDouble(std::string_view key, double def = 0.0) const;
    int getInt(std::string_view key, int def = 0) const;
    bool getBool(std::string_view key, bool def = false) const;
    // The member dictionary or array; a shared null value when it is missing or of another type.
    const PlistValue& getDict(std::string_view key) const;
    const PlistValue& getArray(std::string_view key) const;

    // Building (parser and tests). set() replaces an existing key.
    void set(std::string key, PlistValue value);
    void append(PlistValue value);

    static const PlistValue& null();

private:
    Type mType = Type::Null;
    bool mBool = false;
    int64_t mInteger = 0;
    double mReal = 0.0;
    std::string mText;
    std::vector<uint8_t> mData;
    std::vector<PlistValue> mItems;
    std::vector<PlistEntry> mEntries;
};

struct PlistEntry {
    std::string key;
    PlistValue value;
};

class Plist {
public:
    // Caps on what a document may be: its size in bytes (an emitter with its picture inline is
    // the largest kind we ship, well under this) and how deep dicts and arrays nest. Past either
    // the document is refused with one log line.
    static constexpr size_t kMaxBytes = size_t{32} << 20;
    static constexpr int kMaxDepth = 128;

    // The top value of a property list document (the child of <plist>; a document whose root
    // is a bare value is accepted too). `name` is only used in the log line.
    static PlistValue parse(std::string_view xml, std::string_view name = "plist");
    static PlistValue parse(const std::vector<uint8_t>& bytes, std::string_view name = "plist");
    // Reads a file from the native file system; a missing file logs one line and gives null.
    static PlistValue parseFile(const std::string& path);

    // Reads a number the way getFloat does: surrounding blanks allowed, nothing else.
    static bool parseNumber(std::string_view text, double& out);
};

} // namespace eng
