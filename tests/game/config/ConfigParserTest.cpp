// The layout file reader: each line rule, the lost last line, includes and their directories,
// typed lookups with remembered references, cycles that must end, setters and the shared cursor.
#include "config/ConfigParser.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using mine::ConfigParser;

namespace {

// Files served from memory; remembers every name asked for, in order.
struct MemoryFiles {
    // Keyed by the path as the parser asks for it after resolving includes, so an include resolved
    // against the wrong directory finds nothing here.
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;

    // The returned function keeps a pointer to this object, so the object must outlive any parser
    // that may still read through it. A name not in the map gives false and leaves the bytes
    // alone.
    ConfigParser::Reader reader() {
        return [this](const std::string& path, std::string& bytes) {
            // Recorded before the lookup, so requests for missing files show up in the list too.
            asked.push_back(path);
            auto it = files.find(path);
            if (it == files.end()) return false;
            bytes = it->second;
            return true;
        };
    }
};

// The whole text is read inside the constructor, while the local files still exist. The parser
// that is returned holds entries but can no longer reach those files.
ConfigParser parserOf(const std::string& text) {
    MemoryFiles memory;
    memory.files["layout.ini"] = text;
    ConfigParser parser("layout.ini", memory.reader());
    parser.setReader({}); // the memory files end here
    return parser;
}

// An absent key becomes nullopt, so one comparison checks both presence and value. Text lookups do
// not follow references, so this shows what is stored under the key itself.
std::optional<std::string> textOf(const ConfigParser& parser, const std::string& key) {
    std::string value;
    if (!parser.parse(key, value)) return std::nullopt;
    return value;
}

} // namespace

