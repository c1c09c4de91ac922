// Fuzzes the layout reader: the input is a layout file and the files it includes (sections
// "=== name"), served from memory, so includes, include cycles and depth are fuzzed too.
#include "FuzzInput.h"
#include "config/ConfigParser.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::LogCapture quiet;
    quiet.clear();
    const auto files = fuzz::splitFiles(data, size, "layout.ini");
    mine::ConfigParser parser;
    parser.setReader([&files](const std::string& path, std::string& bytes) {
        auto found = files.find(path);
        if (found == files.end()) return false;
        bytes = found->second;
        return true;
    });
    parser.init("layout.ini");
    // Typed lookups follow references between keys, where cycles and long chains live.
    mine::ConfigParser::resetSharedCursorForTests();
    std::string key;
    std::string value;
    int walked = 0;
    while (walked < 64 && parser.getNext(key, value)) {
        int32_t asInt = 0;
        float asFloat = 0;
        bool asBool = false;
        int16_t asShort = 0;
        parser.parse(key, asInt);
        parser.parse(key, asFloat);
        parser.parse(key, asBool);
        parser.parse(key, asShort);
        parser.parse(value, asInt);
        ++walked;
    }
    return 0;
}
