// The modal blocker: while it is on stage no touch reaches what lies below it; once it has left
// the stage touches reach them again.
#include "config/LayerEx.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

using namespace eng;
using eng::testing::Stage;

namespace {

// A square that counts the touches that begin on it, as a button would.
class Pad : public Node {
public:
    ENG_CREATE_FUNC(Pad)
    bool init() override {
        if (!Node::init()) return false;
        setContentSize({100.f, 100.f});
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            Vec2 local = convertToNodeSpace(touch->getLocation());
            if (!Rect(0, 0, 100, 100).containsPoint(local)) return false;
            ++presses;
            return true;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
    int presses = 0;
};

} // namespace

TEST(LayerEx, SwallowsEveryTouchWhileShown) {
    Stage stage;
    Scene* scene = Scene::create();
    Pad* pad = Pad::create();
    pad->setPosition(350, 190);
    scene->addChild(pad);
    stage.run(scene);
    stage.tap(pad);
    ASSERT_EQ(pad->presses, 1);

    LayerEx* blocker = LayerEx::create();
    ASSERT_NE(blocker, nullptr);
    scene->addChild(blocker, 1);
    stage.tap(pad);
    stage.tapAt({5.f, 5.f});
    stage.swipe({360.f, 200.f}, {440.f, 280.f});
    EXPECT_EQ(pad->presses, 1) << "nothing below the layer is pressed";

    // The blocker goes with the layer; a second entry does not leave a second listener behind.
    blocker->retain();
    blocker->removeFromParentAndCleanup(false);
    stage.tap(pad);
    EXPECT_EQ(pad->presses, 2);
    scene->addChild(blocker, 1);
    blocker->release();
    stage.tap(pad);
    EXPECT_EQ(pad->presses, 2);
    blocker->removeFromParent();
    stage.tap(pad);
    EXPECT_EQ(pad->presses, 3);
}

TEST(LayerEx, BlocksAPadAddedLaterAtALowerZ) {
    Stage stage;
    Scene* scene = Scene::create();
    scene->addChild(LayerEx::create(), 5);
    Pad* pad = Pad::create();
    scene->addChild(pad, 0);
    stage.run(scene);
    stage.tap(pad);
    EXPECT_EQ(pad->presses, 0);
}
