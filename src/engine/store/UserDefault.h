// The persistent key/value store of settings and progress: typed get with a default, set, and a
// durable flush to one JSON file. Main thread only. Values live in memory; flush() commits them.
//
// File: <data dir>/settings.json, UTF-8 JSON, one object mapping each key to its value:
//     { "EffectVol": 1.0, "firstGame": false, "level3.star": 2, "name": "Ann" }
//   int    -> JSON integer, no fraction ("limitLevel": 7)
//   float  -> JSON number that always has a fraction or exponent ("property": 12.5, "x": 65.0),
//             written as the shortest decimal that reads back as the same float
//   double -> JSON number with a fraction or exponent, shortest decimal of the double
//   bool   -> true / false
//   string -> JSON string; bytes that are not valid UTF-8 are written as U+FFFD
// Keys are written sorted. NaN and infinities have no JSON form: they are written as null, and a
// null reads as the default. Values of other JSON types (arrays, objects) put there by hand are
// kept as they are and read as the default.
// Beside it: settings.json.bak (the file as it was before the last commit), settings.json.tmp
// (a commit in progress), settings.json.corrupt-<n> and settings.json.bak.corrupt-<n> (files
// that could not be read, set aside, never deleted).
//
// Reading a key stored as another type: int, float, double and bool convert among themselves
// (a number reads as bool true when it is not 0; bool reads as 0 or 1; a real reads as int
// truncated toward zero); a number that does not fit the asked type, a string read as a number or
// bool, and a number or bool read as a string give the default.
//
// Folder, first rule that applies: setDataDirectory(path); $SNACKBAR_DATA_DIR;
// $XDG_DATA_HOME/snackbar; $HOME/.local/share/snackbar. It is created when missing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/store/AtomicFile.h"

namespace eng {

class UserDefault {
public:
    // The store, opened (read from disk) on first use.
    static UserDefault* getInstance();
    // A store file larger than this or nested deeper than kMaxJsonDepth is treated as unreadable
    // (set aside like any other).
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;
    // Flushes and closes the store; the next getInstance() reads the file again.
    static void destroyInstance();
    // Flushes the open store, if any, without opening one. The frame loop calls it every frame.
    static bool flushIfOpen();
    // Chooses the folder; "" returns to the environment rules. Call before first use, or at any
    // time: an open store is flushed and re-opened on the new folder.
    static void setDataDirectory(const std::string& path);
    // The folder the rules above name right now.
    static std::string resolveDataDirectory();

    int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
    float getFloatForKey(std::string_view key, float defaultValue = 0.f) const;
    double getDoubleForKey(std::string_view key, double defaultValue = 0.0) const;
    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    std::string getStringForKey(std::string_view key, std::string_view defaultValue = {}) const;

    // Setting a key to the value (and type) it already has changes nothing and does not dirty.
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    void setBoolForKey(std::string_view key, bool value);
    void setStringForKey(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteValueForKey(std::string_view key);

    // Something was set since the last successful flush.
    bool isDirty() const { return mDirty; }
    // Commits the values to disk when dirty; true when the file now holds them. A failure logs
    // one line (not again until a flush succeeds) and keeps the values dirty for the next try.
    bool flush();

    const std::string& getDataDirectory() const { return mDirectory; }
    const std::string& getFilePath() const { return mFile.path(); }

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    struct Values;

    explicit UserDefault(std::string directory);
    void load();

    std::string mDirectory;
    AtomicFile mFile;
    std::unique_ptr<Values> mValues;
    bool mDirty = false;
    bool mWriteFailing = false;
};

} // namespace eng
