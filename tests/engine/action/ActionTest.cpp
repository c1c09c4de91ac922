// Actions end exactly where and when their durations say, whatever the frame length.
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace eng;
using eng::testing::Stage;

namespace {
// Drives actions on nodes in a running scene and checks where they end, when their callbacks fire
// and what stopping or removing a node does to them. The constructor runs a scene holding one
// plain node, which most tests act on; further nodes are added to `scene` because actions on a
// node outside it do not advance. Tests pick the frame length through `frame` or `runFor`, so the
// same action can be cut at different points. Several use frames that outlast a step, to see what
// happens to the time left over.
struct ActionStage : Stage {
    Scene* scene = nullptr;
    Node* node = nullptr;
    ActionStage() {
        scene = Scene::create();
        run(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Frames of `dt` until at least `seconds` have passed; returns the frames run.
    int runFor(double seconds, float dt) {
        int frames = 0;
        // The slack of 1e-6 avoids an extra frame when the summed time falls just short of
        // `seconds`. Ten seconds at 1/7 s gives 70 frames.
        for (double t = 0; t + 1e-6 < seconds; t += dt, ++frames)
            frame(dt);
        return frames;
    }
};
} // namespace

TEST(Actions, SequenceOfMovesEndsAtTheSumAtTheSummedTime) {
    for (float dt : {1.f / 60, 1.f / 7, 0.5f}) {
        ActionStage stage;
        double doneAt = -1;
        stage.node->runAction(Sequence::create(MoveBy::create(0.3f, {10, 0}), MoveBy::create(0.45f, {0, 20}),
                                               MoveBy::create(0.25f, {-4, 1}),
                                               CallFunc::create([&] { doneAt = stage.time(); })));
        double start = stage.time();
        stage.runFor(2.0, dt);
        // The chain ends in the first frame that reaches 1 s of its time (the callback sees the
        // stage clock as it was when that frame began).
        double expected = start + (std::ceil(1.0 / dt - 1e-4) - 1) * dt;
        // For dt = 0.5 the chain needs ceil(2 - 0.0001) = 2 frames and the second begins at 0.5 s,
        // so the callback reads start + 0.5. Without the 1e-4, a quotient a hair above a whole
        // number would count one frame too many.
        EXPECT_NEAR(doneAt, expected, 1e-4) << dt;
        // The offsets add up to 10 + 0 - 4 = 6 and 0 + 20 + 1 = 21.
        EXPECT_TRUE(stage.node->getPosition().equals({6, 21})) << dt;
        EXPECT_EQ(stage.node->getNumberOfRunningActions(), 0u);
    }
}

TEST(Actions, SequenceHandsLeftoverTimeToTheNextStep) {
    ActionStage stage;
    stage.node->runAction(Sequence::create(MoveBy::create(0.25f, {100, 0}), MoveBy::create(1.f, {0, 100})));
    // One frame covers the whole first move and has 0.25 s to spare. If that rest were dropped, y
    // would still be 0 here.
    stage.frame(0.5f);
    // 0.25 s into the second move.
    EXPECT_TRUE(stage.node->getPosition().equals({100, 25}, 1e-3f));
}

TEST(Actions, EasesAndJumpsEndOnTheirTargets) {
    ActionStage stage;
    Node* n = stage.node;
    n->runAction(EaseBackOut::create(ScaleTo::create(0.4f, 2.f)));
    Node* m = Node::create();
    stage.scene->addChild(m);
    m->runAction(EaseBackIn::create(MoveTo::create(0.4f, {50, 60})));
    Node* j = Node::create();
    stage.scene->addChild(j);
    j->runAction(JumpBy::create(1.f, {100, 0}, 40.f, 1));

    // The extremes have to be collected frame by frame, since an overshoot or a pull back leaves
    // no trace in the final position or scale.
    float peakScale = 0, minX = 0, peakY = 0;
    for (int i = 0; i < 61; ++i) {
        stage.frame();
        peakScale = std::max(peakScale, n->getScale());
        minX = std::min(minX, m->getPositionX());
        peakY = std::max(peakY, j->getPositionY());
    }
    EXPECT_GT(peakScale, 2.f) << "back-out overshoots";
    EXPECT_LT(minX, 0.f) << "back-in pulls back first";
    EXPECT_FLOAT_EQ(n->getScale(), 2.f);
    EXPECT_TRUE(m->getPosition().equals({50, 60}));
    // The top of the jump may fall between two frames, so the highest sample can lie a little
    // under 40.
    EXPECT_NEAR(peakY, 40.f, 0.5f);
    EXPECT_TRUE(j->getPosition().equals({100, 0}));
}

TEST(Actions, RepeatForeverKeepsExactLoops) {
    ActionStage stage;
    int loops = 0;
    stage.node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0}), CallFunc::create([&] { ++loops; }))));
    // Each half of the loop lasts three and a half frames, so the turn falls inside a frame.
    // Losing the remainder there would make the loops run late and the count come out below 10.
    stage.runFor(10.0, 1.f / 7);
    EXPECT_EQ(loops, 10);
    EXPECT_NEAR(stage.node->getPositionX(), 0.f, 1e-2f);
}

