// Text atlas reader. A page starts with its file name after a blank line (or at the top), then
// "key: values" lines for the page; every later line without a colon names a region, and the
// "key: values" lines after it belong to that region.
#include "engine/skeleton/Atlas.h"

#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/skeleton/TextFile.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace eng::skeleton {

namespace {

// The result is a view into the caller's text, so it must not outlive that text. Stripping "\r"
// along with blanks lets files with Windows line ends parse the same; a line of nothing but
// whitespace comes back empty, which parseLine reads as a page break.
std::string_view trim(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// Splits "a, b, c" into at most 4 trimmed values; returns how many there were (5 = too many).
int splitValues(std::string_view s, std::string_view (&out)[4]) {
    // An empty input still yields one empty value and a trailing comma adds another ("1,2," gives
    // 3), so the count is at least 1 and values[0] can be read without a check.
    int count = 0;
    while (true) {
        size_t comma = s.find(',');
        std::string_view part = trim(s.substr(0, comma));
        // Tested before the store, so a fifth part ends the split instead of writing past the
        // array.
        if (count == 4) return 5;
        out[count++] = part;
        if (comma == std::string_view::npos) return count;
        s.remove_prefix(comma + 1);
    }
}

// "'key' what", built by appending (GCC 12 misreports the prepending form at -O3).
std::string quoted(std::string_view key, const char* what) {
    std::string text = "'";
    text += key;
    text += "' ";
    text += what;
    return text;
}

// Accepts s when strtof consumes it to the last character: "12" passes, "12px" does not. The copy
// supplies the terminating zero that a string_view lacks.
bool toFloat(std::string_view s, float& out) {
    // Without this an empty string would pass, because strtof stops at its start, which is also
    // its end.
    if (s.empty()) return false;
    std::string text(s);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

} // namespace

// Reads the text line by line into the atlas's page and region lists. Two pointers carry the
// state: the open page and the open region, which decide whether a name line opens a page or a
// region and which of them takes a "key: values" line. The folder is held by reference, so it must
// outlive the parser.
class AtlasParser {
public:
    AtlasParser(Atlas& atlas, const std::string& folder) : mAtlas(atlas), mFolder(folder) {}

    // Returns "" on success, else what was wrong (with the line number).
    std::string parse(std::string_view text) {
        int lineNumber = 0;
        size_t start = 0;
        // "<=" is deliberate: after a final newline, start equals the size and one last empty line
        // is parsed. The step to end + 1 then goes past the size and ends the loop, as it also
        // does for a last line with no newline.
        while (start <= text.size()) {
            size_t newline = text.find('\n', start);
            size_t end = newline == std::string_view::npos ? text.size() : newline;
            ++lineNumber;
            std::string error = parseLine(trim(text.substr(start, end - start)));
            if (!error.empty()) return "line " + std::to_string(lineNumber) + ": " + error;
            start = end + 1;
        }
        // A last line without a newline leaves its region open, so the size check has to be made
        // once more here.
        std::string error = finishRegion();
        if (!error.empty()) return error;
        if (mAtlas.mPages.empty()) return "no pages";
        return {};
    }

private:
    // A region must say where it is; checked when the next line that ends it is met.
    std::string finishRegion() {
        // The flag is cleared whatever the outcome, so the next region starts unsized and can't
        // pass on its predecessor's size.
        bool sized = mRegionSized;
        mRegionSized = false;
        if (mRegion && !sized) return "region '" + mRegion->name + "' has no size";
        return {};
    }

    std::string parseLine(std::string_view line) {
        size_t colon = line.find(':');
        if (line.empty() || colon == std::string_view::npos) {
            // Must run before mRegion is cleared or replaced, since the check and its message need
            // the region that is ending.
            std::string error = finishRegion();
            if (!error.empty()) return error;
            mRegion = nullptr;
        }
        if (line.empty()) {
            // With no page open, the next name line starts a page rather than a region.
            mPage = nullptr;
            return {};
        }
        if (colon == std::string_view::npos) {
            if (!mPage) {
                auto page = std::make_unique<AtlasPage>();
                page->name = std::string(line);
                page->path = mFolder.empty() ? page->name : mFolder + "/" + page->name;
                // The raw pointer stays valid when the list grows, because the vector moves the
                // unique_ptr and not the page it owns.
                mPage = page.get();
                mAtlas.mPages.push_back(std::move(page));
            } else {
                auto region = std::make_unique<AtlasRegion>();
                region->name = std::string(line);
                region->page = mPage;
                mRegion = region.get();
                mAtlas.mRegions.push_back(std::move(region));
            }
            return {};
        }
        // The first colon splits the line, so later colons stay in the values.
        std::string_view key = trim(line.substr(0, colon));
        std::string_view values[4];
        int count = splitValues(line.substr(colon + 1), values);
        if (count > 4) return quoted(key, "has too many values");
        // An open region takes the line ahead of its page, so page values have to come before the
        // page's first region.
        if (mRegion) return regionField(key, values, count);
        if (mPage) return pageField(key, values, count);
        return quoted(key, "before any page");
    }

    // Parses exactly `want` floats into out, or returns the error text. On failure out may be
    // partly filled; callers may store it anyway, as the error ends the parse and makes init fail.
    // The 1e7 limit also keeps accepted values within int range for the casts in regionField.
    static std::string numbers(std::string_view key, const std::string_view* values, int count, int want,
                               float* out) {
        if (count != want) return quoted(key, "needs ") + std::to_string(want) + " values";
        for (int i = 0; i < want; ++i) {
            // Infinities and numbers past any picture's size are as wrong as text here.
            if (!toFloat(values[i], out[i]) || !std::isfinite(out[i]) || std::fabs(out[i]) > 1e7f)
                return quoted(key, "is not numeric");
        }
        return {};
    }

    std::string pageField(std::string_view key, const std::string_view* values, int count) {
        AtlasPage& page = *mPage;
        if (key == "size") {
            float v[2] = {0.f, 0.f};
            std::string error = numbers(key, values, count, 2, v);
            page.size = {v[0], v[1]};
            return error;
        }
        if (key == "format") {
            page.format = std::string(values[0]);
        } else if (key == "filter") {
            page.minFilter = std::string(values[0]);
            // A single filter name serves for both directions.
            page.magFilter = std::string(count > 1 ? values[1] : values[0]);
        } else if (key == "repeat") {
            page.repeatX = values[0] == "x" || values[0] == "xy";
            page.repeatY = values[0] == "y" || values[0] == "xy";
        }
        // Other page values (premultiplied alpha, scale, ...) do not change how regions map.
        return {};
    }

    std::string regionField(std::string_view key, const std::string_view* values, int count) {
        AtlasRegion& region = *mRegion;
        float v[4] = {0.f, 0.f, 0.f, 0.f};
        std::string error;
        if (key == "rotate") {
            if (values[0] == "true") {
                region.quarterTurns = 1;
            } else if (values[0] == "false") {
                // The condition below also does the parsing: a failure returns its error, a
                // success falls through to the last branch with the angle in v[0].
                region.quarterTurns = 0;
            } else if (!(error = numbers(key, values, count, 1, v)).empty()) {
                return error;
            } else {
                int degrees = static_cast<int>(v[0]);
                // Rejects fractions such as 90.5 and angles that aren't whole quarter turns.
                if (static_cast<float>(degrees) != v[0] || degrees % 90 != 0) return "bad rotate value";
                // Brings the turns into 0..3 for negative angles too: -90 gives -1, then 3; 450
                // gives 5, then 1. computeUVs relies on that range for its corner index.
                region.quarterTurns = ((degrees / 90) % 4 + 4) % 4;
            }
        } else if (key == "xy") {
            error = numbers(key, values, count, 2, v);
            region.x = v[0];
            region.y = v[1];
        } else if (key == "size") {
            error = numbers(key, values, count, 2, v);
            region.width = v[0];
            region.height = v[1];
            mRegionSized = true;
        } else if (key == "bounds") {
            error = numbers(key, values, count, 4, v);
            // One "bounds" line stands for "xy" plus "size", so it satisfies the size check as
            // well.
            mRegionSized = true;
            region.x = v[0];
            region.y = v[1];
            region.width = v[2];
            region.height = v[3];
        } else if (key == "orig") {
            error = numbers(key, values, count, 2, v);
            region.originalWidth = v[0];
            region.originalHeight = v[1];
        } else if (key == "offset") {
            error = numbers(key, values, count, 2, v);
            region.offsetX = v[0];
            region.offsetY = v[1];
        } else if (key == "offsets") {
            error = numbers(key, values, count, 4, v);
            region.offsetX = v[0];
            region.offsetY = v[1];
            region.originalWidth = v[2];
            region.originalHeight = v[3];
        } else if (key == "index") {
            error = numbers(key, values, count, 1, v);
            // The cast waits for success because a rejected value may be infinite or too large for
            // an int.
            if (error.empty()) region.index = static_cast<int>(v[0]);
        }
        // Other region values (split, pad, custom named values) are not used for drawing here.
        return error;
    }

    Atlas& mAtlas;
    const std::string& mFolder;
    AtlasPage* mPage = nullptr;
    AtlasRegion* mRegion = nullptr;
    bool mRegionSized = false;
};

Atlas* Atlas::createFromFile(const std::string& path) {
    std::string text;
    if (!readTextFile(path, text)) {
        log("atlas: cannot read %s", path.c_str());
        return nullptr;
    }
    return createFromString(text, folderOf(path), path);
}

Atlas* Atlas::createFromString(const std::string& text, const std::string& folder, const std::string& label) {
    return createWith<Atlas>(text, folder, label);
}

// The order matters: parsing fills the lists, loading the textures settles the page sizes, and the
// UVs are then divided by those sizes.
bool Atlas::init(const std::string& text, const std::string& folder, const std::string& label) {
    if (text.size() > kMaxBytes) {
        log("atlas: %s: larger than %zu bytes", label.c_str(), kMaxBytes);
        return false;
    }
    AtlasParser parser(*this, folder);
    std::string error = parser.parse(text);
    if (!error.empty()) {
        log("atlas: %s: %s", label.c_str(), error.c_str());
        return false;
    }
    for (auto& page : mPages) {
        page->texture.reset(TextureCache::getInstance().addImage(page->path));
        // Region boxes are in page pixels, whatever the picture's content scale.
        if (!page->texture->isStandIn())
            page->size = {static_cast<float>(page->texture->getPixelsWide()),
                          static_cast<float>(page->texture->getPixelsHigh())};
    }
    for (auto& region : mRegions) {
        // Without "orig" or "offsets" the region counts as untrimmed, its original size being the
        // packed one.
        if (region->originalWidth <= 0.f && region->originalHeight <= 0.f) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
        computeUVs(*region);
    }
    return true;
}

// Linear search in file order; of several regions with one name the first is returned, whatever
// its index. The atlas owns the result.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const auto& region : mRegions) {
        if (region->name == name) return region.get();
    }
    return nullptr;
}

