// Sprite-sheet reading. The frame keys decide the layout of each entry, not metadata.format:
// "textureRect" (format 3), "frame" (formats 1 and 2) or bare "x"/"y"/"width"/"height" (format 0).
#include "engine/assets/SpriteSheet.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>

namespace eng {
namespace {

// Reads the brace-and-comma geometry strings token by token, skipping blanks.
class Cursor {
public:
    // Keeps only a view, so the characters must outlive the cursor.
    explicit Cursor(std::string_view text) : mText(text) {}

    // On a mismatch the blanks stay consumed but the character does not; there is no way back to
    // an earlier token.
    bool expect(char c) {
        skipBlanks();
        if (mPos >= mText.size() || mText[mPos] != c) return false;
        ++mPos;
        return true;
    }

    // Writes `out` and moves past the digits only on success. The plus sign is stepped over by
    // hand because std::from_chars does not accept one.
    bool number(float& out) {
        skipBlanks();
        if (mPos < mText.size() && mText[mPos] == '+') ++mPos;
        const char* begin = mText.data() + mPos;
        const char* end = mText.data() + mText.size();
        float value = 0.f;
        auto [stop, ec] = std::from_chars(begin, end, value);
        // std::from_chars also reads "inf" and "nan", which are refused here so that string
        // geometry is finite.
        if (ec != std::errc() || !std::isfinite(value)) return false;
        // For "12.5,7" `stop` points at the comma, so the position moves by 4 and the next
        // expect(',') matches.
        mPos += static_cast<size_t>(stop - begin);
        out = value;
        return true;
    }

    // The first number may already be written when a later token fails, so callers pass locals and
    // copy them after the whole text has matched.
    bool pair(float& a, float& b) {
        return expect('{') && number(a) && expect(',') && number(b) && expect('}');
    }

    bool atEnd() {
        skipBlanks();
        return mPos == mText.size();
    }

private:
    void skipBlanks() {
        while (mPos < mText.size() &&
               (mText[mPos] == ' ' || mText[mPos] == '\t' || mText[mPos] == '\n' || mText[mPos] == '\r'))
            ++mPos;
    }

    std::string_view mText;
    size_t mPos = 0;
};

// Keeps the slash, so a file name can be appended directly: "ui/buttons.plist" gives "ui/". A path
// without a slash gives an empty view.
std::string_view directoryOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string replaceExtension(std::string_view path, std::string_view extension) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory, not an extension. In "v1.2/sheet" the
    // dot is at 2 and the slash at 4, so the extension is appended: "v1.2/sheet.png".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) dot = path.size();
    return std::string(path.substr(0, dot)) + std::string(extension);
}

// Tries the two metadata names in turn, then falls back to the sheet's own path with ".png". A
// name starting with a slash is kept whole; others are taken relative to the sheet, so "a.png" in
// "ui/buttons.plist" becomes "ui/a.png".
std::string texturePath(const PlistValue& metadata, std::string_view sheetPath) {
    std::string name = metadata.getString("textureFileName");
    if (name.empty()) name = metadata.getString("realTextureFileName");
    if (name.empty()) return replaceExtension(sheetPath, ".png");
    if (name.front() == '/') return name;
    return std::string(directoryOf(sheetPath)) + name;
}

// A geometry member that must be present and well formed.
bool readRect(const PlistValue& dict, std::string_view key, Rect& out) {
    const PlistValue* v = dict.find(key);
    return v && SpriteSheet::parseRect(v->asString(), out);
}

// An optional geometry member: absent keeps `out`, present must parse.
bool readOptionalPoint(const PlistValue& dict, std::string_view key, Vec2& out) {
    const PlistValue* v = dict.find(key);
    return !v || SpriteSheet::parsePoint(v->asString(), out);
}

bool readOptionalSize(const PlistValue& dict, std::string_view key, Size& out) {
    const PlistValue* v = dict.find(key);
    return !v || SpriteSheet::parseSize(v->asString(), out);
}

// Fills `frame` from one entry of "frames"; false names nothing, the caller logs.
bool readFrame(const PlistValue& entry, SheetFrame& frame, const char*& why) {
    if (!entry.isDict()) {
        why = "not a dictionary";
        return false;
    }
    if (entry.contains("textureRect")) {
        if (!readRect(entry, "textureRect", frame.rect)) {
            why = "bad textureRect";
            return false;
        }
        // Set before the optional read, which leaves it alone when the key is absent: an entry
        // without a source size counts as untrimmed.
        frame.sourceSize = frame.rect.size;
        if (!readOptionalPoint(entry, "spriteOffset", frame.offset) ||
            !readOptionalSize(entry, "spriteSourceSize", frame.sourceSize)) {
            why = "bad spriteOffset or spriteSourceSize";
            return false;
        }
        frame.rotated = entry.getBool("textureRotated", false);
        for (const PlistValue& alias : entry.getArray("aliases").items()) {
            if (!alias.asString().empty()) frame.aliases.push_back(alias.asString());
        }
    } else if (entry.contains("frame")) {
        if (!readRect(entry, "frame", frame.rect)) {
            why = "bad frame rectangle";
            return false;
        }
        frame.sourceSize = frame.rect.size;
        if (!readOptionalPoint(entry, "offset", frame.offset) ||
            !readOptionalSize(entry, "sourceSize", frame.sourceSize)) {
            why = "bad offset or sourceSize";
            return false;
        }
        frame.rotated = entry.getBool("rotated", false);
    } else if (entry.contains("x") && entry.contains("y") && entry.contains("width") &&
               entry.contains("height")) {
        // This layout stores plain numbers instead of brace strings, so nothing has checked them
        // for being finite yet; the test after the branches does.
        frame.rect =
            Rect(entry.getFloat("x"), entry.getFloat("y"), entry.getFloat("width"), entry.getFloat("height"));
        frame.offset = Vec2(entry.getFloat("offsetX"), entry.getFloat("offsetY"));
        // Some old writers stored the original size negated.
        frame.sourceSize = Size(std::fabs(entry.getFloat("originalWidth", frame.rect.size.width)),
                                std::fabs(entry.getFloat("originalHeight", frame.rect.size.height)));
    } else {
        why = "no frame rectangle";
        return false;
    }
    // Shared by the three layouts. "{{0,0},{-4,8}}" parses as a rectangle and is only turned down
    // here for its width of -4. Writing !(width >= 0) instead of width < 0 also catches NaN, for
    // which both comparisons are false. A zero size passes.
    const Rect& r = frame.rect;
    if (!std::isfinite(r.origin.x) || !std::isfinite(r.origin.y) || !(r.size.width >= 0.f) ||
        !(r.size.height >= 0.f) || !std::isfinite(r.size.width) || !std::isfinite(r.size.height)) {
        why = "negative or non-finite rectangle";
        return false;
    }
    return true;
}

} // namespace