TEST(Actions, RemoveSelfInsideASequenceAndTags) {
    ActionStage stage;
    bool after = false;
    stage.node->runAction(Sequence::create(DelayTime::create(0.2f), RemoveSelf::create(),
                                           CallFunc::create([&] { after = true; })));
    Action* tagged = stage.scene->runAction(RepeatForever::create(RotateBy::create(1.f, 90)));
    // The tag is set after the action has started, and the lookup must still find it.
    tagged->setTag(7);
    EXPECT_EQ(stage.scene->getActionByTag(7), tagged);
    stage.step(0.5f);
    EXPECT_EQ(stage.scene->getChildrenCount(), 0u);
    // Removing with clean-up stopped the sequence, so what came after it never ran.
    EXPECT_FALSE(after);
    // Stopping takes effect at once: no frame runs between this call and the checks below.
    stage.scene->stopActionByTag(7);
    EXPECT_EQ(stage.scene->getActionByTag(7), nullptr);
    EXPECT_EQ(stage.scene->getNumberOfRunningActions(), 0u);
}

TEST(Actions, ActionOnANodeThatIsNotRunningWaits) {
    ActionStage stage;
    Node* offStage = Node::create();
    // No parent holds this node yet, so the test keeps its own reference until the `release` at
    // the end.
    offStage->retain();
    offStage->runAction(MoveBy::create(1.f, {10, 0}));
    // These 2 s must not count towards the move. Once the node is in the scene it still needs its
    // full second to reach 10.
    stage.step(2.f);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 0.f);
    stage.scene->addChild(offStage);
    stage.step(1.f);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 10.f);
    offStage->release();
}

TEST(Actions, CallbackThatDestroysItsOwnTreeIsSafe) {
    ActionStage stage;
    Node* parent = Node::create();
    stage.scene->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child);
    bool called = false;
    child->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                          called = true;
                                          // Takes away the parent of the very node whose sequence
                                          // is making this call, with another move still to come
                                          // in that sequence and an endless action on the parent.
                                          // Neither pointer may be used after the step, as the
                                          // nodes may be gone by then.
                                          parent->removeFromParent();
                                      }),
                                      MoveBy::create(0.1f, {1, 1})));
    parent->runAction(RepeatForever::create(MoveBy::create(1.f, {1, 0})));
    stage.step(0.5f);
    EXPECT_TRUE(called);
    EXPECT_EQ(stage.scene->getChildrenCount(), 1u) << "the stage's own node stays";
}

