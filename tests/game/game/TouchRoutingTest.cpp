// Real touches on the running level reach the handlers of what they land on: a table, a tray, a
// dish and the floor, with the HUD above and the floor panel below them.
#include "game/game/PlayFixture.h"

using namespace eng;
using game_test::PlayFixture;

TEST_F(PlayFixture, TouchesOnTheLevelReachTheItemsUnderTheFinger) {
    stored::setLevelFirst(12, false);
    ASSERT_NE(start(12), nullptr);
    autoSeat = false;
    ASSERT_TRUE(waitFor([&] { return game->getDoorGuest() != nullptr; }));
    Table* table = game->getTables().front();
    ASSERT_TRUE(stage.tap(table));
    EXPECT_EQ(table->getTableState(), Table::Seated);

    Tray* tray = trays().front();
    ASSERT_TRUE(stage.tap(tray));
    EXPECT_EQ(game->getSelected(), tray);
    ASSERT_TRUE(stage.tap(dish()));
    EXPECT_EQ(game->getSelected(), dish());
    EXPECT_TRUE(dish()->isSelected());

    // An empty spot of the dining room drops the selection.
    stage.tapAt({400.f, 300.f});
    EXPECT_EQ(game->getSelected(), nullptr);
    EXPECT_FALSE(dish()->isSelected());
}