// `out` changes only when the whole text matches, trailing blanks aside. "{{2,4},{30,16}}" is read
// as an outer brace, the pair 2,4, a comma, the pair 30,16 and the closing brace, giving x 2, y 4,
// width 30, height 16.
bool SpriteSheet::parseRect(std::string_view text, Rect& out) {
    Cursor c(text);
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    if (!(c.expect('{') && c.pair(x, y) && c.expect(',') && c.pair(w, h) && c.expect('}') && c.atEnd()))
        return false;
    out = Rect(x, y, w, h);
    return true;
}

bool SpriteSheet::parsePoint(std::string_view text, Vec2& out) {
    Cursor c(text);
    float x = 0.f, y = 0.f;
    if (!(c.pair(x, y) && c.atEnd())) return false;
    out = Vec2(x, y);
    return true;
}

// Same grammar as a point, with x taken as width and y as height. The sign is not checked.
bool SpriteSheet::parseSize(std::string_view text, Size& out) {
    Vec2 p;
    if (!parsePoint(text, p)) return false;
    out = Size(p.x, p.y);
    return true;
}

SpriteSheetData SpriteSheet::parse(const PlistValue& root, std::string_view sheetPath) {
    SpriteSheetData data;
    const PlistValue& metadata = root.getDict("metadata");
    // Picture path and format are filled in before the frames are looked at, so they are returned
    // even when the frame list stays empty.
    data.textureFile = texturePath(metadata, sheetPath);
    data.format = metadata.getInt("format", -1);
    Size size;
    // A size that does not parse leaves metadataSize at its default and does not reject the sheet.
    if (parseSize(metadata.getString("size"), size)) data.metadataSize = size;

    // A null root is a document the property-list reader already logged.
    const PlistValue& frames = root.getDict("frames");
    if (root.isNull()) return data;
    if (frames.isNull()) {
        // The length is passed along because a string_view need not end in a null character.
        eng::log("Sprite sheet %.*s: no frames dictionary", static_cast<int>(sheetPath.size()),
                 sheetPath.data());
        return data;
    }
    data.frames.reserve(frames.size());
    for (const PlistEntry& entry : frames.entries()) {
        // A new frame for each entry, so values half read from a rejected one cannot leak into the
        // next.
        SheetFrame frame;
        frame.name = entry.key;
        const char* why = "";
        if (!readFrame(entry.value, frame, why)) {
            eng::log("Sprite sheet %.*s: frame '%s' skipped: %s", static_cast<int>(sheetPath.size()),
                     sheetPath.data(), entry.key.c_str(), why);
            continue;
        }
        data.frames.push_back(std::move(frame));
    }
    return data;
}

SpriteSheetData SpriteSheet::parseFile(const std::string& path) {
    return parse(Plist::parseFile(path), path);
}

} // namespace eng
