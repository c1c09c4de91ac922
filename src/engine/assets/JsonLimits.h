// Caps shared by the engine's JSON readers (scene files, skeletons, the settings store), checked
// on the raw text before it is parsed, so a hostile file cannot exhaust the stack with nesting or
// the memory with size.
#pragma once

#include <cstddef>
#include <string_view>

namespace eng {

// Deeper than any file we write by a wide margin; the readers walk the tree recursively.
constexpr int kMaxJsonDepth = 64;

// The deepest nesting of objects and arrays in `text`, brackets inside strings not counted.
// Stops counting once `limit` is passed and returns a value above it.
inline int jsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

} // namespace eng
