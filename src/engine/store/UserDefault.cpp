// The settings store: an in-memory JSON object, read once on opening (with recovery from a
// corrupt file) and committed whole through AtomicFile on flush.
#include "engine/store/UserDefault.h"

#include "engine/assets/JsonLimits.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace eng {

using Json = nlohmann::json;

// Defined here rather than in the header, so code that uses the store does not have to include the
// JSON library.
struct UserDefault::Values {
    // Starts as an empty object, since a default Json is null: flushed, it would be written as
    // "null", which readStore() refuses as not an object.
    Json object = Json::object();
};

namespace {

UserDefault* sInstance = nullptr;
std::string sDirectoryOverride;

const char* const kFileName = "settings.json";

// Stops at one character, so the root "/" stays whole; "/data/store//" becomes "/data/store".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// With no slash, find_last_of() gives npos, and npos + 1 wraps to 0, so the whole string is
// returned.
std::string fileName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// A variable set to an empty string counts as unset, so the next folder rule gets its turn.
const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// The double whose shortest decimal is the float's shortest decimal, so the file shows 0.1 for
// 0.1f and the value read back is the same float.
double floatForStorage(float value) {
    if (!std::isfinite(value)) return value;
    char text[32] = {};
    std::to_chars_result printed = std::to_chars(text, text + sizeof text, value);
    double parsed = 0.0;
    // to_chars() writes no terminator, so the end of the text has to come from printed.ptr.
    std::from_chars_result read = std::from_chars(text, printed.ptr, parsed);
    // The shorter decimal is used only if it converts back to the same float; otherwise the float
    // is widened as it is.
    if (printed.ec != std::errc() || read.ec != std::errc() || static_cast<float>(parsed) != value)
        return value;
    return parsed;
}

// The parser makes 7 an unsigned number while setIntegerForKey() makes it a signed one. Treating
// both as integers keeps a set of 7 over a loaded 7 from dirtying the store.
bool sameKind(const Json& a, const Json& b) {
    return a.type() == b.type() || (a.is_number_integer() && b.is_number_integer());
}

// The kinds are compared as well as the values because the library holds 1 and 1.0 equal. Without
// that, setting the float 1.0 over the integer 1 would be dropped and the file would keep the old
// type.
void put(Json& object, std::string_view key, Json value, bool& dirty) {
    auto it = object.find(key);
    if (it != object.end()) {
        if (sameKind(*it, value) && *it == value) return;
        *it = std::move(value);
    } else {
        object.emplace(std::string(key), std::move(value));
    }
    dirty = true;
}

// A number or bool as a double; false for anything else.
bool numericValue(const Json& value, double& out) {
    // Unsigned is tested first because is_number_integer() is true for unsigned numbers too, and
    // one above INT64_MAX would turn negative if read as int64_t.
    if (value.is_number_unsigned()) {
        out = static_cast<double>(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        out = static_cast<double>(value.get<int64_t>());
    } else if (value.is_number_float()) {
        out = value.get<double>();
    } else if (value.is_boolean()) {
        out = value.get<bool>() ? 1.0 : 0.0;
    } else {
        return false;
    }
    return true;
}

// load() goes on to the backup after anything but Ok. Only Unparsable gets the file moved aside.
enum class LoadResult { Ok, Missing, Unparsable, Unreadable };

// Reads one candidate store file into `out` (untouched unless Ok); `problem` says what is wrong.
LoadResult readStore(const std::string& path, Json& out, std::string& problem) {
    std::string bytes;
    AtomicFile::ReadStatus status = AtomicFile::readAll(path, bytes, problem);
    if (status == AtomicFile::ReadStatus::Missing) return LoadResult::Missing;
    if (status == AtomicFile::ReadStatus::Failed) return LoadResult::Unreadable;
    if (bytes.empty()) {
        // The problems set in this function are worded to follow a file name, as in "settings.json
        // is empty"; load() puts the name in front.
        problem = "is empty";
        return LoadResult::Unparsable;
    }
    // Our own files are a few kilobytes and one level deep; past the caps it is not ours.
    if (bytes.size() > UserDefault::kMaxFileBytes || jsonNestingDepth(bytes) > kMaxJsonDepth) {
        problem = "is past the store's limits (" + std::to_string(UserDefault::kMaxFileBytes) + " bytes, " +
                  std::to_string(kMaxJsonDepth) + " levels of nesting)";
        return LoadResult::Unparsable;
    }
    // The last argument turns exceptions off: bad text comes back as a discarded value, tested
    // next.
    Json parsed = Json::parse(bytes, nullptr, false);
    if (parsed.is_discarded()) {
        problem = "is not valid JSON (" + std::to_string(bytes.size()) + " bytes)";
        return LoadResult::Unparsable;
    }
    if (!parsed.is_object()) {
        problem = std::string("holds a JSON ") + parsed.type_name() + ", not an object";
        return LoadResult::Unparsable;
    }
    out = std::move(parsed);
    return LoadResult::Ok;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    if (sInstance == nullptr) sInstance = new UserDefault(resolveDataDirectory());
    return sInstance;
}

// A store that was never opened has nothing to save, so that counts as success.
bool UserDefault::flushIfOpen() {
    return sInstance == nullptr || sInstance->flush();
}

void UserDefault::destroyInstance() {
    if (sInstance == nullptr) return;
    sInstance->flush();
    delete sInstance;
    sInstance = nullptr;
}

// An open store keeps the folder it was built with, so the flush inside destroyInstance() still
// goes to the old folder although the override has already changed. getInstance() then resolves
// the new one and loads from it.
void UserDefault::setDataDirectory(const std::string& path) {
    sDirectoryOverride = path;
    if (sInstance == nullptr) return;
    destroyInstance();
    getInstance();
}

// Worked out afresh on each call, so a change in the environment shows here at once, while an open
// store stays where it is.
std::string UserDefault::resolveDataDirectory() {
    if (!sDirectoryOverride.empty()) return withoutTrailingSlashes(sDirectoryOverride);
    if (const char* dir = nonEmptyEnv("SNACKBAR_DATA_DIR")) return withoutTrailingSlashes(dir);
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return withoutTrailingSlashes(xdg) + "/snackbar";
    std::string home;
    if (const char* dir = nonEmptyEnv("HOME")) {
        home = dir;
    } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        home = user->pw_dir;
    } else {
        home = ".";
    }
    return withoutTrailingSlashes(home) + "/.local/share/snackbar";
}

// mFile is built from mDirectory, so mDirectory must stay declared before it in the class.
UserDefault::UserDefault(std::string directory)
    : mDirectory(std::move(directory)), mFile(mDirectory + "/" + kFileName),
      mValues(std::make_unique<Values>()) {
    load();
}

// Defined here because unique_ptr needs the complete Values to delete it. It does not flush;
// destroyInstance() does that first.
UserDefault::~UserDefault() = default;

void UserDefault::load() {
    mValues->object = Json::object();
    mDirty = false;
    std::string error;
    // On failure the store still works from memory, and flush() tries to make the folder again.
    if (!AtomicFile::makeDirectories(mDirectory, error)) {
        log("UserDefault: %s; starting from defaults", error.c_str());
        return;
    }

    // Whatever goes wrong below is told in one line, built up as the recovery goes.
    std::string story;
    // Tries one file and adds what went wrong to the story. Ok and Missing add nothing; the caller
    // words a missing file itself.
    auto tryFile = [&](const std::string& path) {
        std::string problem;
        LoadResult result = readStore(path, mValues->object, problem);
        if (result == LoadResult::Ok || result == LoadResult::Missing) return result;
        if (!story.empty()) story += "; ";
        // For an unreadable file the message from readAll() is used whole, without the file name
        // in front.
        story += result == LoadResult::Unreadable ? problem : fileName(path) + " " + problem;
        if (result == LoadResult::Unparsable) {
            std::string moveError;
            std::string aside = AtomicFile::moveAside(path, moveError);
            story += aside.empty() ? "; could not set it aside (" + moveError + ")"
                                   : "; kept as " + fileName(aside);
        }
        return result;
    };

    LoadResult main = tryFile(mFile.path());
    if (main == LoadResult::Ok) return;
    if (main == LoadResult::Missing) {
        // Neither file present is an ordinary first run, so it returns without logging. A backup
        // without a main file means the main one was lost, which is worth a recovery and a log
        // line.
        if (::access(mFile.backupPath().c_str(), F_OK) != 0) return;
        story = fileName(mFile.path()) + " missing";
    }
    LoadResult backup = tryFile(mFile.backupPath());
    if (backup == LoadResult::Ok) {
        // The file is rewritten from the backup at the next flush.
        mDirty = true;
        log("UserDefault: in %s, %s; restored from %s", mDirectory.c_str(), story.c_str(),
            fileName(mFile.backupPath()).c_str());
        return;
    }
    // Other backup failures were already added to the story by tryFile().
    if (backup == LoadResult::Missing) story += "; no backup";
    // The store stays clean here, so no file is written until a value is set.
    log("UserDefault: in %s, %s; starting from defaults", mDirectory.c_str(), story.c_str());
}

// A number outside int gives the default and is never clamped: a stored 3000000000 is above
// 2147483647, so the caller gets defaultValue.
int UserDefault::getIntegerForKey(std::string_view key, int defaultValue) const {
    auto it = mValues->object.find(key);
    if (it == mValues->object.end()) return defaultValue;
    if (it->is_number_unsigned()) {
        uint64_t value = it->get<uint64_t>();
        return value <= static_cast<uint64_t>(INT_MAX) ? static_cast<int>(value) : defaultValue;
    }
    if (it->is_number_integer()) {
        int64_t value = it->get<int64_t>();
        return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : defaultValue;
    }
    // Only reals and bools get this far. The bounds are one wider than int and exclusive because
    // the cast drops the fraction: 2147483647.5 still reads as 2147483647, while 2147483648.0
    // gives the default. A cast outside that range would be undefined.
    double value = 0.0;
    if (!numericValue(*it, value)) return defaultValue;
    // Also false for NaN.
    if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0))
        return defaultValue;
    return static_cast<int>(value);
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue) const {
    auto it = mValues->object.find(key);
    double value = 0.0;
    if (it == mValues->object.end() || !numericValue(*it, value)) return defaultValue;
    // Halfway between FLT_MAX and the next power of two: anything smaller rounds to a finite float.
    constexpr double kFloatLimit = 0x1.ffffffp127;
    // A finite 1e39 gives the default instead of turning into infinity. An infinity set earlier in
    // this session passes through as it is.
    if (std::isfinite(value) && std::fabs(value) >= kFloatLimit) return defaultValue;
    return static_cast<float>(value);
}

