// The loading screen: the calendar rule that keeps the streak of days, the one-at-a-time loading
// in list order behind the progress bar with the skeleton cache filled, and the choice of the
// daily award or the title screen at the end.
#include "screens/Preload.h"

#include "ScreenFixture.h"
#include "engine/store/UserDefault.h"
#include "engine/ui/LoadingBar.h"
#include "flow/SceneFactory.h"
#include "screens/Award.h"
#include "screens/GameStart.h"
#include "state/StoredKeys.h"

#include <filesystem>
#include <optional>

using screen_test::ScreenFixture;

namespace {

// One start of the game: what the store holds before it, today's date, and what must be returned
// and stored. Without a last date neither value is written, so keepDay in that row has no effect.
struct CalendarCase {
    const char* what;
    std::optional<eng::LocalDate> last; // none: a fresh store
    int keepDay;
    eng::LocalDate today;
    bool first;
    int keepDayAfter;
    eng::LocalDate storedAfter;
};

// The next calendar day adds one to the streak, up to 7, also across the end of a month, a year or
// a leap February. A gap or an impossible stored date starts again at 1. The same day, or a clock
// set back, is no first start and leaves both values alone, so the later date stays stored.
// Out-of-range streaks are brought into 1 to 7: 99 becomes 7 and -4 becomes 1.
const CalendarCase kCalendar[] = {
    {"fresh store", std::nullopt, 0, {2026, 3, 4}, true, 1, {2026, 3, 4}},
    {"same day again", {{2026, 3, 4}}, 3, {2026, 3, 4}, false, 3, {2026, 3, 4}},
    {"the next day", {{2026, 3, 4}}, 1, {2026, 3, 5}, true, 2, {2026, 3, 5}},
    {"sixth to seventh day", {{2026, 3, 4}}, 6, {2026, 3, 5}, true, 7, {2026, 3, 5}},
    {"a week stays a week", {{2026, 3, 4}}, 7, {2026, 3, 5}, true, 7, {2026, 3, 5}},
    {"a day left out", {{2026, 3, 5}}, 3, {2026, 3, 7}, true, 1, {2026, 3, 7}},
    {"31 January to 1 February", {{2026, 1, 31}}, 2, {2026, 2, 1}, true, 3, {2026, 2, 1}},
    {"28 February to 1 March", {{2027, 2, 28}}, 4, {2027, 3, 1}, true, 5, {2027, 3, 1}},
    {"28 February to the leap day", {{2028, 2, 28}}, 4, {2028, 2, 29}, true, 5, {2028, 2, 29}},
    {"31 December to 1 January", {{2026, 12, 31}}, 5, {2027, 1, 1}, true, 6, {2027, 1, 1}},
    {"same day of the month, a month on", {{2026, 2, 5}}, 2, {2026, 3, 5}, true, 1, {2026, 3, 5}},
    {"a later year, an earlier month", {{2026, 12, 10}}, 4, {2027, 3, 11}, true, 1, {2027, 3, 11}},
    {"same month and day, a year on", {{2026, 3, 4}}, 4, {2027, 3, 4}, true, 1, {2027, 3, 4}},
    {"clock set back a day", {{2026, 3, 10}}, 4, {2026, 3, 9}, false, 4, {2026, 3, 10}},
    {"clock set back a year", {{2027, 1, 1}}, 4, {2026, 12, 31}, false, 4, {2027, 1, 1}},
    {"a stored date that is no date", {{2026, 13, 40}}, 4, {2026, 3, 4}, true, 1, {2026, 3, 4}},
    {"a hand-edited streak past a week", {{2026, 3, 4}}, 99, {2026, 3, 5}, true, 7, {2026, 3, 5}},
    {"a hand-edited negative streak", {{2026, 3, 4}}, -4, {2026, 3, 5}, true, 1, {2026, 3, 5}},
};

// Turns the stored date into the type the tables use, so the two can be compared directly.
eng::LocalDate storedDate() {
    const stored::Date date = stored::lastStartDate();
    return {date.year, date.month, date.day};
}

} // namespace

