// Game-wide state that lives in memory for the whole run: the level being played, the language,
// the tutorial locks, which counter is shown and the sound switches. Every member starts at its
// initial value on each run; what must survive a run goes to the settings store (StoredKeys.h).
// Main thread only.
#pragma once

class GameData {
public:
    GameData() = default;

    // The level being played, 1 to 40 (0 before one is chosen).
    static int CurLevel;
    // English texts (true) or Chinese ones (false).
    static bool IsEnglish;
    // The level-1 tutorial is running.
    static bool ShowHint;
    // During the tutorial the HUD's drink-counter button is locked.
    static bool ForbidUI;
    // 1 while the food counter is shown, else 0; DrinkVol is always the opposite.
    static int FoodVol;
    // 1 while the drink and dessert counter is shown, else 0.
    static int DrinkVol;
    // Background music on.
    static bool MusicVol;
    // Sound effects on (1.0) or off (0.0); an effect plays only when this equals 1.0.
    static float EffectVol;

    // Every member back to its initial value, as at the start of a run.
    static void reset();
    // MusicVol and EffectVol from their stored keys.
    static void loadSoundSettings();
};
