// Fuzzes the scene-file reader: the input is a scene file (sections "=== name" add further
// files it may refer to), written into a scratch asset folder and built into a node tree on a
// headless stage.
#include "FuzzInput.h"
#include "engine/core/Ref.h"
#include "engine/reader/SceneReader.h"
#include "engine/scene/Node.h"
#include "engine/testing/Stage.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "snackbar-fuzz-scene-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = scratchFolder();
    // Kept to the end of the process: the engine's caches outlive any static destructor order.
    static eng::testing::Stage* stage = new eng::testing::Stage(eng::testing::Stage::Options{root.string()});
    stage->log().clear();
    const auto files = fuzz::splitFiles(data, size, "main.csb");
    std::error_code ignored;
    for (const auto& [name, text] : files) {
        // Only plain names: the input must not write outside the scratch folder.
        if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') continue;
        std::ofstream(root / name, std::ios::binary) << text;
    }
    eng::SceneReader::createNode("main.csb");
    eng::AutoreleasePool::instance().clear();
    for (const auto& [name, text] : files)
        std::filesystem::remove(root / name, ignored);
    return 0;
}