TEST(PreloadCalendar, CountsCalendarDaysInARow) {
    for (const CalendarCase& c : kCalendar) {
        SCOPED_TRACE(c.what);
        ScreenFixture f(c.today);
        if (c.last) {
            stored::setLastStartDate({c.last->year, c.last->month, c.last->day});
            stored::setKeepDay(c.keepDay);
        }
        // The call does more than answer: it also writes the streak and the date. It is made once
        // per row, before the store is read, since a second call on the same day would return
        // false.
        EXPECT_EQ(Preload::isEveryDayFirst(), c.first);
        EXPECT_EQ(stored::keepDay(), c.keepDayAfter);
        EXPECT_EQ(storedDate(), c.storedAfter);
    }
}

TEST(PreloadCalendar, AGapThenStartsOnTheThirdFourthFifthAndSeventh) {
    ScreenFixture f({2026, 3, 1});
    stored::setLastStartDate({2026, 2, 20});
    stored::setKeepDay(5);
    // Each start builds on what the one before it stored. The 3rd comes after a gap since 20
    // February and gives 1, the 4th and 5th give 2 and 3, and leaving out the 6th puts the 7th
    // back to 1.
    const int expected[][2] = {{3, 1}, {4, 2}, {5, 3}, {7, 1}};
    for (const auto& [day, keep] : expected) {
        // Moves the device's date on while the store stays the same, as if the game were started
        // again on another day.
        eng::Device::setDateOverride({2026, 3, day});
        EXPECT_TRUE(Preload::isEveryDayFirst()) << "day " << day;
        EXPECT_EQ(stored::keepDay(), keep) << "day " << day;
    }
}

namespace {

// The shipped assets, with a waitress folder in front made of the test skeleton, so the loading
// has real skeletons to register.
struct PreloadTest : ::testing::Test {
    // Today is 5 March 2026 for these tests. The fixture also has to exist before the constructor
    // body runs, which asks its stage for the data folder.
    ScreenFixture f{{2026, 3, 5}};
    std::filesystem::path mFolder;

    PreloadTest() {
        mFolder = std::filesystem::path(f.stage.dataDir()) / "skeletons";
        const std::filesystem::path waitress = mFolder / "waitress";
        std::filesystem::create_directories(waitress);
        const std::filesystem::path fixtures = SNACKBAR_FIXTURE_DIR "/skeleton";
        // All five skeletons are copies of the same atlas and rig under different names; the
        // loading needs the names, not different figures.
        for (const char* name :
             {"waitress_front", "waitress_side", "waitress_back", "waitress_welcome", "waitress_greet"}) {
            // copy_file throws when the target already exists, so the folder has to be new for
            // each test.
            std::filesystem::copy_file(fixtures / "current.atlas", waitress / (std::string(name) + ".atlas"));
            std::filesystem::copy_file(fixtures / "rig.json", waitress / (std::string(name) + ".json"));
        }
        std::filesystem::copy_file(fixtures / "parts.png", waitress / "parts.png");
        std::filesystem::copy_file(fixtures / "more.png", waitress / "more.png");
        // The true puts this folder ahead of the shipped assets in the search, so the copies are
        // found first.
        eng::FileUtils::getInstance().addSearchPath(mFolder.string(), true);
    }
};

} // namespace

