// Base64 decoding for the binary blobs that XML data files carry as text (plist <data>,
// embedded particle pictures). Whitespace between characters is allowed, padding optional.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

class Base64 {
public:
    // The decoded bytes, or nothing when the text holds a character outside the alphabet or
    // data after the padding.
    static std::optional<std::vector<uint8_t>> decode(std::string_view text);
};

} // namespace eng
