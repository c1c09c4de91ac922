// Property-list values of every type, the lenient typed getters, and rejection of bad documents.
#include "engine/assets/Plist.h"
#include "engine/assets/Base64.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {
// Joined to the macro at compile time, so SNACKBAR_FIXTURE_DIR has to be a string literal.
const std::string kDir = SNACKBAR_FIXTURE_DIR "/plist/";
}

// Reads one fixture and checks each type through the getters or the value itself. The literals
// below mirror types.plist, so the two have to change together.
TEST(Plist, ReadsEveryValueType) {
    PlistValue root = Plist::parseFile(kDir + "types.plist");
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root.getString("name"), "Fish & chips");
    EXPECT_EQ(root.getString("blank"), " ");
    EXPECT_EQ(root.getString("empty", "x"), "");
    EXPECT_EQ(root.getInt("count"), -42);
    // The getters convert between types, so the stored type is checked separately.
    EXPECT_EQ(root.find("count")->type(), PlistValue::Type::Integer);
    EXPECT_DOUBLE_EQ(root.find("ratio")->asReal(), 2.5);
    EXPECT_TRUE(root.getBool("on"));
    // The default is true, so false can only have come from the document.
    EXPECT_FALSE(root.getBool("off", true));
    EXPECT_EQ(root.find("when")->type(), PlistValue::Type::Date);
    // A date keeps its own type, but its text can be read as a string.
    EXPECT_EQ(root.getString("when"), "2024-05-01T12:00:00Z");
    const std::vector<uint8_t>& blob = root.find("blob")->asData();
    // The data arrives as decoded bytes, not as the Base64 text of the document.
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "Hello");

    const PlistValue& list = root.getArray("list");
    // An assertion rather than an expectation, because the lines below index the list without
    // further checks.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.items()[0].asInteger(), 1);
    EXPECT_EQ(list.items()[1].asString(), "two");
    EXPECT_FLOAT_EQ(list.items()[2].getFloat("three"), 3.f);
    EXPECT_TRUE(list.items()[3].isArray());
    EXPECT_EQ(root.getDict("nested").getString("inner"), "deep");

    // Document order is kept.
    ASSERT_GE(root.entries().size(), 2u);
    EXPECT_EQ(root.entries()[0].key, "name");
    EXPECT_EQ(root.entries()[1].key, "blank");
}

TEST(Plist, NumericGettersAcceptRealIntegerAndNumericText) {
    PlistValue root = Plist::parseFile(kDir + "types.plist");
    EXPECT_FLOAT_EQ(root.getFloat("ratio"), 2.5f);
    EXPECT_FLOAT_EQ(root.getFloat("count"), -42.f);
    EXPECT_FLOAT_EQ(root.getFloat("numericText"), 7.25f);
    // Whole numbers come from fractional values too: the text 7.25 gives 7 and the real 2.5 gives
    // 2.
    EXPECT_EQ(root.getInt("numericText"), 7);
    EXPECT_EQ(root.getInt("ratio"), 2);
    // Wrong type or missing key: the default.
    EXPECT_FLOAT_EQ(root.getFloat("name", -1.f), -1.f);
    EXPECT_FLOAT_EQ(root.getFloat("missing", 9.f), 9.f);
    // The leniency goes one way: text that holds a number can be read as a number, but an integer
    // is not turned into text.
    EXPECT_EQ(root.getString("count", "d"), "d");
    // A container of the wrong kind gives a null value, never a converted one: an array is not a
    // dictionary, nor the reverse.
    EXPECT_TRUE(root.getDict("list").isNull());
    EXPECT_TRUE(root.getArray("nested").isNull());
    // A scalar asked for members behaves as an empty dictionary.
    EXPECT_EQ(root.getDict("missing").getInt("anything", 5), 5);
}

TEST(Plist, BadDocumentsGiveNullAndOneLogLine) {
    struct Case {
        const char* what;
        const char* xml;
    } cases[] = {
        {"unclosed tag", "<plist><dict><key>a</key><string>x</dict></plist>"},
        {"not XML", "frames = {}"},
        {"empty plist", "<plist version=\"1.0\"></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"two keys in a row", "<plist><dict><key>a</key><key>b</key><true/></dict></plist>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>"},
        {"bad integer", "<plist><dict><key>a</key><integer>12abc</integer></dict></plist>"},
        {"bad real", "<plist><dict><key>a</key><real></real></dict></plist>"},
        {"bad base64", "<plist><dict><key>a</key><data>@@@@</data></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><number>1</number></dict></plist>"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each document, so the count of one line belongs to this case alone.
        LogCapture log;
        PlistValue v = Plist::parse(std::string_view(c.xml), "case");
        // One bad entry rejects the whole document; no partly filled dictionary comes back.
        EXPECT_TRUE(v.isNull()) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
    }
    LogCapture log;
    EXPECT_TRUE(Plist::parseFile(kDir + "does_not_exist.plist").isNull());
    // A file that cannot be found is reported like a bad document, with its name in the log so
    // that it can be traced.
    EXPECT_EQ(log.count("does_not_exist.plist"), 1u);
}

TEST(Plist, HostileNestingIsRefusedNotRecursedInto) {
    // Every array is closed again, so the document is well formed and only its depth can be the
    // reason for the refusal. A parser that called itself once per level could run out of stack on
    // such input.
    std::string xml = "<plist>";
    for (int i = 0; i < 5000; ++i)
        xml += "<array>";
    for (int i = 0; i < 5000; ++i)
        xml += "</array>";
    xml += "</plist>";
    LogCapture log;
    EXPECT_TRUE(Plist::parse(std::string_view(xml)).isNull());
    EXPECT_EQ(log.lines().size(), 1u);
}

// Padding may be left out and white space is skipped. Rejected are a lone character, whose 6 bits
// do not fill a byte, data that follows the padding, and characters outside the alphabet.
TEST(Base64, DecodesWithOrWithoutPaddingAndRejectsGarbage) {
    struct Case {
        const char* text;
        const char* expected; // null: rejected
    } cases[] = {
        {"", ""},           {"TQ==", "M"},  {"TQ", "M"},         {"TWE=", "Ma"},    {"TWFu", "Man"},
        {"TW Fu\n", "Man"}, {"T", nullptr}, {"TQ==TQ", nullptr}, {"TW*u", nullptr},
    };
    for (const Case& c : cases) {
        auto bytes = Base64::decode(c.text);
        if (!c.expected) {
            EXPECT_FALSE(bytes.has_value()) << c.text;
            continue;
        }
        // Stops the test before the next line reads from an optional that holds nothing.
        ASSERT_TRUE(bytes.has_value()) << c.text;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.expected) << c.text;
    }
}
