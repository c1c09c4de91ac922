// Device language from the locale environment, the local date and its calendar arithmetic, the
// overrides tests rely on, and the vibration hook.
#include "engine/core/Device.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

using namespace eng;
using eng::testing::Stage;

namespace {

// Sets or clears the three locale variables for one scope, then puts back what was there.
class LocaleEnv {
public:
    // A null argument unsets the variable, while an empty string sets it to empty; the cases need
    // both. Old values are read before the matching variable is overwritten.
    LocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
        for (size_t i = 0; i < 3; ++i) {
            const char* old = std::getenv(kNames[i]);
            // The text is copied because a later setenv or unsetenv may invalidate the pointer
            // getenv returned. nullopt records that the variable was unset, which differs from
            // being set to an empty string.
            mSaved[i] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        set(kNames[0], lcAll);
        set(kNames[1], lcMessages);
        set(kNames[2], lang);
    }
    // Restores on scope exit, also when a failed ASSERT returns early from the test. Variables
    // that were unset are unset again, not left empty.
    ~LocaleEnv() {
        for (size_t i = 0; i < 3; ++i)
            set(kNames[i], mSaved[i] ? mSaved[i]->c_str() : nullptr);
    }

private:
    // The last argument of setenv asks it to overwrite; with 0 an existing value would stay and
    // the case would test the wrong locale.
    static void set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // The order matches the constructor's parameters and the indices of mSaved, so the three must
    // change together.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> mSaved[3];
};

TEST(Device, LanguageFromLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* code;
        LanguageType language;
    };
    // The columns are LC_ALL, LC_MESSAGES, LANG, then the expected code and language. The two
    // results can part ways: sv_SE keeps the code "sv", but its language falls back to ENGLISH.
    // Case, region, encoding and modifier do not matter, so "ZH_hk.Big5" gives "zh".
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en", LanguageType::ENGLISH},
        {nullptr, nullptr, "zh_CN.UTF-8", "zh", LanguageType::CHINESE},
        {nullptr, nullptr, "zh_TW", "zh", LanguageType::CHINESE},
        {nullptr, nullptr, "zh", "zh", LanguageType::CHINESE},
        {nullptr, nullptr, "ZH_hk.Big5", "zh", LanguageType::CHINESE},
        {nullptr, nullptr, "en_US.UTF-8", "en", LanguageType::ENGLISH},
        {nullptr, nullptr, "C", "en", LanguageType::ENGLISH},
        {nullptr, nullptr, "POSIX", "en", LanguageType::ENGLISH},
        {nullptr, nullptr, "C.UTF-8", "en", LanguageType::ENGLISH},
        {nullptr, nullptr, "de_DE@euro", "de", LanguageType::GERMAN},
        {nullptr, nullptr, "fr-CA", "fr", LanguageType::FRENCH},
        {nullptr, nullptr, "ja_JP.eucJP", "ja", LanguageType::JAPANESE},
        {nullptr, nullptr, "nb_NO.UTF-8", "nb", LanguageType::NORWEGIAN},
        {nullptr, nullptr, "sv_SE.UTF-8", "sv", LanguageType::ENGLISH},
        // LC_ALL wins over LC_MESSAGES, which wins over LANG; an empty one is skipped.
        {"zh_CN.UTF-8", "en_US.UTF-8", "fr_FR", "zh", LanguageType::CHINESE},
        {"", "zh_CN.UTF-8", "en_US", "zh", LanguageType::CHINESE},
        {"", "", "zh_CN", "zh", LanguageType::CHINESE},
        {"en_GB", nullptr, "zh_CN", "en", LanguageType::ENGLISH},
        {nullptr, "ru_RU", "zh_CN", "ru", LanguageType::RUSSIAN},
        {"", "", "", "en", LanguageType::ENGLISH},
    };
    for (const Case& c : cases) {
        // Null is shown as "-", so a failure message tells an unset variable from an empty one.
        std::string what = std::string(c.lcAll ? c.lcAll : "-") + " / " +
                           (c.lcMessages ? c.lcMessages : "-") + " / " + (c.lang ? c.lang : "-");
        // The pure function is checked first with the values passed in; the lines below check the
        // same case through the real environment.
        EXPECT_EQ(Device::languageCodeFromLocale(c.lcAll, c.lcMessages, c.lang), c.code) << what;
        LocaleEnv env(c.lcAll, c.lcMessages, c.lang);
        // An override would win over the environment, so it has to go before the getters are read.
        Device::resetOverrides();
        EXPECT_EQ(Device::getLanguageCode(), c.code) << what;
        EXPECT_EQ(Device::getLanguage(), c.language) << what;
    }
}