TEST(ConfigParser, LineRules) {
    struct Case {
        const char* name;
        std::string line; // with its own line end
        std::string key;
        // Nullopt means that the line adds no entry; the size check below depends on this as well.
        std::optional<std::string> value;
    };
    // Taken together, the rows say that a key starts in the first column and ends at a blank or
    // equals sign. The value starts at the first character after the equals sign that is neither
    // blank nor another equals sign, and runs to a tab, carriage return, equals sign or line end.
    // So "k == =  5" gives 5, "k = 10=20" gives 10, and spaces inside or after a value belong to
    // it.
    const std::vector<Case> cases = {
        {"no blanks", "k=5\n", "k", "5"},
        {"many blanks", "k      =      5\n", "k", "5"},
        {"tabs", "k\t=\t5\n", "k", "5"},
        {"carriage return", "k = 5\r\n", "k", "5"},
        {"trailing blanks kept", "k = 5  \n", "k", "5  "},
        {"inner blanks kept", "k = a b\n", "k", "a b"},
        {"no trailing comments", "k = 5 # five\n", "k", "5 # five"},
        {"tab ends value", "k = 5\tfive\n", "k", "5"},
        {"carriage return ends value", "k = 5\r6\n", "k", "5"},
        {"second equals ends value", "k = 10=20\n", "k", "10"},
        {"run of equals skipped", "k == =  5\n", "k", "5"},
        {"words before equals skipped", "k other word = 5\n", "k", "5"},
        {"hash inside key", "k#1 = 5\n", "k#1", "5"},
        {"indented by space", "  k = 5\n", "k", std::nullopt},
        {"indented by tab", "\tk = 5\n", "k", std::nullopt},
        {"comment", "#k = 5\n", "k", std::nullopt},
        {"starts with equals", "= 5\n", "", std::nullopt},
        {"starts with equals then key", "=k = 5\n", "=k", std::nullopt},
        {"no equals", "k 5\n", "k", std::nullopt},
        {"key alone", "k\n", "k", std::nullopt},
        {"only blanks and equals after", "k = = \t=\n", "k", std::nullopt},
        {"nothing after equals", "k =\n", "k", std::nullopt},
        {"carriage return after equals", "k =\r\n", "k", std::nullopt},
        {"empty line", "\n", "", std::nullopt},
        {"blank line", " \t \n", "", std::nullopt},
        {"indented comment", "   # k = 5\n", "k", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case stands between two good lines, so a rule that takes too much or too little of
        // the text shows up as a lost neighbour.
        ConfigParser parser = parserOf("before = 1\n" + c.line + "after = 2\n");
        EXPECT_EQ(textOf(parser, c.key), c.value);
        EXPECT_TRUE(parser.parse("before"));
        EXPECT_TRUE(parser.parse("after")) << "the line after must still be read";
        // The two neighbours make 2 entries; an accepted line adds the third.
        EXPECT_EQ(parser.getSize(), c.value ? 3 : 2);

        ConfigParser single;
        // A single line is passed without its line feed, hence the cut of one character: "k =
        // 5\r\n" goes in as "k = 5\r". The return value must agree with what the same line does
        // inside a file.
        EXPECT_EQ(single.add_line(c.line.substr(0, c.line.size() - 1)), c.value.has_value());
    }
}

TEST(ConfigParser, TextAfterTheLastLineFeedIsLost) {
    struct Case {
        std::string text;
        int size;
    };
    // A carriage return does not close a line: "b = 2\r" at the end of the text is lost just like
    // "b = 2".
    const std::vector<Case> cases = {
        {"a = 1\nb = 2", 1}, {"a = 1\nb = 2\r", 1}, {"b = 2", 0}, {"", 0}, {"a = 1\nb = 2\n", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigParser parser = parserOf(c.text);
        EXPECT_EQ(parser.getSize(), c.size);
        // The row with two entries is the one where the line of b is closed by a line feed, so the
        // expected size also tells whether b was read.
        EXPECT_EQ(parser.parse("b"), c.size == 2);
    }
}

// An include takes effect at the place where its line stands. Here k goes 1, 2 and then 4 from
// more.ini, while j goes 1, 4 and then 3, because its last line follows the include.
TEST(ConfigParser, LastValueReadWinsAcrossIncludes) {
    MemoryFiles memory;
    memory.files["layout.ini"] = "k = 1\nj = 1\nk = 2\n@include = more.ini\nj = 3\n";
    memory.files["more.ini"] = "k = 4\nj = 4\n";
    ConfigParser parser("layout.ini", memory.reader());
    EXPECT_EQ(textOf(parser, "k"), "4");
    EXPECT_EQ(textOf(parser, "j"), "3");
    EXPECT_EQ(parser.getSize(), 2);
    EXPECT_FALSE(parser.parse("@include")) << "an include is not an entry";
}

TEST(ConfigParser, InitMergesAndMissingFilesAddNothing) {
    MemoryFiles memory;
    memory.files["one.ini"] = "a = 1\nb = 1\n";
    memory.files["two.ini"] = "b = 2\nc = 2\n";
    // The reader is handed over although the path is empty, so that an unwanted request would be
    // recorded.
    ConfigParser parser(std::string(), memory.reader());
    EXPECT_TRUE(memory.asked.empty()) << "an empty path reads nothing";

    EXPECT_TRUE(parser.init("one.ini"));
    // True here does not mean that a file was read: a missing one gives true as well, and still
    // replaces the path.
    EXPECT_TRUE(parser.init("missing.ini"));
    EXPECT_EQ(parser.path(), "missing.ini");
    EXPECT_TRUE(parser.init("two.ini"));
    // The keys are a, b and c. The second file overwrites b, and a survives from the first, so
    // init adds to the entries without clearing them.
    EXPECT_EQ(parser.getSize(), 3);
    EXPECT_EQ(textOf(parser, "a"), "1");
    EXPECT_EQ(textOf(parser, "b"), "2");
}

TEST(ConfigParser, DamagedFilesAreNamedInTheLog) {
    // In the last row the count of 2 covers the line of stray bytes and "not a line"; the comment
    // and the indented line are left out of it.
    const struct {
        const char* text; // null: the file cannot be read
        const char* logged;
    } cases[] = {{nullptr, "layout: cannot read more.ini, included from layout.ini"},
                 {"a = 1\nb = 2", "layout: more.ini ends without a line feed; its last line is not read"},
                 {"a = 1\n\x9c\xff;\nnot a line\n# fine\n  fine too\n",
                  "layout: more.ini has 2 lines that are not key = value; skipped"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        MemoryFiles memory;
        memory.files["layout.ini"] = "k = 1\n@include = more.ini\n";
        // A null text leaves the name out of the map, so the reader answers false for it.
        if (c.text) memory.files["more.ini"] = c.text;
        // The capture has to exist before the parser, because the constructor does the reading and
        // the logging.
        eng::LogCapture log;
        ConfigParser parser("layout.ini", memory.reader());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines().front(), c.logged);
        // Trouble in an included file does not cost the entries of the file that includes it.
        EXPECT_EQ(textOf(parser, "k"), "1");
    }
    eng::LogCapture log;
    parserOf("# a comment\n\n  indented\na = 1\n");
    EXPECT_TRUE(log.lines().empty()) << "what the rules skip is not damage";
}

// With data/layout.ini on top, sub/a.ini becomes data/sub/a.ini, and the c.ini named there becomes
// data/sub/c.ini. The b.ini that follows is again taken from data/, so the base directory must be
// restored after an include returns.
TEST(ConfigParser, IncludesResolveAgainstTheIncludingFile) {
    struct Case {
        std::string top;
        std::string dir; // the top file's directory, as the includes must be resolved
    };
    for (const Case& c : std::vector<Case>{{"layout.ini", ""}, {"data/layout.ini", "data/"}}) {
        SCOPED_TRACE(c.top);
        MemoryFiles memory;
        memory.files[c.top] = "@include = sub/a.ini\n@include = b.ini\n";
        memory.files[c.dir + "sub/a.ini"] = "a = 1\n@include = c.ini\n";
        memory.files[c.dir + "sub/c.ini"] = "c = 1\n";
        memory.files[c.dir + "b.ini"] = "b = 1\n";
        ConfigParser parser(c.top, memory.reader());
        // Includes are read depth first: c.ini, named inside a.ini, is asked for before b.ini.
        std::vector<std::string> expected = {c.top, c.dir + "sub/a.ini", c.dir + "sub/c.ini",
                                             c.dir + "b.ini"};
        EXPECT_EQ(memory.asked, expected);
        EXPECT_EQ(parser.getSize(), 3);
        // Reading nested files must not leave their names behind as the path.
        EXPECT_EQ(parser.path(), c.top);
    }
}

TEST(ConfigParser, ReadsRealFilesWithIncludesInSubDirectories) {
    // No reader is passed, so this goes through the parser's own file access.
    ConfigParser parser(SNACKBAR_FIXTURE_DIR "/config/layout.ini");
    EXPECT_EQ(textOf(parser, "top"), "1");
    EXPECT_EQ(textOf(parser, "extra"), "2");
    EXPECT_EQ(textOf(parser, "deeper"), "3");
    EXPECT_EQ(textOf(parser, "after"), "4") << "resolved against the top file, not the last include";
    EXPECT_EQ(textOf(parser, "shared"), "after");
    EXPECT_FALSE(parser.parse("last"));
    // The five are top, extra, deeper, after and shared, so no further entry slipped in.
    EXPECT_EQ(parser.getSize(), 5);

    // A path that names a directory must end up like an unreadable file, with no entries.
    ConfigParser directory(SNACKBAR_FIXTURE_DIR "/config");
    EXPECT_EQ(directory.getSize(), 0);
}

TEST(ConfigParser, TypedConversions) {
    struct Case {
        std::string text;
        int32_t asInt;
        int16_t asShort;
        float asFloat;
        bool asBool;
    };
    // The four types can disagree on one text. "0x10" stops at the x as an integer and gives 0,
    // but as a float it is hexadecimal 16. 70000 does not fit 16 bits and wraps to 70000 - 65536 =
    // 4464. The bool follows the integer reading, so "0.5" is false and "1.5" is true.
    const std::vector<Case> cases = {
        {"7", 7, 7, 7.f, true},
        {"-12", -12, -12, -12.f, true},
        {"+5", 5, 5, 5.f, true},
        {"  42abc", 42, 42, 42.f, true},
        {"5 # five", 5, 5, 5.f, true},
        {"0", 0, 0, 0.f, false},
        {"abc", 0, 0, 0.f, false},
        {"true", 0, 0, 0.f, false},
        {"1.5", 1, 1, 1.5f, true},
        {"0.5", 0, 0, 0.5f, false},
        {"1e3", 1, 1, 1000.f, true},
        {"0x10", 0, 0, 16.f, false},
        {"70000", 70000, 4464, 70000.f, true},
        {"-", 0, 0, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigParser parser;
        parser.set("k", c.text);
        // The start values differ from the expected results, so a lookup that returns true without
        // writing is caught; the bool starts as the opposite for the same reason.
        int32_t asInt = -1;
        int16_t asShort = -1;
        float asFloat = -1.f;
        bool asBool = !c.asBool;
        // The result tells that the key exists, not that its text is a number: "abc" gives true
        // and the value 0.
        EXPECT_TRUE(parser.parse("k", asInt));
        EXPECT_TRUE(parser.parse("k", asShort));
        EXPECT_TRUE(parser.parse("k", asFloat));
        EXPECT_TRUE(parser.parse("k", asBool));
        EXPECT_EQ(asInt, c.asInt);
        EXPECT_EQ(asShort, c.asShort);
        EXPECT_FLOAT_EQ(asFloat, c.asFloat);
        EXPECT_EQ(asBool, c.asBool);
    }
}

TEST(ConfigParser, ConversionsMatchTheCLibrary) {
    const std::vector<std::string> texts = {"123456789",
                                            "-123456789",
                                            "1234567890",
                                            "99999999999",
                                            "-2147483649",
                                            "99999999999999999999",
                                            "0000000000012",
                                            "  -7",
                                            "\v8",
                                            "+3.5",
                                            "--5",
                                            "-",
                                            ".",
                                            ".5",
                                            "-.5",
                                            "1e",
                                            "1e+",
                                            "1.5e-3x",
                                            "1e999",
                                            "-1e999",
                                            "1e-999",
                                            "3.5e38",
                                            "0.1000000000000000055511151231257827",
                                            "-0x1A",
                                            "0X10",
                                            "0x1p4",
                                            "inf",
                                            "-nan",
                                            "12,5",
                                            "\xC3\xA9"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ConfigParser parser;
        // The setter stores the text as it is. Read from a file line, "  -7" would lose its
        // leading blanks before the conversion saw them.
        parser.set("k", text);
        int32_t asInt = 0;
        float asFloat = 0.f;
        ASSERT_TRUE(parser.parse("k", asInt));
        ASSERT_TRUE(parser.parse("k", asFloat));
        EXPECT_EQ(asInt, std::atoi(text.c_str()));
        // Read as double and then narrowed, so the parser must round in the same two steps;
        // reading straight into a float can differ in the last bit for some texts.
        float expected = static_cast<float>(std::strtod(text.c_str(), nullptr));
        // NaN is not equal to itself, so it needs its own check. The other values are compared
        // exactly, without a tolerance.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(asFloat));
        else
            EXPECT_EQ(asFloat, expected);
    }
}

// Callers can put a default into the variable before the lookup and ignore the result. The lookups
// ask for "K" while the file holds "k", which also pins down that keys are case sensitive.
TEST(ConfigParser, AbsentKeysLeaveTheResultAlone) {
    ConfigParser parser = parserOf("k = 5\n");
    std::string text = "keep";
    int32_t asInt = 9;
    int16_t asShort = 9;
    float asFloat = 9.f;
    bool asBool = true;
    EXPECT_FALSE(parser.parse("K"));
    EXPECT_FALSE(parser.parse("K", text));
    EXPECT_FALSE(parser.parse("K", asInt));
    EXPECT_FALSE(parser.parse("K", asShort));
    EXPECT_FALSE(parser.parse("K", asFloat));
    EXPECT_FALSE(parser.parse("K", asBool));
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(asInt, 9);
    EXPECT_EQ(asShort, 9);
    EXPECT_EQ(asFloat, 9.f);
    EXPECT_TRUE(asBool);
}

TEST(ConfigParser, TypedLookupsFollowAndRememberReferences) {
    // Each typed lookup, returning what it read as text so the cases share one table.
    const std::vector<std::pair<const char*, std::function<std::string(ConfigParser&, const char*)>>>
        lookups = {
            {"int",
             [](ConfigParser& p, const char* k) {
                 int32_t v = -1;
                 return p.parse(k, v) ? std::to_string(v) : "-";
             }},
            {"short",
             [](ConfigParser& p, const char* k) {
                 int16_t v = -1;
                 return p.parse(k, v) ? std::to_string(v) : "-";
             }},
            {"float",
             [](ConfigParser& p, const char* k) {
                 float v = -1;
                 return p.parse(k, v) ? std::to_string(v) : "-";
             }},
            {"bool",
             [](ConfigParser& p, const char* k) {
                 bool v = false;
                 return p.parse(k, v) ? std::to_string(v) : "-";
             }},
        };
    for (const auto& [type, lookup] : lookups) {
        SCOPED_TRACE(type);
        // Built anew for each type, because a typed lookup rewrites the entries it passes through.
        // The chain is first, second, third, 7.
        ConfigParser parser = parserOf("first = second\nsecond = third\nthird = 7\nself = self\n");
        // Has to come before the typed lookup, which replaces this text.
        EXPECT_EQ(textOf(parser, "first"), "second") << "a text lookup does not follow";
        // Supplies the expected text in the format of the type under test: "7" for the integers,
        // "7.000000" for float and "1" for bool.
        ConfigParser direct = parserOf("k = 7\n");
        EXPECT_EQ(lookup(parser, "first"), lookup(direct, "k"));
        // One lookup of first stores the end value in the keys on the way too, so second now holds
        // 7 without having been asked for.
        EXPECT_EQ(textOf(parser, "first"), "7");
        EXPECT_EQ(textOf(parser, "second"), "7");
        EXPECT_EQ(textOf(parser, "third"), "7");

        // Remembered: a later change of the end of the chain does not reach the resolved keys.
        parser.set("third", "8");
        // Still 7, not 8. For bool both would read as 1, so it is the numeric types that prove the
        // point here.
        EXPECT_EQ(lookup(parser, "first"), lookup(direct, "k"));

        ConfigParser zero = parserOf("k = 0\n");
        // Unlike a longer cycle, a key naming itself is no failure: the word "self" is converted
        // and gives 0.
        EXPECT_EQ(lookup(parser, "self"), lookup(zero, "k")) << "a key naming itself converts its own name";
        EXPECT_EQ(textOf(parser, "self"), "self");
    }
}

TEST(ConfigParser, ReferenceCyclesEndWithOneLogLine) {
    struct Case {
        std::string text;
        std::string key;
    };
    // In the last row the start key lies outside the loop: a leads into b, c, d and back to b. A
    // check that merely watches for the start key would never end there.
    const std::vector<Case> cases = {
        {"a = b\nb = a\n", "a"},
        {"a = b\nb = a\n", "b"},
        {"a = b\nb = c\nc = d\nd = b\n", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + c.key);
        ConfigParser parser = parserOf(c.text);
        eng::LogCapture log;
        int32_t asInt = 9;
        EXPECT_FALSE(parser.parse(c.key, asInt));
        EXPECT_EQ(asInt, 9);
        // One line for each failed lookup, not for each step round the loop; the float and bool
        // lookups below bring the total to 3.
        EXPECT_EQ(log.lines().size(), 1u);
        float asFloat = 9.f;
        EXPECT_FALSE(parser.parse(c.key, asFloat));
        // Starts as true so that a false written by the failed lookup would show.
        bool asBool = true;
        EXPECT_FALSE(parser.parse(c.key, asBool));
        EXPECT_TRUE(asBool);
        EXPECT_EQ(log.lines().size(), 3u);
        EXPECT_EQ(textOf(parser, "a"), "b") << "a failed lookup changes nothing";
    }
}

TEST(ConfigParser, IncludeCyclesEndWithOneLogLine) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        std::vector<std::string> keys; // all must be read
    };
    // The key y stands after the include line, so a refused include must not stop the rest of the
    // file. In the second row ./a.ini resolves to the directory of cfg/a.ini and must be
    // recognised as the same file despite the different spelling.
    const std::vector<Case> cases = {
        {"self", {{"a.ini", "x = 1\n@include = a.ini\ny = 2\n"}}, {"x", "y"}},
        {"self by another name", {{"cfg/a.ini", "x = 1\n@include = ./a.ini\ny = 2\n"}}, {"x", "y"}},
        {"through another file",
         {{"a.ini", "x = 1\n@include = b.ini\ny = 2\n"}, {"b.ini", "z = 1\n@include = a.ini\nw = 2\n"}},
         {"x", "y", "z", "w"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFiles memory;
        memory.files = c.files;
        eng::LogCapture log;
        // The map is sorted, so its first name is taken as the top file. A new row needs a top
        // file that sorts before its includes.
        const std::string top = c.files.begin()->first;
        ConfigParser parser(top, memory.reader());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(memory.asked.size(), c.files.size()) << "no file is read twice";
        for (const std::string& key : c.keys)
            EXPECT_TRUE(parser.parse(key)) << key;
        EXPECT_EQ(parser.path(), top);
    }
}

// The paths grow as deep.ini, sub/deep.ini, sub/sub/deep.ini and so on. None repeats, so cycle
// detection cannot stop this; a limit on depth has to.
TEST(ConfigParser, EndlesslyNestedIncludesStopAtADepthBound) {
    // Every name is a new file that includes one a level further down.
    std::vector<std::string> asked;
    ConfigParser::Reader reader = [&asked](const std::string& path, std::string& bytes) {
        asked.push_back(path);
        // The key is numbered by the count of reads, so each read adds exactly one new entry and
        // the final size can be compared with the number of reads.
        bytes = "depth" + std::to_string(asked.size()) + " = 1\n@include = sub/deep.ini\n";
        return true;
    };
    eng::LogCapture log;
    ConfigParser parser("deep.ini", reader);
    EXPECT_EQ(log.lines().size(), 1u);
    // The range leaves the exact limit open: at least 4 levels must work, and more than 32 reads
    // count as not stopping.
    EXPECT_GE(asked.size(), 4u);
    EXPECT_LE(asked.size(), 32u);
    EXPECT_EQ(parser.getSize(), static_cast<int>(asked.size()));
    EXPECT_EQ(parser.path(), "deep.ini");
}

TEST(ConfigParser, Setters) {
    struct Case {
        const char* name;
        std::function<void(ConfigParser&)> apply;
        std::optional<std::string> value; // of "k"
        int size;
    };
    // A string literal converts to bool more readily than to std::string, so the text rows also
    // prove that literals reach a text setter; otherwise "abc" would be stored as "1". An empty
    // key or an empty text stores nothing, and floats are written with six decimals.
    const std::vector<Case> cases = {
        {"text", [](ConfigParser& p) { p.set("k", "abc"); }, "abc", 1},
        {"text replaces",
         [](ConfigParser& p) {
             p.set("k", "x");
             // Once as a literal and once as std::string, to show that both forms write the same
             // entry.
             p.set("k", std::string("y"));
         },
         "y", 1},
        {"empty value", [](ConfigParser& p) { p.set("k", ""); }, std::nullopt, 0},
        {"empty key",
         [](ConfigParser& p) {
             p.set("", "v");
             p.set("", 3);
             p.set("", true);
         },
         std::nullopt, 0},
        {"int", [](ConfigParser& p) { p.set("k", int32_t{-3}); }, "-3", 1},
        {"short", [](ConfigParser& p) { p.set("k", int16_t{12}); }, "12", 1},
        {"float", [](ConfigParser& p) { p.set("k", 1.5f); }, "1.500000", 1},
        {"true", [](ConfigParser& p) { p.set("k", true); }, "1", 1},
        {"false", [](ConfigParser& p) { p.set("k", false); }, "0", 1},
        {"key with a blank",
         [](ConfigParser& p) {
             p.set("k", "v");
             // In a file line the key would end at the blank. The setter takes it whole, which
             // shows as the second entry in the size.
             p.set("a b", "1");
         },
         "v", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigParser parser;
        c.apply(parser);
        EXPECT_EQ(textOf(parser, "k"), c.value);
        EXPECT_EQ(parser.getSize(), c.size);
    }
}

// Fills the table from both sides, lines and setters, under separate prefixes. Entry 5 must come
// back as 5 from "line.5" and as 10 from "set.5", so a slot mixed up while the table grows is
// noticed.
TEST(ConfigParser, ManyKeysSurviveTableGrowth) {
    ConfigParser parser;
    for (int i = 0; i < 3000; ++i)
        parser.add_line("line." + std::to_string(i) + " = " + std::to_string(i));
    for (int i = 0; i < 3000; ++i)
        parser.set("set." + std::to_string(i), int32_t{i * 2});
    ASSERT_EQ(parser.getSize(), 6000);
    for (int i = 0; i < 3000; ++i) {
        int32_t a = -1;
        int32_t b = -1;
        ASSERT_TRUE(parser.parse("line." + std::to_string(i), a));
        ASSERT_TRUE(parser.parse("set." + std::to_string(i), b));
        ASSERT_EQ(a, i);
        ASSERT_EQ(b, i * 2);
    }
}

TEST(ConfigParser, GetNextWalksInByteOrderOnce) {
    // The cursor is shared and outlives the parsers, so a walk in an earlier test would otherwise
    // decide where this one starts.
    ConfigParser::resetSharedCursorForTests();
    ConfigParser parser = parserOf("b = 1\na = 2\nB = 3\na_b = 4\nab = 5\na.b = 6\n\xC3\xA9 = 7\n");
    std::vector<std::string> keys;
    std::string key;
    std::string value;
    while (parser.getNext(key, value))
        keys.push_back(key + "=" + value);
    // Bytes compare as unsigned: "B" comes before "a", then the dot before the underscore before
    // the letter b, and the key starting with \xC3 comes last. Compared as signed characters, that
    // key would come first.
    const std::vector<std::string> expected = {"B=3", "a=2", "a.b=6", "a_b=4", "ab=5", "b=1", "\xC3\xA9=7"};
    EXPECT_EQ(keys, expected);

    parser.set("zzz", "8");
    EXPECT_FALSE(parser.getNext(key, value)) << "the cursor is never reset";
    ConfigParser other = parserOf("c = 1\n");
    // Once a walk has run out, a different parser with entries of its own gets nothing either.
    EXPECT_FALSE(other.getNext(key, value));
    ConfigParser::resetSharedCursorForTests();
}

// Both parsers hold the same keys, yet the calls hand out a, b and c in turn: the position moves
// on whichever parser is asked.
TEST(ConfigParser, GetNextCursorIsSharedByAllParsers) {
    ConfigParser::resetSharedCursorForTests();
    ConfigParser first = parserOf("a = 1\nb = 2\nc = 3\n");
    ConfigParser second = parserOf("a = 1\nb = 2\nc = 3\n");
    std::string key;
    std::string value;
    ASSERT_TRUE(first.getNext(key, value));
    EXPECT_EQ(key, "a");
    ASSERT_TRUE(second.getNext(key, value));
    EXPECT_EQ(key, "b");
    ASSERT_TRUE(first.getNext(key, value));
    EXPECT_EQ(key, "c");
    EXPECT_FALSE(second.getNext(key, value));

    // Empty at the very first call: the walk is over for good.
    ConfigParser::resetSharedCursorForTests();
    ConfigParser empty;
    EXPECT_FALSE(empty.getNext(key, value));
    // This parser still holds three entries; the call on the empty one has used up the walk for it
    // as well.
    EXPECT_FALSE(first.getNext(key, value));
    ConfigParser::resetSharedCursorForTests();
}

// Each level includes the next twelve times: without a cap on what one read takes in, ten levels
// would read a trillion lines.
TEST(ConfigParser, IncludeFanOutStopsAtTheSizeCap) {
    eng::LogCapture log;
    std::map<std::string, std::string> files;
    // Makes each file a little over 4000 bytes, so the cap on size is reached after far fewer
    // reads than with short lines.
    const std::string filler(4000, 'x');
    for (int level = 0; level < 10; ++level) {
        std::string text = "k" + std::to_string(level) + " = " + filler + "\n";
        for (int copy = 0; copy < 12; ++copy)
            text += "@include = f" + std::to_string(level + 1) + ".ini\n";
        // The files stop at f9.ini, whose includes name f10.ini; the reader answers false for that
        // one.
        files["f" + std::to_string(level) + ".ini"] = text;
    }
    size_t reads = 0;
    ConfigParser parser;
    parser.setReader([&](const std::string& path, std::string& bytes) {
        ++reads;
        auto found = files.find(path);
        if (found == files.end()) return false;
        bytes = found->second;
        return true;
    });
    parser.init("f0.ini");
    // The entry stands before the includes in f0.ini, so it must survive the stop.
    EXPECT_TRUE(parser.parse("k0"));
    // Without a cap, the fourth level of includes alone would take 12 * 12 * 12 * 12 = 20736
    // reads.
    EXPECT_LT(reads, 10000u);
    // Counts matching lines rather than all of them, since the missing f10.ini may be logged too.
    EXPECT_GE(log.count("past the size limit"), 1u);
}
