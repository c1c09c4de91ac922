// Food codes: the one naming scheme for every food in the game. A sandwich's code is its kind
// word ("hamburger", "hotdog") followed by its content code, one digit per ingredient in
// ascending order; the other foods have fixed codes. These are the pure rules the sandwich
// builders and the ingredient buttons share.
#pragma once

#include <string>
#include <string_view>

namespace food {

constexpr const char* HamburgerWord = "hamburger";
constexpr const char* HotdogWord = "hotdog";
constexpr const char* Chips = "chips";
constexpr const char* Soda = "soda";
constexpr const char* Coffee = "coffee";
constexpr const char* Icecream = "icecream";

// No digit: the key names nothing the sandwich records.
constexpr char NoDigit = '\0';

// The digit a material key adds to a hamburger ("hamburger.bread" 1, "bacon" 2, "vege" 3,
// "cheese" 4, "tomato.sprite" 5, "cuke.sprite" 6, "onion.sprite" 7).
char hamburgerDigit(std::string_view key);
// The digit a material key adds to a hotdog ("hotdog.bread" 1, "sausage" 2, "vege" 3, "salad" 4,
// "ketchup" 5, "tomato" 6).
char hotdogDigit(std::string_view key);
// The digit `Hotdog::checkMaterial` asks about: as hotdogDigit, but the bread is "hotdog", and
// "hotdog.bread" names nothing.
char hotdogCheckDigit(std::string_view key);

// Inserts a digit so the code stays in ascending order with equal digits side by side: the bread
// "1" goes first; any other digit goes right after the last digit below it (or first when there
// is none). A hamburger may repeat digits.
void placeHamburgerDigit(std::string& code, char digit);
// The same for a hotdog, whose digits are unique: the sausage "2" always goes right after the
// bread.
void placeHotdogDigit(std::string& code, char digit);

// Chips and the desserts are ready-made: they go straight onto a dish, never onto a tray.
bool isReadyMade(std::string_view materialKey);

} // namespace food
