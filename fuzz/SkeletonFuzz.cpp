// Fuzzes the skeleton JSON reader and the text atlas reader. An input with sections
// "=== atlas" and "=== json" gives both files (so an atlas and a skeleton that disagree are
// fuzzed together); any other input is a skeleton read against a small fixed atlas, and is also
// read as an atlas of its own.
#include "FuzzInput.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonReader.h"

#include <cstdint>
#include <string>

namespace {

const char* const kAtlas = "parts.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\n"
                           "repeat: none\nhead\n  rotate: false\n  xy: 0, 0\n  size: 32, 32\n"
                           "  orig: 32, 32\n  offset: 0, 0\n  index: -1\nbody\n  rotate: true\n"
                           "  xy: 32, 0\n  size: 16, 32\n  orig: 16, 32\n  offset: 0, 0\n  index: -1\n";

void readSkeleton(eng::skeleton::Atlas* atlas, const std::string& json) {
    eng::skeleton::SkeletonReader reader(atlas);
    reader.readString(json, "fuzz.json");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::LogCapture quiet;
    quiet.clear();
    const auto files = fuzz::splitFiles(data, size, "json");
    auto atlasText = files.find("atlas");
    const std::string& json = files.count("json") ? files.at("json") : std::string();
    if (atlasText != files.end()) {
        readSkeleton(eng::skeleton::Atlas::createFromString(atlasText->second), json);
        eng::AutoreleasePool::instance().clear();
        return 0;
    }
    static eng::skeleton::Atlas* fixed = [] {
        eng::skeleton::Atlas* atlas = eng::skeleton::Atlas::createFromString(kAtlas);
        if (atlas) atlas->retain();
        return atlas;
    }();
    readSkeleton(fixed, json);
    eng::skeleton::Atlas::createFromString(json);
    eng::AutoreleasePool::instance().clear();
    return 0;
}
