// Layout keys and picture names with the machine's level (and a cup number) put in, as
// printf would: format("coffee%d.%d", 2, 1) is "coffee2.1".
#pragma once

#include <cstdio>
#include <string>

template <class... Ints> std::string format(const char* pattern, Ints... values) {
    char text[64] = {};
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}