TEST_F(PreloadTest, LoadsOneItemAtATimeInListOrderThenGoesToTheTitleOnTheFirstGame) {
    f.stage.run(SceneFactory::scenePreload());
    Preload* preload = f.running<Preload>();
    ASSERT_NE(preload, nullptr);
    ASSERT_NE(preload->getProgressBar(), nullptr);
    EXPECT_EQ(preload->getTotal(), 30);
    EXPECT_TRUE(f.host.sawStatus(0));

    int last = 0;
    std::vector<float> percents;
    // The running screen is checked before the pointer is used, because the screen may be gone
    // once the loading ends.
    while (f.running<Preload>() == preload && preload->getLoaded() < preload->getTotal()) {
        EXPECT_LE(eng::TextureCache::getInstance().pendingAsyncCount(), 1u) << "one load in flight";
        // Waits for the load in flight, then runs one frame in which its completion can be
        // handled. Loading thus moves on in single steps that the checks can follow.
        eng::TextureCache::getInstance().waitUntilIdle();
        f.stage.frame();
        ASSERT_LE(preload->getLoaded() - last, 1) << "one item per completion";
        // A frame in which nothing was completed adds no entry, so the list ends up with one
        // percentage for each item.
        if (preload->getLoaded() != last) percents.push_back(preload->getProgressBar()->getPercent());
        last = preload->getLoaded();
        // The five skeletons come first in the list, so after five items the cache must hold them
        // all.
        if (last == 5) {
            EXPECT_EQ(SkeletonDataCache::getInstance()->getSkeletonDataCount(), 5u);
            EXPECT_NE(SkeletonDataCache::getInstance()->getSkeletonAnimData("waitress_welcome"), nullptr);
        }
        // Ends the loop if the loading gets stuck, so the test fails on the checks below instead
        // of hanging.
        if (f.stage.time() > 30.0) break;
    }
    ASSERT_EQ(percents.size(), 30u);
    // Covers the first 29 entries. The bar must stay below 100 until the last item is in.
    for (size_t i = 0; i + 1 < percents.size(); ++i)
        EXPECT_LT(percents[i], 100.f) << "item " << i;
    EXPECT_FLOAT_EQ(percents.back(), 100.f) << "full only after gameScene/stove.png";
    EXPECT_NE(eng::TextureCache::getInstance().getTextureForKey("gameScene/stove.png"), nullptr);

    // First game ever: the day counts (streak 1), but the title screen follows.
    ASSERT_TRUE(f.stepUntilRunning<GameStart>(120));
    EXPECT_EQ(stored::keepDay(), 1);
    EXPECT_EQ(storedDate(), (eng::LocalDate{2026, 3, 5}));
}

TEST_F(PreloadTest, TheFirstStartOfALaterDayGoesToTheAwardAndTheSameDayToTheTitle) {
    stored::setFirstGame(false);
    // The stored date is the day before the fixture's today, so this start raises the streak from
    // 1 to 2 and the award opens on day 2.
    stored::setLastStartDate({2026, 3, 4});
    stored::setKeepDay(1);
    f.stage.run(SceneFactory::scenePreload());
    ASSERT_TRUE(f.stepUntilRunning<Award>());
    EXPECT_EQ(f.running<Award>()->getDay(), 2);

    // A second start on the same date. The first has already stored today, so no award is due and
    // the title follows.
    f.stage.director()->replaceScene(SceneFactory::scenePreload());
    ASSERT_TRUE(f.stepUntilRunning<GameStart>());
    EXPECT_EQ(stored::keepDay(), 2) << "the same day changes nothing";
}

TEST_F(PreloadTest, LeavingMidLoadDropsTheWaitingCallback) {
    f.stage.run(SceneFactory::scenePreload());
    ASSERT_EQ(eng::TextureCache::getInstance().pendingAsyncCount(), 1u);
    // The scene is replaced while the first load is still waiting, so that load completes only
    // after the screen has been left.
    f.stage.director()->replaceScene(eng::Scene::create());
    eng::TextureCache::getInstance().waitUntilIdle();
    f.stage.frame();
    f.stage.frame();
    // A callback that still ran would ask for the next item in the list and leave a load pending
    // here.
    EXPECT_EQ(eng::TextureCache::getInstance().pendingAsyncCount(), 0u);
    EXPECT_EQ(f.running<Preload>(), nullptr);
}
