// Base64 decoding: four 6-bit characters make three bytes; a trailing group of two or three
// characters makes one or two bytes.
#include "engine/assets/Base64.h"

namespace eng {
namespace {

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62; // '-' and '_' are the URL-safe spellings
    if (c == '/' || c == '_') return 63;
    return -1;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::optional<std::vector<uint8_t>> Base64::decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t bits = 0;
    int pending = 0;
    bool padded = false;
    for (char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        int value = sextet(c);
        if (value < 0 || padded) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            out.push_back(static_cast<uint8_t>((bits >> pending) & 0xFFu));
        }
    }
    // A lone sixth of a byte cannot come from any input.
    if (pending >= 6) return std::nullopt;
    return out;
}

} // namespace eng
