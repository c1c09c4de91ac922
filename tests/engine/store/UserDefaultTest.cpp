// The settings store keeps every type exactly across re-opening, converts between types as its
// header says, recovers from unreadable files without losing them, and finds its folder.
#include "engine/store/UserDefault.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"

using eng::LogCapture;
using eng::UserDefault;
using storetest::exists;
using storetest::readFile;
using storetest::writeFile;

namespace {

// The tests lean on the inherited mRoot, mDir, file(), backup() and reopen(). A store pointer
// fetched before reopen() must be replaced by the one it returns.
class StoreTest : public storetest::StoreFixture {};

const int kInts[] = {0, -1, 7, INT_MAX, INT_MIN};
// Each value breaks a different shortcut: 0.1f has no exact binary form, -0.f compares equal to
// 0.f although its sign bit differs, 1e-40f is subnormal, and FLT_MAX sits at the end of the
// range.
const float kFloats[] = {0.1f, 65.f, -0.f, 1e-40f, FLT_MAX, -123.456f};
// 4.9e-324 is the smallest positive double, and a third needs nearly all of a double's digits, so
// a writer that rounds too early changes it.
const double kDoubles[] = {0.1, -2.5, 1e300, 4.9e-324, 1.0 / 3.0};
// The strings cover the empty value, characters that JSON must escape, multi-byte text and a long
// run of 3000 characters.
const std::string kStrings[] = {"", "Ann", "quote \" back \\ line\n tab\t", "中文 ünï",
                                std::string(3000, 'z')};

TEST_F(StoreTest, EveryTypeSurvivesReopening) {
    UserDefault* store = UserDefault::getInstance();
    // Keys are a type letter plus the index, so "i3" holds INT_MAX; the reading loops below
    // rebuild the same names.
    for (size_t i = 0; i < std::size(kInts); ++i)
        store->setIntegerForKey("i" + std::to_string(i), kInts[i]);
    for (size_t i = 0; i < std::size(kFloats); ++i)
        store->setFloatForKey("f" + std::to_string(i), kFloats[i]);
    for (size_t i = 0; i < std::size(kDoubles); ++i)
        store->setDoubleForKey("d" + std::to_string(i), kDoubles[i]);
    for (size_t i = 0; i < std::size(kStrings); ++i)
        store->setStringForKey("s" + std::to_string(i), kStrings[i]);
    store->setBoolForKey("yes", true);
    store->setBoolForKey("no", false);
    ASSERT_TRUE(store->flush());

    // The capture starts after the save, so the check for no lines covers only the re-opening and
    // the reads.
    LogCapture log;
    store = reopen();
    // The defaults 99 and "default" occur in none of the tables, so a lost key cannot pass for a
    // stored value.
    for (size_t i = 0; i < std::size(kInts); ++i)
        EXPECT_EQ(store->getIntegerForKey("i" + std::to_string(i), 99), kInts[i]);
    for (size_t i = 0; i < std::size(kFloats); ++i) {
        float back = store->getFloatForKey("f" + std::to_string(i), 99.f);
        // Comparing bytes instead of values catches a lost sign: 0.f == -0.f is true, but their
        // bit patterns differ.
        EXPECT_EQ(std::memcmp(&back, &kFloats[i], sizeof back), 0) << kFloats[i] << " came back as " << back;
    }
    for (size_t i = 0; i < std::size(kDoubles); ++i)
        EXPECT_EQ(store->getDoubleForKey("d" + std::to_string(i), 99.0), kDoubles[i]);
    for (size_t i = 0; i < std::size(kStrings); ++i)
        EXPECT_EQ(store->getStringForKey("s" + std::to_string(i), "default"), kStrings[i]);
    // Each flag is read with the opposite default, so a missing key fails here too.
    EXPECT_TRUE(store->getBoolForKey("yes", false));
    EXPECT_FALSE(store->getBoolForKey("no", true));
    // Loading and reading are not changes, so the store stays clean.
    EXPECT_FALSE(store->isDirty());
    EXPECT_TRUE(log.lines().empty());

    // Missing keys give the default passed, or the documented one.
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 1);
    // Without a default argument the getters fall back to 0, 0.0, false and the empty string.
    EXPECT_EQ(store->getIntegerForKey("limitLevel"), 0);
    EXPECT_EQ(store->getFloatForKey("guestWaitT", 65.f), 65.f);
    EXPECT_EQ(store->getDoubleForKey("nothing"), 0.0);
    EXPECT_TRUE(store->getBoolForKey("firstGame", true));
    EXPECT_FALSE(store->getBoolForKey("firstGame"));
    EXPECT_EQ(store->getStringForKey("nothing"), "");
    // The key was read twice above with nothing stored, so this also shows that a read does not
    // create an entry.
    EXPECT_FALSE(store->hasKey("nothing"));
}

