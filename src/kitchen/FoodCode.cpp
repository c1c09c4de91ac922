// Digit tables and digit placement of the sandwich content codes.
#include "kitchen/FoodCode.h"

#include <array>
#include <cassert>
#include <utility>

namespace food {
namespace {

using KeyDigit = std::pair<std::string_view, char>;

// Turns material keys into digits and inserts them into a sandwich code at the right place. The
// three digit functions share lookup() over their own tables, and the two place functions share
// insertPosition(), which differs between the sandwiches only in which repeat it looks for. The
// functions keep no state; the caller owns the code string that is changed.
constexpr std::array<KeyDigit, 7> HamburgerDigits = {{{"hamburger.bread", '1'},
                                                      {"bacon", '2'},
                                                      {"vege", '3'},
                                                      {"cheese", '4'},
                                                      {"tomato.sprite", '5'},
                                                      {"cuke.sprite", '6'},
                                                      {"onion.sprite", '7'}}};
constexpr std::array<KeyDigit, 6> HotdogDigits = {{{"hotdog.bread", '1'},
                                                   {"sausage", '2'},
                                                   {"vege", '3'},
                                                   {"salad", '4'},
                                                   {"ketchup", '5'},
                                                   {"tomato", '6'}}};
constexpr std::array<KeyDigit, 6> HotdogCheckDigits = {
    {{"hotdog", '1'}, {"sausage", '2'}, {"vege", '3'}, {"salad", '4'}, {"ketchup", '5'}, {"tomato", '6'}}};

// Keys must match exactly: "tomato.sprite" gives a hamburger 5, while plain "tomato" gives it
// NoDigit but gives a hotdog 6.
template <size_t N> char lookup(const std::array<KeyDigit, N>& table, std::string_view key) {
    for (const KeyDigit& entry : table)
        if (entry.first == key) return entry.second;
    return NoDigit;
}

// Where a digit above "1" goes: after the nearest smaller digit, searching d-1 down to "2" and
// then the bread. `last` picks the last occurrence of each (a hamburger's repeats) or the first.
size_t insertPosition(const std::string& code, char digit, bool last) {
    // Placing '4' in "1225" finds no '3', then the last '2' at index 2, and returns 3, which leads
    // to "12245". For '2' the loop does not run and only the bread matters.
    for (char smaller = static_cast<char>(digit - 1); smaller >= '2'; --smaller) {
        size_t at = last ? code.rfind(smaller) : code.find(smaller);
        if (at != std::string::npos) return at + 1;
    }
    size_t bread = code.find('1');
    // With no smaller digit present the new one goes to the front: '3' placed in "5" gives "35".
    return bread == std::string::npos ? 0 : bread + 1;
}

} // namespace

char hamburgerDigit(std::string_view key) {
    return lookup(HamburgerDigits, key);
}
char hotdogDigit(std::string_view key) {
    return lookup(HotdogDigits, key);
}
char hotdogCheckDigit(std::string_view key) {
    return lookup(HotdogCheckDigits, key);
}

void placeHamburgerDigit(std::string& code, char digit) {
    assert(digit >= '1' && digit <= '9');
    // A repeated digit lands before its equals, which yields the same string: '3' in "133" finds
    // no '2', goes in after the bread and gives "1333".
    size_t at = digit == '1' ? 0 : insertPosition(code, digit, true);
    code.insert(at, 1, digit);
}

void placeHotdogDigit(std::string& code, char digit) {
    assert(digit >= '1' && digit <= '9');
    size_t at = 0;
    // Index 1 relies on the bread being first in any code that is not empty: "13" becomes "123".
    if (digit == '2')
        at = code.empty() ? 0 : 1;
    else if (digit != '1')
        at = insertPosition(code, digit, false);
    code.insert(at, 1, digit);
}

bool isReadyMade(std::string_view materialKey) {
    // "dessert" may stand anywhere in the key, whereas chips must match the whole key.
    return materialKey.find("dessert") != std::string_view::npos || materialKey == Chips;
}

} // namespace food