void Atlas::computeUVs(AtlasRegion& region) const {
    // A missing or zero page size becomes 1 to avoid dividing by zero.
    float pageW = region.page->size.width > 0.f ? region.page->size.width : 1.f;
    float pageH = region.page->size.height > 0.f ? region.page->size.height : 1.f;
    bool sideways = region.quarterTurns % 2 == 1;
    // width and height describe the upright picture, so an odd number of quarter turns swaps them
    // on the page: 30 x 10 takes up a box 10 wide and 30 high.
    float boxW = sideways ? region.height : region.width;
    float boxH = sideways ? region.width : region.height;
    float left = region.x / pageW;
    float right = (region.x + boxW) / pageW;
    float top = region.y / pageH;
    float bottom = (region.y + boxH) / pageH;
    // The box's corners going round counter-clockwise on screen; a picture stored turned k
    // quarters counter-clockwise has its corner i (same round) at box corner i + k.
    const Vec2 box[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    // For that 30 x 10 region at (0, 0) on a 100 x 100 page with one turn, bl is box[1] = (0.1,
    // 0.3), br (0.1, 0), tr (0, 0) and tl (0, 0.3).
    const Vec2& bl = box[(0 + region.quarterTurns) % 4];
    const Vec2& br = box[(1 + region.quarterTurns) % 4];
    const Vec2& tr = box[(2 + region.quarterTurns) % 4];
    const Vec2& tl = box[(3 + region.quarterTurns) % 4];
    region.uv[0] = bl;
    region.uv[1] = br;
    // Top left comes before top right here, unlike the round order of the box.
    region.uv[2] = tl;
    region.uv[3] = tr;
}

} // namespace eng::skeleton