TEST(Device, StageFixesLanguageAndDateAndOverridesWinOverEnvironment) {
    // Chinese in the environment makes the English seen inside the first stage attributable to the
    // stage alone.
    LocaleEnv env(nullptr, nullptr, "zh_CN.UTF-8");
    {
        Stage stage;
        EXPECT_EQ(Device::getLanguage(), LanguageType::ENGLISH);
        EXPECT_EQ(Device::getLanguageCode(), "en");
        EXPECT_EQ(Device::getLocalDate(), (LocalDate{2026, 1, 15}));
        // Overrides set by hand replace those of the stage; setting the language also changes the
        // code to "zh".
        Device::setLanguageOverride(LanguageType::CHINESE);
        Device::setDateOverride({2024, 2, 29});
        EXPECT_EQ(Device::getLanguageCode(), "zh");
        EXPECT_EQ(Device::getLocalDate(), (LocalDate{2024, 2, 29}));
    }
    {
        Stage::Options options;
        options.language = LanguageType::CHINESE;
        options.date = {2025, 12, 31};
        Stage stage(options);
        EXPECT_EQ(Device::getLanguage(), LanguageType::CHINESE);
        EXPECT_EQ(Device::getLocalDate(), (LocalDate{2025, 12, 31}));
    }
    // Outside a stage the environment and the clock speak again.
    EXPECT_EQ(Device::getLanguage(), LanguageType::CHINESE);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the additions when the date is built
    // below.
    localtime_r(&now, &local);
    LocalDate today = Device::getLocalDate();
    EXPECT_TRUE(today.isValid());
    // One day of slack in case the clock passes midnight between the two reads.
    LocalDate clock{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    EXPECT_LE(std::abs(LocalDate::daysBetween(clock, today)), 1);
}

TEST(Device, DaysBetweenAcrossMonthYearAndLeapEnds) {
    struct Case {
        LocalDate from, to;
        long days;
    };
    // Century years are the trap: 2000 is a leap year, so 28 February to 1 March is 2 days, but
    // 1900 is not, so it is 1. The last row is 126 * 365 = 45990, plus 31 leap days, plus 14 days
    // of January, giving 46035.
    const Case cases[] = {
        {{2026, 1, 15}, {2026, 1, 15}, 0},    {{2026, 1, 31}, {2026, 2, 1}, 1},
        {{2025, 12, 31}, {2026, 1, 1}, 1},    {{2024, 2, 28}, {2024, 2, 29}, 1},
        {{2024, 2, 29}, {2024, 3, 1}, 1},     {{2023, 2, 28}, {2023, 3, 1}, 1},
        {{2000, 2, 28}, {2000, 3, 1}, 2},     {{1900, 2, 28}, {1900, 3, 1}, 1},
        {{2024, 1, 1}, {2025, 1, 1}, 366},    {{2025, 1, 1}, {2026, 1, 1}, 365},
        {{2026, 3, 1}, {2026, 2, 1}, -28},    {{1970, 1, 1}, {1970, 1, 1}, 0},
        {{1900, 1, 1}, {2026, 1, 15}, 46035},
    };
    for (const Case& c : cases) {
        std::string what = std::to_string(c.from.year) + "-" + std::to_string(c.from.month) + "-" +
                           std::to_string(c.from.day) + " -> " + std::to_string(c.to.year) + "-" +
                           std::to_string(c.to.month) + "-" + std::to_string(c.to.day);
        EXPECT_EQ(LocalDate::daysBetween(c.from, c.to), c.days) << what;
        // Swapping the ends must flip the sign, which also covers dates before 1970.
        EXPECT_EQ(LocalDate::daysBetween(c.to, c.from), -c.days) << what;
    }
    EXPECT_EQ((LocalDate{1970, 1, 1}).toDays(), 0);
    // Every day of four centuries goes through the day count and back, one day apart.
    LocalDate previous = LocalDate::fromDays(LocalDate{1900, 1, 1}.toDays() - 1);
    // previous starts one day before the range, so the first comparison has something smaller to
    // meet. The loop covers over 146,000 days; ASSERT stops at the first bad one instead of
    // logging thousands.
    for (long n = LocalDate{1900, 1, 1}.toDays(); n <= LocalDate{2300, 12, 31}.toDays(); ++n) {
        LocalDate date = LocalDate::fromDays(n);
        ASSERT_TRUE(date.isValid()) << n;
        ASSERT_EQ(date.toDays(), n);
        // Checks that operator< agrees with the day count over month and year ends.
        ASSERT_LT(previous, date);
        previous = date;
    }
}

// The order must compare year, then month, then day: 31 December 2025 is before 1 January 2026
// although its month and day are larger. Validity follows the leap rule, so 29 February exists in
// 2000 but not in 1900.
TEST(Device, DateOrderAndValidity) {
    EXPECT_LT((LocalDate{2025, 12, 31}), (LocalDate{2026, 1, 1}));
    EXPECT_LT((LocalDate{2026, 1, 31}), (LocalDate{2026, 2, 1}));
    EXPECT_GT((LocalDate{2026, 2, 2}), (LocalDate{2026, 2, 1}));
    EXPECT_TRUE((LocalDate{2024, 2, 29}).isValid());
    EXPECT_FALSE((LocalDate{2023, 2, 29}).isValid());
    EXPECT_FALSE((LocalDate{1900, 2, 29}).isValid());
    EXPECT_TRUE((LocalDate{2000, 2, 29}).isValid());
    EXPECT_FALSE((LocalDate{2026, 4, 31}).isValid());
    EXPECT_FALSE((LocalDate{2026, 13, 1}).isValid());
    EXPECT_FALSE((LocalDate{2026, 1, 0}).isValid());
}

TEST(Device, VibrationGoesToTheHookOnly) {
    Stage stage;
    // With no hook installed both calls must simply return.
    Device::vibrate(0.5f);
    Device::cancelVibrate();
    std::vector<float> vibrations;
    int cancels = 0;
    // Both hooks capture locals by reference, so they must be removed before this test returns.
    Device::setVibrateHook([&](float seconds) { vibrations.push_back(seconds); }, [&] { ++cancels; });
    Device::vibrate(0.5f);
    Device::cancelVibrate();
    EXPECT_EQ(vibrations, (std::vector<float>{0.5f}));
    EXPECT_EQ(cancels, 1);
    // Clears the vibration hooks along with the language and date overrides; the next vibrate must
    // leave the vector at one entry.
    Device::resetOverrides();
    Device::vibrate(1.f);
    EXPECT_EQ(vibrations.size(), 1u);
}

} // namespace
