// UTF-8 decoding with U+FFFD for every maximal bad subsequence.
#include "engine/render/Utf8.h"

#include <cassert>
#include <cstdint>

namespace eng {

namespace {

bool isContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// `truncated` is set when the text ends inside an otherwise valid sequence.
char32_t decodeOne(std::string_view text, size_t& pos, bool& truncated) {
    assert(pos < text.size());
    uint8_t lead = static_cast<uint8_t>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // The valid range of the second byte narrows for some leads; that is what rules out
    // overlong forms, surrogates and values past U+10FFFF without decoding them first.
    uint8_t lo = 0x80;
    uint8_t hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        ++pos;
        return kReplacementChar;
    }
    ++pos;
    for (int i = 1; i < length; ++i) {
        if (pos >= text.size()) {
            truncated = true;
            return kReplacementChar;
        }
        uint8_t b = static_cast<uint8_t>(text[pos]);
        bool ok = i == 1 ? (b >= lo && b <= hi) : isContinuation(b);
        if (!ok) return kReplacementChar;
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    return cp;
}

} // namespace

char32_t decodeUtf8(std::string_view text, size_t& pos) {
    bool truncated = false;
    return decodeOne(text, pos, truncated);
}

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    size_t pos = 0;
    while (pos < text.size()) {
        bool truncated = false;
        char32_t cp = decodeOne(text, pos, truncated);
        if (truncated) break;
        out.push_back(cp);
    }
}

} // namespace eng
