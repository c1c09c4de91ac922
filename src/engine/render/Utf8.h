// UTF-8 decoding for text shown on screen. Never fails: bad bytes become U+FFFD so a label
// made from broken data still draws something in place of the damage.
#pragma once

#include <string_view>
#include <vector>

namespace eng {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at byte `pos` and moves `pos` past it. A byte that cannot
// start a sequence, an overlong form, a surrogate or a value above U+10FFFF gives U+FFFD and
// skips only the bytes that were part of the bad sequence. Requires pos < text.size().
char32_t decodeUtf8(std::string_view text, size_t& pos);

// Appends the code points of `text` to `out`. A sequence cut short by the end of the text is
// dropped rather than replaced: text typed out byte by byte is often cut mid-character.
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

} // namespace eng
