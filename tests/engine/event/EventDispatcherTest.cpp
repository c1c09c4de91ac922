// Custom events under changes during dispatch, and touches: topmost first, swallowing, and
// nothing for hidden or off-stage nodes.
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using eng::testing::Stage;

// Checks who hears an event, and in what order, while listeners and nodes change. The custom event
// tests add and remove listeners from inside a running callback and compare the recorded calls.
// The touch tests use TouchStage, which puts a scene on stage and fills it with boxes whose
// listeners write their names to began. A tap then shows the order of delivery, which follows z
// order, visibility and whether a listener swallows the touch.
TEST(CustomEvents, ChangesDuringDispatch) {
    Stage stage;
    EventDispatcher* d = stage.director()->getEventDispatcher();
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; it is filled in before
    // the dispatch reads it.
    EventListenerCustom* second = nullptr;
    d->addCustomEventListener("e", [&](EventCustom* event) {
        calls.push_back("first:" + std::to_string(*static_cast<int*>(event->getUserData())));
        d->addCustomEventListener("e", [&](EventCustom*) { calls.push_back("late"); });
        d->removeEventListener(second);
    });
    second = d->addCustomEventListener("e", [&](EventCustom*) { calls.push_back("second"); });
    int payload = 42;
    d->dispatchCustomEvent("e", &payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:42"}))
        << "added: not called; removed: not called after";
    calls.clear();
    // By now the name holds the first listener and the late one added during the dispatch, and
    // both must go.
    d->removeCustomEventListeners("e");
    d->dispatchCustomEvent("e", &payload);
    EXPECT_TRUE(calls.empty()) << "every listener of the name is gone";
    EXPECT_EQ(d->customListenerCount("e"), 0u);
}

TEST(CustomEvents, ListenerRemovingAllOfItsNameWhileDispatching) {
    Stage stage;
    EventDispatcher* d = stage.director()->getEventDispatcher();
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        d->addCustomEventListener("x", [&](EventCustom*) {
            ++calls;
            d->removeCustomEventListeners("x");
        });
    d->dispatchCustomEvent("x");
    // The first callback removes all three listeners, itself included, while it is still running,
    // so the other two are never reached.
    EXPECT_EQ(calls, 1);
}

namespace {
struct TouchStage : Stage {
    Scene* scene = Scene::create();
    std::vector<std::string> began;
    // The scene goes on stage before a box is added, since nodes off stage receive no touches.
    TouchStage() { run(scene); }
    // A hit is recorded before claim is returned, so began lists who was asked, not who took the
    // touch.
    Node* box(const std::string& name, Rect rect, int z, bool swallow, bool claim = true) {
        Node* node = Node::create();
        node->setName(name);
        node->setPosition(rect.origin);
        node->setContentSize(rect.size);
        scene->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, node, claim](Touch* touch, Event*) {
            // In node space the box starts at zero wherever the node stands, so the rectangle
            // needs just the size.
            Vec2 local = node->convertToNodeSpace(touch->getLocation());
            Rect r{{}, node->getContentSize()};
            if (!r.containsPoint(local)) return false;
            began.push_back(node->getName());
            return claim;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }
};
} // namespace

TEST(Touches, TopmostFirstAndSwallowing) {
    TouchStage stage;
    stage.box("back", {0, 0, 100, 100}, 0, false);
    Node* middle = stage.box("middle", {0, 0, 100, 100}, 1, true);
    stage.box("front", {0, 0, 100, 100}, 2, false);
    stage.tapAt({50, 50});
    EXPECT_EQ(stage.began, (std::vector<std::string>{"front", "middle"})) << "middle swallows";

    stage.began.clear();
    // Hiding the middle box also stops it swallowing, so the touch now reaches the back one.
    middle->setVisible(false);
    stage.tapAt({50, 50});
    EXPECT_EQ(stage.began, (std::vector<std::string>{"front", "back"})) << "hidden nodes get nothing";

    stage.began.clear();
    middle->setVisible(true);
    // Order 5 beats the front box's 2; middle is asked first and swallows the touch before the
    // others hear it.
    middle->setLocalZOrder(5);
    stage.tapAt({50, 50});
    EXPECT_EQ(stage.began, (std::vector<std::string>{"middle"})) << "z order decides who is on top";
}

TEST(Touches, HiddenAncestorAndOffStageNodes) {
    TouchStage stage;
    Node* parent = stage.box("parent", {0, 0, 100, 100}, 0, false);
    auto* listener = EventListenerTouchOneByOne::create();
    int childTouches = 0;
    // There is no hit test here, so a tap counts whenever the dispatcher delivers it to the child.
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++childTouches;
        return true;
    };
    Node* child = Node::create();
    parent->addChild(child);
    stage.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    parent->setVisible(false);
    stage.tapAt({50, 50});
    EXPECT_EQ(childTouches, 0);
    parent->setVisible(true);
    // Keeps the child alive while it has no parent; the matching release comes after the parent
    // holds it again.
    child->retain();
    child->removeFromParent();
    stage.tapAt({50, 50});
    EXPECT_EQ(childTouches, 0);
    parent->addChild(child);
    child->release();
    stage.tapAt({50, 50});
    // The listener was registered once and works again after the child returns to the stage.
    EXPECT_EQ(childTouches, 1);
}

TEST(Touches, HandlerRemovingItsOwnNodeIsSafe) {
    TouchStage stage;
    Node* node = Node::create();
    stage.scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    // The touch is claimed although its node has just left the scene, so the end of the tap finds
    // no node to go to.
    listener->onTouchBegan = [node](Touch*, Event*) {
        node->removeFromParent();
        return true;
    };
    listener->onTouchEnded = [](Touch*, Event*) { FAIL() << "the node is gone"; };
    stage.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    stage.tapAt({10, 10});
    EXPECT_EQ(stage.scene->getChildrenCount(), 0u);
}
