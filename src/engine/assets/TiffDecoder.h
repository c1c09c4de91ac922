// TIFF pictures from memory through libtiff: the form particle editors embed their pictures in.
// Pixels come out as straight (not premultiplied) RGBA, rows from the top, like every other
// picture the engine decodes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class TiffDecoder {
public:
    // Whether the bytes start like a TIFF file (either byte order, classic or big).
    static bool looksLikeTiff(std::string_view bytes);
    // False when libtiff cannot read them. With `withPixels` false only the size is read.
    static bool decode(std::string_view bytes, bool withPixels, int& width, int& height,
                       std::vector<uint8_t>& rgba);
};

} // namespace eng