double UserDefault::getDoubleForKey(std::string_view key, double defaultValue) const {
    auto it = mValues->object.find(key);
    double value = 0.0;
    if (it == mValues->object.end() || !numericValue(*it, value)) return defaultValue;
    return value;
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) const {
    auto it = mValues->object.find(key);
    double value = 0.0;
    if (it == mValues->object.end() || !numericValue(*it, value)) return defaultValue;
    return value != 0.0;
}

std::string UserDefault::getStringForKey(std::string_view key, std::string_view defaultValue) const {
    auto it = mValues->object.find(key);
    // The type test must come first, as get_ref() throws on a value that is not a string.
    if (it == mValues->object.end() || !it->is_string()) return std::string(defaultValue);
    return it->get_ref<const std::string&>();
}

void UserDefault::setIntegerForKey(std::string_view key, int value) {
    put(mValues->object, key, Json(static_cast<int64_t>(value)), mDirty);
}

void UserDefault::setFloatForKey(std::string_view key, float value) {
    put(mValues->object, key, Json(floatForStorage(value)), mDirty);
}

void UserDefault::setDoubleForKey(std::string_view key, double value) {
    put(mValues->object, key, Json(value), mDirty);
}

void UserDefault::setBoolForKey(std::string_view key, bool value) {
    put(mValues->object, key, Json(value), mDirty);
}

