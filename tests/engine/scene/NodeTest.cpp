// Node: the order children are drawn in, cascading opacity and colour, anchors, space conversion
// under a turned and scaled parent, lookup by name, and the lifecycle hooks each node gets once
// per entry however its children arrive or leave.
#include "engine/scene/Node.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;
using eng::testing::Stage;

namespace {

// Writes every hook it gets into a shared journal as "name:hook".
class HookNode : public Node {
public:
    static HookNode* create(std::vector<std::string>& journal, const std::string& name) {
        auto* node = new HookNode(journal);
        node->init();
        node->setName(name);
        node->autorelease();
        return node;
    }
    // Runs after the base hook, as a game node adding its layers would.
    std::function<void()> whenEntered;

    void onEnter() override {
        Node::onEnter();
        mJournal.push_back(getName() + ":enter");
        if (whenEntered) whenEntered();
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        mJournal.push_back(getName() + ":finish");
    }
    void onExitTransitionDidStart() override {
        mJournal.push_back(getName() + ":exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        mJournal.push_back(getName() + ":exit");
        Node::onExit();
    }

private:
    explicit HookNode(std::vector<std::string>& journal) : mJournal(journal) {}
    std::vector<std::string>& mJournal;
};

// A scene whose onEnter adds a layer, which in its own onEnter adds a child.
class LayeredScene : public Scene {
public:
    static LayeredScene* create(std::vector<std::string>& journal) {
        auto* scene = new LayeredScene(journal);
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        HookNode* layer = HookNode::create(mJournal, "layer");
        layer->whenEntered = [this, layer] { layer->addChild(HookNode::create(mJournal, "button")); };
        addChild(layer);
    }

private:
    explicit LayeredScene(std::vector<std::string>& journal) : mJournal(journal) {}
    std::vector<std::string>& mJournal;
};

std::vector<std::string> namesInDrawOrder(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren())
        names.push_back(child->getName());
    return names;
}

Node* named(const std::string& name, int z = 0) {
    Node* node = Node::create();
    node->setName(name);
    node->setLocalZOrder(z);
    return node;
}

} // namespace

TEST(NodeHooks, ChildrenAddedDuringOnEnterFinishEnteringOnce) {
    // Directly, and behind a fade, where the entrance finishes only when the fade is over.
    for (bool fade : {false, true}) {
        // Before the stage: its end sends the exit hooks.
        std::vector<std::string> journal;
        Stage stage;
        if (fade) {
            stage.run(Scene::create());
            stage.director()->replaceScene(TransitionFade::create(0.5f, LayeredScene::create(journal)));
        } else {
            stage.director()->runWithScene(LayeredScene::create(journal));
        }
        stage.step(1.f);
        std::vector<std::string> expected{"layer:enter", "button:enter", "button:finish", "layer:finish"};
        EXPECT_EQ(journal, expected) << (fade ? "behind a fade" : "direct");
    }
}

TEST(NodeHooks, ChildAddedToAStageThatHasFinishedEnteringGetsBothHooksAtOnce) {
    std::vector<std::string> journal;
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    HookNode* late = HookNode::create(journal, "late");
    late->whenEntered = [&] { late->addChild(HookNode::create(journal, "inner")); };
    scene->addChild(late);
    std::vector<std::string> expected{"late:enter", "inner:enter", "inner:finish", "late:finish"};
    EXPECT_EQ(journal, expected);

    // Leaving and coming back is a new entry with one of each hook again.
    journal.clear();
    late->whenEntered = nullptr;
    late->retain();
    late->removeFromParentAndCleanup(false);
    scene->addChild(late);
    late->release();
    expected = {"late:exitStart", "inner:exitStart", "late:exit",    "inner:exit",
                "inner:enter",    "late:enter",      "inner:finish", "late:finish"};
    EXPECT_EQ(journal, expected);
}

TEST(NodeHooks, ChildrenMayRemoveThemselvesOrSiblingsDuringAHook) {
    std::vector<std::string> journal;
    Stage stage;
    Scene* scene = Scene::create();
    HookNode* parent = HookNode::create(journal, "parent");
    HookNode* first = HookNode::create(journal, "first");
    HookNode* second = HookNode::create(journal, "second");
    HookNode* third = HookNode::create(journal, "third");
    parent->addChild(first);
    parent->addChild(second);
    parent->addChild(third);
    // The first takes the second away before its turn, and itself leaves.
    first->whenEntered = [&] {
        parent->removeChild(second);
        first->removeFromParent();
    };
    scene->addChild(parent);
    stage.run(scene);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildren().front(), third);
    std::vector<std::string> expected{"first:enter",  "first:exitStart", "first:exit",   "third:enter",
                                      "parent:enter", "third:finish",    "parent:finish"};
    EXPECT_EQ(journal, expected);
}