TEST_F(StoreTest, FileIsOneObjectWithTypedValues) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("limitLevel", 7);
    store->setFloatForKey("property", 0.1f);
    store->setFloatForKey("guestWaitT", 65.f);
    store->setBoolForKey("MusicVol", true);
    store->setStringForKey("name", "Ann");
    // The byte 0xff never occurs in valid UTF-8. The literal is split because b is a hex digit and
    // would otherwise be taken into the escape.
    store->setStringForKey("broken", "a\xff"
                                     "b");
    store->setDoubleForKey("nan", std::nan(""));
    ASSERT_TRUE(store->flush());

    std::string text = readFile(file());
    // The line break straight after 0.1 checks two things: the float is written with its short
    // digits, not widened to 0.10000000149011612, and "property" is the last entry, since no comma
    // follows.
    EXPECT_NE(text.find("\"property\": 0.1\n"), std::string::npos) << text;
    // The ".0" is what keeps a whole float from being read back as an integer.
    EXPECT_NE(text.find("\"guestWaitT\": 65.0,"), std::string::npos) << text;
    // With exceptions turned off, a parse failure yields a discarded value, which the is_object()
    // check then rejects.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(parsed.is_object()) << text;
    EXPECT_TRUE(parsed["limitLevel"].is_number_integer());
    EXPECT_TRUE(parsed["guestWaitT"].is_number_float());
    EXPECT_TRUE(parsed["MusicVol"].is_boolean());
    EXPECT_EQ(parsed["name"], "Ann");
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, standing where the invalid
    // byte was.
    EXPECT_EQ(parsed["broken"], "a\xEF\xBF\xBD"
                                "b");
    // JSON has no NaN, so null is written, and after re-opening a null reads as the caller's
    // default.
    EXPECT_TRUE(parsed["nan"].is_null());

    store = reopen();
    EXPECT_EQ(store->getDoubleForKey("nan", 5.0), 5.0);
}

// Defaults no conversion can produce, so a row shows when the default came back.
constexpr int kDefInt = -777;
constexpr float kDefFloat = -777.f;

TEST_F(StoreTest, ReadingAnotherTypeConvertsOrGivesTheDefault) {
    // The file is put in place before getInstance() is called, because the table checks values as
    // loaded and not as set.
    std::filesystem::create_directories(mDir);
    writeFile(file(), R"({"int": 7, "neg": -3, "wide": 10000000000, "real": 2.75, "negreal": -2.75,
        "huge": 1e300, "yes": true, "no": false, "zero": 0, "text": "12", "nul": null, "list": [1, 2],
        "obj": {"a": 1}})");
    // One row per key in the file, with the result expected from each getter; a kDef value means
    // that no conversion exists.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        bool asBool; // read with the default true, so a false here is a real conversion
        bool isString;
    };
    // Reals are cut toward zero, so -2.75 gives -2 and not -3. 10000000000 is above INT_MAX
    // (2147483647) and gives the int default, yet fits a float; 1e300 is above FLT_MAX and fits
    // neither. Any non-zero number is true, and the text "12" is not parsed as a number.
    const Case cases[] = {
        {"int", 7, 7.f, true, false},
        {"neg", -3, -3.f, true, false},
        {"wide", kDefInt, 1e10f, true, false},
        {"real", 2, 2.75f, true, false},
        {"negreal", -2, -2.75f, true, false},
        {"huge", kDefInt, kDefFloat, true, false},
        {"yes", 1, 1.f, true, false},
        {"no", 0, 0.f, false, false},
        {"zero", 0, 0.f, false, false},
        {"text", kDefInt, kDefFloat, true, true},
        {"nul", kDefInt, kDefFloat, true, false},
        {"list", kDefInt, kDefFloat, true, false},
        {"obj", kDefInt, kDefFloat, true, false},
    };
    UserDefault* store = UserDefault::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getIntegerForKey(c.key, kDefInt), c.asInt);
        EXPECT_EQ(store->getFloatForKey(c.key, kDefFloat), c.asFloat);
        EXPECT_EQ(store->getBoolForKey(c.key, true), c.asBool);
        EXPECT_EQ(store->getStringForKey(c.key, "def"), c.isString ? "12" : "def");
    }
    // The value that was out of range for int and float is still held in full and reads exactly as
    // a double.
    EXPECT_EQ(store->getDoubleForKey("huge", 1.0), 1e300);

    // Values the store cannot read are still kept when it rewrites the file.
    store->setIntegerForKey("new", 1);
    ASSERT_TRUE(store->flush());
    nlohmann::json parsed = nlohmann::json::parse(readFile(file()), nullptr, false);
    EXPECT_EQ(parsed["list"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(parsed["obj"]["a"], 1);
}

TEST_F(StoreTest, SetMarksDirtyAndFlushCommitsWithBackup) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_FALSE(store->isDirty());
    // Flushing a clean store counts as success even though it creates no file.
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(exists(file())) << "nothing set, nothing written";

    store->setIntegerForKey("limitLevel", 2);
    EXPECT_TRUE(store->isDirty());
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(store->isDirty());
    // The bytes of the first save are kept to compare with the backup after the second one.
    std::string first = readFile(file());

    store->setIntegerForKey("limitLevel", 2);
    EXPECT_FALSE(store->isDirty()) << "same value, same type";
    // The type is part of the stored value: 2 and 2.0 are different text in the file, so the
    // change has to be saved.
    store->setFloatForKey("limitLevel", 2.f);
    EXPECT_TRUE(store->isDirty()) << "same value, other type";
    // The float 2.f is overwritten before any flush and never reaches the disk. The backup must
    // therefore match the file holding the integer 2, the last one committed.
    store->setIntegerForKey("limitLevel", 3);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(readFile(backup()), first);
    // A finished save leaves no temporary file beside the settings.
    EXPECT_FALSE(exists(file() + ".tmp"));

    // Deleting a key that is not there changes nothing, so no save becomes due.
    store->deleteValueForKey("absent");
    EXPECT_FALSE(store->isDirty());
    store->deleteValueForKey("limitLevel");
    EXPECT_TRUE(store->isDirty());
    // There is no flush() call between this and reopen(), so the delete and this value survive
    // only if closing the store saves them.
    store->setStringForKey("unflushed", "kept");
    store = reopen();
    EXPECT_FALSE(store->hasKey("limitLevel"));
    EXPECT_EQ(store->getStringForKey("unflushed"), "kept") << "destroyInstance flushes";
}

