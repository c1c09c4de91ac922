// Fuzzes the settings store's file reader: the input is the store file; the store opens it,
// reads typed values, sets one and commits, which must never crash or write what it misread.
#include "engine/core/Log.h"
#include "engine/store/UserDefault.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::LogCapture quiet;
    quiet.clear();
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "snackbar-fuzz-store-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    }();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    std::ofstream(folder / "settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::UserDefault::setDataDirectory(folder.string());
    eng::UserDefault* store = eng::UserDefault::getInstance();
    volatile int money = store->getIntegerForKey("property", 0);
    volatile float wait = store->getFloatForKey("guestWaitT", 65.f);
    volatile bool music = store->getBoolForKey("music", true);
    const std::string date = store->getStringForKey("date");
    (void)money;
    (void)wait;
    (void)music;
    store->setIntegerForKey("limitLevel", 2);
    eng::UserDefault::destroyInstance();
    return 0;
}