TEST(Actions, StoppingFromACallbackEndsTheWholeActionWhateverTheFrameLength) {
    struct Case {
        std::string name;
        std::function<Action*(Node*)> make;
        Vec2 stoppedAt;
    };
    // Captures the node pointer by value, because the callback runs long after this lambda has
    // returned.
    auto stopAll = [](Node* node) { return CallFunc::create([node] { node->stopAllActions(); }); };
    std::vector<Case> cases{
        {"sequence",
         [&](Node* n) {
             // The upward move must not run, even when a single 2 s frame would cover all three
             // steps.
             return Sequence::create(MoveBy::create(0.1f, {10, 0}), stopAll(n),
                                     MoveBy::create(0.1f, {0, 10}));
         },
         {10, 0}},
        {"repeat",
         [&](Node* n) {
             // The stop comes in the first of five rounds, so x stays at 1 instead of reaching 5.
             return Repeat::create(Sequence::create(MoveBy::create(0.1f, {1, 0}), stopAll(n)), 5);
         },
         {1, 0}},
        {"repeat forever",
         [&](Node* n) {
             return RepeatForever::create(Sequence::create(MoveBy::create(0.1f, {1, 0}), stopAll(n)));
         },
         {1, 0}},
        {"nested",
         [&](Node* n) {
             // The inner repeat finishes both its moves, giving x = 2, before the stop ends the
             // outer loop as well.
             return RepeatForever::create(Sequence::create(Repeat::create(MoveBy::create(0.05f, {1, 0}), 2),
                                                           stopAll(n), MoveBy::create(1.f, {0, 5})));
         },
         {2, 0}},
        {"spawn",
         [&](Node* n) {
             // The stop fires in the first branch before the second has moved, and it must end
             // that branch too, hence (0, 0).
             return Spawn::create(Sequence::create(stopAll(n), DelayTime::create(1.f)),
                                  Sequence::create(MoveBy::create(1.f, {0, 10})));
         },
         {0, 0}},
        {"remove self",
         [&](Node*) {
             return Sequence::create(MoveBy::create(0.1f, {3, 0}), RemoveSelf::create(true),
                                     MoveBy::create(0.1f, {0, 3}));
         },
         {3, 0}},
    };
    for (const Case& c : cases)
        for (float dt : {1.f / 60, 0.25f, 2.f}) {
            ActionStage stage;
            // RemoveSelf takes the node out of the scene, so this reference keeps it alive for the
            // checks after the step.
            RefPtr<Node> node(stage.node);
            node->runAction(c.make(stage.node));
            stage.frame(dt);
            // With 1/60 s frames the callback has not been reached after one frame. The extra
            // second gets there, and also gives a wrongly surviving action time to move the node.
            stage.step(1.f);
            EXPECT_TRUE(node->getPosition().equals(c.stoppedAt)) << c.name << " at " << dt;
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name << " at " << dt;
        }
}

TEST(Actions, LoopingAnimateShowsTheFirstFrameAtEachLoopBoundary) {
    Texture2D* texture = TextureCache::getInstance().getStandIn();
    std::vector<SpriteFrame*> frames;
    // `frames` holds bare pointers and is used again for each stage, so these references keep the
    // sprite frames alive throughout.
    std::vector<RefPtr<SpriteFrame>> kept;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(SpriteFrame::create(texture, {static_cast<float>(i * 8), 0, 8, 8}));
        kept.emplace_back(frames.back());
    }
    auto shown = [](const Sprite* sprite) { return static_cast<int>(sprite->getTextureRect().origin.x) / 8; };
    // Frame lengths exact in binary, so frame changes and loop ends fall exactly on frames.
    for (bool forever : {false, true})
        for (float dt : {1.f / 64, 1.f / 32, 0.125f, 0.25f}) {
            ActionStage stage;
            Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
            stage.scene->addChild(sprite);
            // Three frames of 0.25 s make a loop of 0.75 s, and two loops end at 1.5 s.
            auto* animate = Animate::create(Animation::create(frames, 0.25f, 2));
            if (forever) {
                sprite->runAction(RepeatForever::create(animate));
            } else {
                sprite->runAction(animate);
            }
            for (int n = 1; n * dt <= 2.f; ++n) {
                stage.frame(dt);
                double elapsed = n * static_cast<double>(dt);
                // At 0.75 s the index is 3 % 3 = 0, the first frame of the next loop and not the
                // last of the old one. At 1.5 s the single run stays on frame 2, while the endless
                // one gives 6 % 3 = 0.
                int expected =
                    !forever && elapsed >= 1.5 ? 2 : static_cast<int>(std::floor(elapsed / 0.25)) % 3;
                ASSERT_EQ(shown(sprite), expected)
                    << (forever ? "forever" : "once") << " dt " << dt << " at " << elapsed;
            }
        }
}