void UserDefault::setStringForKey(std::string_view key, std::string_view value) {
    put(mValues->object, key, Json(std::string(value)), mDirty);
}

bool UserDefault::hasKey(std::string_view key) const {
    return mValues->object.find(key) != mValues->object.end();
}

// Deleting a key that is not there leaves the store clean, so no write follows.
void UserDefault::deleteValueForKey(std::string_view key) {
    auto it = mValues->object.find(key);
    if (it == mValues->object.end()) return;
    mValues->object.erase(it);
    mDirty = true;
}

bool UserDefault::flush() {
    if (!mDirty) return true;
    std::string error;
    // Made again before each write, since the folder may have gone, or failed to be made, since
    // load().
    bool saved = AtomicFile::makeDirectories(mDirectory, error);
    if (saved) {
        // Replacing bad UTF-8 keeps dump() from throwing.
        std::string bytes = mValues->object.dump(2, ' ', false, Json::error_handler_t::replace);
        bytes += '\n';
        saved = mFile.write(bytes, error);
    }
    if (!saved) {
        // With a flush tried every frame, a full disk would otherwise log on every one; the flag
        // lets one line through until a save succeeds.
        if (!mWriteFailing) log("UserDefault: cannot save %s: %s", mFile.path().c_str(), error.c_str());
        mWriteFailing = true;
        return false;
    }
    mWriteFailing = false;
    // Cleared only after the write has succeeded, so a failed save is tried again at the next
    // flush.
    mDirty = false;
    return true;
}

} // namespace eng
