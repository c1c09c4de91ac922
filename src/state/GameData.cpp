// Initial values of the game-wide state.
#include "state/GameData.h"

#include "state/StoredKeys.h"

// Defines GameData's static members; reset() repeats the same values, so a changed start value
// belongs in both lists.
int GameData::CurLevel = 0;
bool GameData::IsEnglish = true;
bool GameData::ShowHint = false;
bool GameData::ForbidUI = false;
int GameData::FoodVol = 1;
int GameData::DrinkVol = 0;
bool GameData::MusicVol = false;
float GameData::EffectVol = 0.f;

void GameData::reset() {
    CurLevel = 0;
    IsEnglish = true;
    ShowHint = false;
    ForbidUI = false;
    FoodVol = 1;
    DrinkVol = 0;
    MusicVol = false;
    EffectVol = 0.f;
}

// Call it after reset(), not before, since reset() turns both sounds off.
void GameData::loadSoundSettings() {
    MusicVol = stored::musicVol();
    EffectVol = stored::effectVol();
}
