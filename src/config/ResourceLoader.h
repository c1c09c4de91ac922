// The art a level needs before its first frame: the waitress skeletons, the sprite sheets and the
// large pictures, read at once. The loading screen reads the same lists one item a frame; a level
// started straight from the command line has no loading screen and reads them here.
#pragma once

#include <array>

class ResourceLoader {
public:
    ResourceLoader() = delete;

    static constexpr std::array<const char*, 5> Skeletons = {
        "waitress_front", "waitress_side", "waitress_back", "waitress_welcome", "waitress_greet"};
    static constexpr std::array<const char*, 13> Sheets = {
        "UIRes",           "foodRes",         "drinkRes",     "effectRes",        "guest/matureman",
        "guest/juniorboy", "guest/boy",       "guest/girl",   "guest/juniorgirl", "guest/fatty",
        "guest/loverboy",  "guest/lovergirl", "guest/hotgirl"};
    static constexpr std::array<const char*, 12> Pictures = {
        "cutScene/gate.png",         "cutScene/store_open.png",
        "cutScene/store_close.png",  "selectLevel/select_bkg.png",
        "turnover/turnover_bkg.png", "pause/pauseBoard.png",
        "balance_bkg.png",           "shop/shop_bkg.png",
        "gameStart/start_bkg.png",   "gameScene/cashierDesk.png",
        "gameScene/bkg.png",         "gameScene/stove.png"};

    // Skeleton `name` ("waitress/<name>.atlas" and ".json") into the skeleton cache.
    static void loadSkeleton(const char* name);
    // Every list, in order. What is missing logs one line and is passed over.
    static void loadAll();
};