// The content is a std::string and not a C string, because one sample contains zero bytes.
struct BadFile {
    const char* name;
    std::string bytes;
};

// The binary sample passes its length of 7 explicitly, since it starts with a zero byte and would
// otherwise be cut to nothing. The last four rows are valid JSON but not objects, and count as
// unreadable all the same.
const BadFile kBadFiles[] = {
    {"empty", ""},
    {"truncated", R"({"limitLevel": 4, "property": 12.)"},
    {"binary", std::string("\x00\x9f\xff\x13{\x00\x01", 7) + std::string(64, '\xee')},
    {"array", "[1, 2, 3]"},
    {"string", "\"limitLevel\""},
    {"number", "42"},
    {"null", "null"},
};

enum class Backup { Good, Bad, Missing };

TEST_F(StoreTest, UnreadableFileIsKeptAsideAndTheBackupTried) {
    for (const BadFile& bad : kBadFiles) {
        for (Backup backupKind : {Backup::Good, Backup::Bad, Backup::Missing}) {
            SCOPED_TRACE(std::string(bad.name) + " backup " + std::to_string(static_cast<int>(backupKind)));
            // Closing the store can write to the folder, so it has to happen before the folder is
            // cleared for the next round.
            UserDefault::destroyInstance();
            std::filesystem::remove_all(mDir);
            std::filesystem::create_directories(mDir);
            writeFile(file(), bad.bytes);
            if (backupKind == Backup::Good) writeFile(backup(), R"({"limitLevel": 5})");
            if (backupKind == Backup::Bad) writeFile(backup(), bad.bytes);

            // Recovery happens while the store opens, so the capture must already be running.
            LogCapture log;
            UserDefault* store = UserDefault::getInstance();
            // One line is logged per recovery, even when both the file and its backup are
            // unreadable.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(readFile(file() + ".corrupt-1"), bad.bytes);
            EXPECT_FALSE(exists(file()));
            if (backupKind == Backup::Good) {
                // The default 1 differs from the 5 in the backup, so the result shows which of the
                // two was used.
                EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 5);
                EXPECT_EQ(log.count("restored from"), 1u) << log.lines()[0];
                // The file comes back from the backup at the next flush, and reads cleanly.
                EXPECT_TRUE(store->flush());
                // Drops the restore message, so that the later check sees only what the second
                // opening logs.
                log.clear();
                store = reopen();
                EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 5);
                EXPECT_TRUE(log.lines().empty());
            } else {
                EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 1);
                EXPECT_EQ(log.count("starting from defaults"), 1u) << log.lines()[0];
                if (backupKind == Backup::Bad) {
                    // An unreadable backup is set aside under its own name, with numbering that
                    // starts at 1 independently of the main file's.
                    EXPECT_EQ(readFile(backup() + ".corrupt-1"), bad.bytes);
                }
            }
        }
    }
}

