// Helpers for the settings store tests: a scratch folder removed afterwards, the location
// environment cleared for the test's lifetime, and whole-file reads and writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/UserDefault.h"

namespace storetest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Every test starts with no store open, the store pointed at an empty scratch folder, and
// none of the location variables set; all of it is put back afterwards.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (Saved& var : mSaved) {
            const char* value = std::getenv(var.name);
            var.had = value != nullptr;
            var.value = value != nullptr ? value : "";
            ::unsetenv(var.name);
        }
        std::string pattern = ::testing::TempDir() + "snackbar-store-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        mDir = mRoot + "/data";
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setDataDirectory(mDir);
    }

    void TearDown() override {
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setDataDirectory("");
        for (const Saved& var : mSaved) {
            if (var.had)
                ::setenv(var.name, var.value.c_str(), 1);
            else
                ::unsetenv(var.name);
        }
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }

    // Closes the store (flushing it) and opens it again from disk.
    static eng::UserDefault* reopen() {
        eng::UserDefault::destroyInstance();
        return eng::UserDefault::getInstance();
    }

    std::string file() const { return mDir + "/settings.json"; }
    std::string backup() const { return mDir + "/settings.json.bak"; }

    std::string mRoot;
    std::string mDir;

private:
    struct Saved {
        const char* name = nullptr;
        bool had = false;
        std::string value;
    };
    Saved mSaved[3] = {{"SNACKBAR_DATA_DIR", false, ""}, {"XDG_DATA_HOME", false, ""}, {"HOME", false, ""}};
};

} // namespace storetest
