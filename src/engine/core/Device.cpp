// Device services on the desktop: locale environment, local clock, and a vibration hook, each
// replaceable for tests.
#include "engine/core/Device.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace eng {

namespace {
// Answers language, date and vibration requests from one shared set of overrides, falling back to
// the locale environment and the clock; vibration without a hook does nothing. Language passes
// through a text code, which a table maps to and from the enum. Dates turn into day counts and
// back, so the distance between two dates is a plain subtraction.
struct Overrides {
    std::optional<LanguageType> language;
    std::optional<LocalDate> date;
    std::function<void(float)> vibrate;
    std::function<void()> cancel;
};

Overrides& overrides() {
    static Overrides state;
    return state;
}

struct LanguageName {
    LanguageType language;
    const char* code;
};
// "nb" and "no" both name Norwegian; the first code of a language is the one reported.
constexpr LanguageName kLanguages[] = {
    {LanguageType::ENGLISH, "en"},  {LanguageType::CHINESE, "zh"},   {LanguageType::FRENCH, "fr"},
    {LanguageType::ITALIAN, "it"},  {LanguageType::GERMAN, "de"},    {LanguageType::SPANISH, "es"},
    {LanguageType::DUTCH, "nl"},    {LanguageType::RUSSIAN, "ru"},   {LanguageType::KOREAN, "ko"},
    {LanguageType::JAPANESE, "ja"}, {LanguageType::HUNGARIAN, "hu"}, {LanguageType::PORTUGUESE, "pt"},
    {LanguageType::ARABIC, "ar"},   {LanguageType::NORWEGIAN, "nb"}, {LanguageType::NORWEGIAN, "no"},
    {LanguageType::POLISH, "pl"},   {LanguageType::TURKISH, "tr"},   {LanguageType::UKRAINIAN, "uk"},
    {LanguageType::ROMANIAN, "ro"}, {LanguageType::BULGARIAN, "bg"},
};
} // namespace

bool LocalDate::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int LocalDate::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 keeps the table index in range and leaves no valid day in such a month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool LocalDate::isValid() const {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// Counted in 400-year eras of 146097 days, with years starting in March so the leap day ends one.
long LocalDate::toDays() const {
    // January and February count as the end of the previous year.
    long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first to round down: y = -1
    // gives era -1 and yearOfEra 399.
    long era = (y >= 0 ? y : y - 399) / 400;
    long yearOfEra = y - era * 400;
    long monthFromMarch = (month + 9) % 12;
    // Five months from March span 153 days, and the rounding reproduces the 31 and 30 day pattern:
    // April (1) starts at day 31, January (10) at day 306.
    long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The constant makes 1970-01-01 day 0: era 4 gives 584388, dayOfEra is 135080, and together
    // they are 719468.
    return era * 146097 + dayOfEra - 719468;
}

LocalDate LocalDate::fromDays(long days) {
    long z = days + 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the era's last day, 146096, this is
    // 145999 / 365 = 399; without the correction it would give 400.
    long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long monthFromMarch = (5 * dayOfYear + 2) / 153;
    long day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    // Undoes the March start: 0 to 9 become March to December, 10 and 11 become January and
    // February of the next calendar year.
    long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

long LocalDate::daysBetween(const LocalDate& from, const LocalDate& to) {
    return to.toDays() - from.toDays();
}

std::string Device::languageCodeFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = nullptr;
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) {
            chosen = value;
            break;
        }
    std::string code;
    // "en_US.UTF-8" gives "en", and "C.UTF-8" gives "c", which becomes "en" below. The unsigned
    // char cast is needed because tolower is undefined for negative values.
    for (const char* c = chosen; c && *c && *c != '_' && *c != '.' && *c != '@' && *c != '-'; ++c)
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

LanguageType Device::languageFromCode(const std::string& code) {
    // Codes must match exactly, in lower case as languageCodeFromLocale returns them.
    for (const LanguageName& entry : kLanguages)
        if (code == entry.code) return entry.language;
    return LanguageType::ENGLISH;
}

const char* Device::codeOf(LanguageType language) {
    for (const LanguageName& entry : kLanguages)
        if (entry.language == language) return entry.code;
    return "en";
}

std::string Device::getLanguageCode() {
    if (overrides().language) return codeOf(*overrides().language);
    return languageCodeFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

LanguageType Device::getLanguage() {
    if (overrides().language) return *overrides().language;
    // A locale such as "sv_SE" yields ENGLISH here, while getLanguageCode still reports "sv".
    return languageFromCode(getLanguageCode());
}

LocalDate Device::getLocalDate() {
    if (overrides().date) return *overrides().date;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the clock cannot be converted, the result is the default date, 1970-01-01.
    if (!localtime_r(&now, &local)) return {};
    // tm counts years from 1900 and months from 0, but days from 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Device::vibrate(float seconds) {
    if (overrides().vibrate) overrides().vibrate(seconds);
}

void Device::cancelVibrate() {
    if (overrides().cancel) overrides().cancel();
}

void Device::setLanguageOverride(LanguageType language) {
    overrides().language = language;
}

void Device::setDateOverride(const LocalDate& date) {
    overrides().date = date;
}

void Device::setVibrateHook(std::function<void(float seconds)> vibrate, std::function<void()> cancel) {
    overrides().vibrate = std::move(vibrate);
    // Both hooks are replaced together, so omitting cancel drops the earlier one.
    overrides().cancel = std::move(cancel);
}

void Device::resetOverrides() {
    overrides() = Overrides{};
}

} // namespace eng