TEST_F(StoreTest, SetAsideNeverReplacesAnEarlierOne) {
    std::filesystem::create_directories(mDir);
    writeFile(file() + ".corrupt-1", "first");
    writeFile(file() + ".corrupt-2", "second");
    // Suffixes 1 and 2 are taken, so this content must move to the next free one, 3.
    writeFile(file(), "third");
    LogCapture log;
    UserDefault::getInstance();
    EXPECT_EQ(readFile(file() + ".corrupt-1"), "first");
    EXPECT_EQ(readFile(file() + ".corrupt-2"), "second");
    EXPECT_EQ(readFile(file() + ".corrupt-3"), "third");
    EXPECT_EQ(log.count("corrupt-3"), 1u);
}

TEST_F(StoreTest, MissingFileWithBackupIsRestored) {
    std::filesystem::create_directories(mDir);
    // Only the backup exists here, so there is nothing to set aside and the restore is the single
    // line logged.
    writeFile(backup(), R"({"property": 30.5})");
    LogCapture log;
    EXPECT_EQ(UserDefault::getInstance()->getFloatForKey("property"), 30.5f);
    EXPECT_EQ(log.count("restored from"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(StoreTest, UnwritableFolderLogsOnceAndKeepsValuesInMemory) {
    // The folder's path is taken by a plain file, which even root cannot write through.
    writeFile(mRoot + "/blocked", "x");
    LogCapture log;
    // The parent of "data" is a plain file, so the folder can neither be created nor written to.
    UserDefault::setDataDirectory(mRoot + "/blocked/data");
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(log.lines().size(), 1u);
    store->setIntegerForKey("limitLevel", 3);
    EXPECT_FALSE(store->flush());
    // The second failure still returns false but adds no line, which keeps repeated saves from
    // filling the log.
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log.lines().size(), 2u) << "one line for the failed open, one for the failed saves";
    // A failed save leaves the store dirty, so the values still count as unsaved.
    EXPECT_TRUE(store->isDirty());
    EXPECT_EQ(store->getIntegerForKey("limitLevel"), 3);
}

TEST_F(StoreTest, FolderFollowsOverrideThenEnvironment) {
    // The fields stand in order of precedence, and an empty string counts as not set.
    struct Case {
        const char* override;
        const char* dataDir;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // A trailing slash is dropped, so "/env/" becomes "/env". A relative XDG_DATA_HOME is passed
    // over in favour of HOME. The "snackbar" subfolder is added for XDG_DATA_HOME and HOME, but
    // not for the override or SNACKBAR_DATA_DIR, which name the folder itself.
    const Case cases[] = {
        {"/o", "/env", "/xdg", "/home/u", "/o"},
        {"", "/env/", "/xdg", "/home/u", "/env"},
        {"", "", "/xdg", "/home/u", "/xdg/snackbar"},
        {"", "", "relative", "/home/u", "/home/u/.local/share/snackbar"},
        {"", "", "", "/home/u/", "/home/u/.local/share/snackbar"},
    };
    // The store is closed first because setDataDirectory() acts on an open one, and these rows
    // should only be resolved.
    UserDefault::destroyInstance();
    for (const Case& c : cases) {
        UserDefault::setDataDirectory(c.override);
        ::setenv("SNACKBAR_DATA_DIR", c.dataDir, 1);
        ::setenv("XDG_DATA_HOME", c.xdg, 1);
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(UserDefault::resolveDataDirectory(), c.expected);
    }

    // End to end: the environment names a folder that does not exist yet.
    UserDefault::setDataDirectory("");
    // Several levels are missing on purpose, so creating just the last folder would not be enough.
    std::string fromEnv = mRoot + "/env/nested/dir";
    ::setenv("SNACKBAR_DATA_DIR", fromEnv.c_str(), 1);
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), fromEnv + "/settings.json");
    store->setIntegerForKey("where", 1);
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(exists(fromEnv + "/settings.json"));
}

TEST_F(StoreTest, SetDataDirectoryReopensAnOpenStore) {
    std::string other = mRoot + "/other";
    UserDefault::getInstance()->setIntegerForKey("here", 1);
    UserDefault::setDataDirectory(other);
    // The pointer is fetched again after the switch, as one obtained earlier may belong to the
    // store that was closed.
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getDataDirectory(), other);
    EXPECT_FALSE(store->hasKey("here"));
    EXPECT_TRUE(exists(file())) << "the old folder was flushed on leaving";
    UserDefault::setDataDirectory(mDir);
    // Returning to the first folder loads "here" from its file, which shows that folders keep
    // separate values.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("here"), 1);
}

} // namespace
