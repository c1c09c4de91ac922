// The touch play of the game scene: the floor, tables, kitchen items and dishes, and the legs of
// the waitress's trips between the counter and the tables. The handlers are registered on their
// nodes by the set-up; a tap that reaches one here changes nothing yet.
#include "game/GameScene.h"

void GameScene::touchFunc(eng::Ref*, eng::ui::Widget::TouchEventType) {}
void GameScene::tableTouchFunc(eng::Ref*, eng::ui::Widget::TouchEventType) {}
void GameScene::foodTouchFunc(eng::Ref*, eng::ui::Widget::TouchEventType) {}
void GameScene::machineTouchFunc(eng::Ref*, eng::ui::Widget::TouchEventType) {}
void GameScene::trayTouchFunc(eng::Ref*, eng::ui::Widget::TouchEventType) {}
void GameScene::dishTouchFunc(eng::Ref*, eng::ui::Widget::TouchEventType) {}

void GameScene::newBacon(int) {}
void GameScene::newChips(int) {}

void GameScene::startToDish(Table*) {}
void GameScene::toTableX(Table*) {}
void GameScene::toTableY(Table*) {}
void GameScene::serve(Table*) {}
void GameScene::tableToTable(Table*) {}
void GameScene::func1(Table*) {}
void GameScene::backToDishY(Table*) {}
void GameScene::backToDishX() {}
void GameScene::dishToStart() {}
void GameScene::afterServe(Dish*, Table*) {}
void GameScene::atCounter(Dish*) {}
void GameScene::atStart() {}
