// Sprite-sheet property lists read into plain data: the frames' boxes in the sheet picture and
// how to rebuild the untrimmed picture from them. No textures here; the frame cache builds
// sprite frames from this.
#pragma once

#include "engine/assets/Plist.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SheetFrame {
    std::string name;
    // Pixels of the sheet, top-left origin. The size is the picture's own (unrotated) width and
    // height; a rotated frame occupies a height x width box of the sheet, turned 90 degrees clockwise.
    Rect rect;
    // Pixels from the untrimmed picture's centre to the trimmed box's centre, y up.
    Vec2 offset;
    bool rotated = false;
    // The untrimmed picture's size in pixels.
    Size sourceSize;
    // Other names the same frame is known by.
    std::vector<std::string> aliases;
};

struct SpriteSheetData {
    // Path of the sheet picture, in the same root as the sheet's own path.
    std::string textureFile;
    // metadata.size; zero when absent. The real picture size wins over it.
    Size metadataSize;
    // metadata.format; -1 when absent.
    int format = -1;
    // In the order of the file.
    std::vector<SheetFrame> frames;
};

class SpriteSheet {
public:
    // `sheetPath` is where the sheet came from, e.g. "ui/buttons.plist": the picture is looked
    // for beside it. A root without frames gives no frames and one log line (none for a null
    // root: the property-list reader has said why); a malformed frame is skipped with one log line.
    static SpriteSheetData parse(const PlistValue& root, std::string_view sheetPath);
    static SpriteSheetData parseFile(const std::string& path);

    // "{{x,y},{w,h}}", "{x,y}" and "{w,h}", blanks allowed anywhere between the tokens.
    static bool parseRect(std::string_view text, Rect& out);
    static bool parsePoint(std::string_view text, Vec2& out);
    static bool parseSize(std::string_view text, Size& out);
};

} // namespace eng