TEST(NodeTree, EqualZKeepsTheOrderOfArrivalAndReorderingComesLast) {
    Stage stage; // drains what the test makes
    Node* parent = Node::create();
    parent->addChild(named("a"));
    parent->addChild(named("front", 5));
    parent->addChild(named("b"));
    parent->addChild(named("back", -1));
    parent->addChild(named("c"));
    EXPECT_EQ(namesInDrawOrder(parent), (std::vector<std::string>{"back", "a", "b", "c", "front"}));
    // A reordered child goes after the others of its new z, as if it had just arrived.
    parent->reorderChild(parent->getChildByName("a"), 0);
    EXPECT_EQ(namesInDrawOrder(parent), (std::vector<std::string>{"back", "b", "c", "a", "front"}));
    parent->getChildByName("front")->setLocalZOrder(0);
    EXPECT_EQ(namesInDrawOrder(parent), (std::vector<std::string>{"back", "b", "c", "a", "front"}));
    parent->getChildByName("b")->setLocalZOrder(-1);
    EXPECT_EQ(namesInDrawOrder(parent), (std::vector<std::string>{"back", "b", "c", "a", "front"}));
    parent->reorderChild(parent->getChildByName("back"), 9);
    EXPECT_EQ(namesInDrawOrder(parent), (std::vector<std::string>{"b", "c", "a", "front", "back"}));
}

TEST(NodeTree, FindDescendantByNamePrefersTheShallowestAndSkipsItself) {
    Stage stage; // drains what the test makes
    Node* root = named("target");
    Node* branch = named("branch");
    Node* deep = named("target");
    Node* shallow = named("target");
    branch->addChild(deep);
    root->addChild(branch);
    root->addChild(shallow);
    EXPECT_EQ(root->findDescendantByName("target"), shallow);
    EXPECT_EQ(branch->findDescendantByName("target"), deep);
    EXPECT_EQ(root->findDescendantByName("nobody"), nullptr);
    EXPECT_EQ(root->getChildByName("target"), shallow);
}

TEST(NodeAppearance, OpacityAndColourCascadeUnlessTurnedOff) {
    Stage stage; // drains what the test makes
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setColor({255, 128, 0});
    grandchild->setColor({128, 255, 255});
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 0));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(128, 128, 0));
    // A child added later takes what is handed down at once.
    Node* late = Node::create();
    child->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 64);
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 128, 0));

    child->setCascadeOpacityEnabled(false);
    child->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(128, 255, 255));
}

TEST(NodeAppearance, ColourLayerFillIsNotHandedDown) {
    Stage stage; // drains what the test makes
    for (const Color4B fill : {Color4B{0, 0, 0, 150}, Color4B{0, 0, 0, 0}}) {
        LayerColor* dim = LayerColor::create(fill, 800.f, 480.f);
        Node* board = Node::create();
        dim->addChild(board);
        EXPECT_EQ(board->getDisplayedOpacity(), 255);
        EXPECT_EQ(board->getDisplayedColor(), Color3B::WHITE);
        dim->setOpacity(40);
        EXPECT_EQ(board->getDisplayedOpacity(), 255);
        EXPECT_EQ(dim->getDisplayedOpacity(), 40);
    }
}

TEST(NodeTransform, AnchorPlacesTheBoxUnlessIgnored) {
    Stage stage; // drains what the test makes
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setPosition(100, 50);
    node->setAnchorPoint({0.5f, 0.5f});
    Rect box = node->getBoundingBox();
    EXPECT_TRUE(box.origin.equals({80, 40}));
    EXPECT_EQ(box.size, Size(40, 20));
    node->setScale(2.f);
    box = node->getBoundingBox();
    EXPECT_TRUE(box.origin.equals({60, 30}));
    EXPECT_EQ(box.size, Size(80, 40));
    // Ignoring the anchor puts the corner on the position; scaling still turns about the anchor.
    node->setScale(1.f);
    node->setIgnoreAnchorPointForPosition(true);
    box = node->getBoundingBox();
    EXPECT_TRUE(box.origin.equals({100, 50}));
    EXPECT_TRUE(node->convertToWorldSpaceAR({}).equals({120, 60}));
}

TEST(NodeTransform, SpaceConversionUnderATurnedAndScaledParent) {
    Stage stage; // drains what the test makes
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setRotation(90.f); // clockwise: the child's +x points down the screen
    parent->setScale(2.f, 3.f);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    parent->addChild(child);

    // The child's anchor sits 10 units along the parent's x, scaled by 2, turned to point down.
    EXPECT_TRUE(child->convertToWorldSpaceAR({}).equals({200, 80}, 1e-3f));
    // One unit along the child's y is three along the screen's x after the turn.
    EXPECT_TRUE(child->convertToWorldSpaceAR({0, 1}).equals({203, 80}, 1e-3f));
    for (Vec2 world : {Vec2(0, 0), Vec2(250, 75), Vec2(-30, 400)}) {
        Vec2 local = child->convertToNodeSpace(world);
        EXPECT_TRUE(child->convertToWorldSpace(local).equals(world, 1e-2f));
    }
    EXPECT_TRUE(parent->convertToNodeSpace({200, 80}).equals({10, 0}, 1e-3f));
}
