// The device's language, local calendar date and vibration. On the desktop the language comes
// from the locale environment and the date from the local clock; tests (and hosts that know
// better) fix both with overrides, and vibration goes to a hook the host sets. Main thread only.
#pragma once

#include <compare>
#include <functional>
#include <string>

namespace eng {

enum class LanguageType {
    ENGLISH,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
};

// A day of the Gregorian calendar; month and day count from 1. Ordered by year, month, day.
struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    auto operator<=>(const LocalDate&) const = default;
    // Days since 1970-01-01 (negative before it).
    long toDays() const;
    static LocalDate fromDays(long days);
    // Calendar days from `from` to `to`; negative when `to` is earlier.
    static long daysBetween(const LocalDate& from, const LocalDate& to);
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
    bool isValid() const;
};

class Device {
public:
    static LanguageType getLanguage();
    // The two-letter code of the language ("en", "zh", ...), also for languages without an enum.
    static std::string getLanguageCode();
    static LocalDate getLocalDate();
    // Asks the host to vibrate for `seconds`; does nothing while no hook is set.
    static void vibrate(float seconds);
    static void cancelVibrate();

    static void setLanguageOverride(LanguageType language);
    static void setDateOverride(const LocalDate& date);
    static void setVibrateHook(std::function<void(float seconds)> vibrate, std::function<void()> cancel = {});
    // Back to the environment, the clock and no vibration hook.
    static void resetOverrides();

    // The language code a desktop locale gives: the first non-empty of LC_ALL, LC_MESSAGES and
    // LANG, cut at '_', '.', '@' or '-' and lower-cased; "en" for none, "C" and "POSIX".
    static std::string languageCodeFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    // ENGLISH for codes without an enum.
    static LanguageType languageFromCode(const std::string& code);
    static const char* codeOf(LanguageType language);
};

} // namespace eng
