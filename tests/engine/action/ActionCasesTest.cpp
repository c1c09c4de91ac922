// One table for the actions other tests do not build: each case is looked at before its first
// step, in its middle and past its end, at several frame lengths. The last frame before a sample
// is shortened to land on it, so every frame rate samples the same moments.
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/TextureCache.h"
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

// Runs a table of actions on a sprite and compares one number read from it at three moments.
// `cases` builds the table, and the test gives each pairing of case and frame length a new stage,
// scene and sprite. `make` prepares the sprite and returns the action, `probe` reads the value
// before a frame has run, and `runUntil` then advances the stage to `midTime` and on to 2 s. An
// action added here must therefore finish within 2 s.
struct Case {
    std::string name;
    // Sets the sprite up and makes the action.
    std::function<Action*(Sprite*)> make;
    std::function<float(const Sprite*)> probe;
    float start;
    double midTime;
    float mid;
    float end;
};

// Three 8-pixel-wide frames side by side on the stand-in picture; the probe tells which is shown.
std::vector<SpriteFrame*> makeFrames() {
    Texture2D* texture = TextureCache::getInstance().getStandIn();
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(SpriteFrame::create(texture, {static_cast<float>(i * 8), 0, 8, 8}));
    return frames;
}

// The frames start at x = 0, 8 and 16, so dividing by the width gives index 0, 1 or 2.
float shownFrame(const Sprite* s) {
    return s->getTextureRect().origin.x / 8.f;
}
float rotation(const Sprite* s) {
    return s->getRotation();
}
float opacity(const Sprite* s) {
    return s->getOpacity();
}
float x(const Sprite* s) {
    return s->getPositionX();
}

std::vector<Case> cases() {
    auto red = [](const Sprite* s) { return static_cast<float>(s->getColor().r); };
    auto blue = [](const Sprite* s) { return static_cast<float>(s->getColor().b); };
    // Puts 0.4 s before an instant action, so the start probe sees the old state and the middle
    // probe at 0.5 s the new one.
    auto after = [](FiniteTimeAction* instant) { return Sequence::create(DelayTime::create(0.4f), instant); };
    // The last four values of a row are start, midTime, mid and end. RotateTo 270 from 0 ends at
    // -90 and so is at -45 halfway, while RotateBy 400 keeps its full turn and passes 200.
    return {
        {"RotateTo", [](Sprite*) { return RotateTo::create(1.f, 90.f); }, rotation, 0, 0.5, 45, 90},
        {"RotateTo turns the short way", [](Sprite*) { return RotateTo::create(1.f, 270.f); }, rotation, 0,
         0.5, -45, -90},
        {"RotateBy past a full turn", [](Sprite*) { return RotateBy::create(1.f, 400.f); }, rotation, 0, 0.5,
         200, 400},
        {"FadeIn",
         [](Sprite* s) {
             // A sprite starts opaque, so it has to be made transparent first. A quarter of 255 is
             // 63.75, and the expected 64 shows that opacity is rounded, not cut off.
             s->setOpacity(0);
             return FadeIn::create(1.f);
         },
         opacity, 0, 0.25, 64, 255},
        {"FadeOut", [](Sprite*) { return FadeOut::create(1.f); }, opacity, 255, 0.25, 191, 0},
        {"FadeTo",
         [](Sprite* s) {
             s->setOpacity(200);
             return FadeTo::create(1.f, 100);
         },
         opacity, 200, 0.25, 175, 100},
        {"TintTo red",
         [](Sprite*) {
             return TintTo::create(1.f, {0, 100, 200});
         },
         red, 255, 0.25, 191, 0},
        {"TintTo blue",
         [](Sprite*) {
             // Blue falls from 255 to 200: after a quarter of the time it is 255 - 13.75 = 241.25,
             // read as 241.
             return TintTo::create(1.f, {0, 100, 200});
         },
         blue, 255, 0.25, 241, 200},
        {"Spawn runs both, the move",
         [](Sprite*) {
             return Spawn::create(MoveBy::create(1.f, {100, 0}), RotateBy::create(0.5f, 90.f));
         },
         x, 0, 0.75, 75, 100},
        {"Spawn runs both, the shorter turn",
         [](Sprite*) {
             // At 0.75 s the half-second turn is over and must hold its 90 degrees while the move
             // goes on.
             return Spawn::create(MoveBy::create(1.f, {100, 0}), RotateBy::create(0.5f, 90.f));
         },
         rotation, 0, 0.75, 90, 90},
        {"Repeat",
         [](Sprite*) {
             // 0.625 s is two and a half rounds of 0.25 s, hence 25; four rounds end at 40.
             return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4);
         },
         x, 0, 0.625, 25, 40},
        {"Animate", [](Sprite*) { return Animate::create(Animation::create(makeFrames(), 0.25f, 1)); },
         shownFrame, 0, 0.6, 2, 2},
        {"Animate looped", [](Sprite*) { return Animate::create(Animation::create(makeFrames(), 0.2f, 2)); },
         shownFrame, 0, 0.7, 0, 2},
        {"Place",
         [=](Sprite*) {
             return after(Place::create({30, 40}));
         },
         x, 0, 0.5, 30, 30},
        {"FlipX", [=](Sprite*) { return after(FlipX::create(true)); },
         [](const Sprite* s) { return s->isFlippedX() ? 1.f : 0.f; }, 0, 0.5, 1, 1},
        {"FlipY", [=](Sprite*) { return after(FlipY::create(true)); },
         [](const Sprite* s) { return s->isFlippedY() ? 1.f : 0.f; }, 0, 0.5, 1, 1},
        {"Show",
         [=](Sprite* s) {
             s->setVisible(false);
             return after(Show::create());
         },
         [](const Sprite* s) { return s->isVisible() ? 1.f : 0.f; }, 0, 0.5, 1, 1},
        {"Hide", [=](Sprite*) { return after(Hide::create()); },
         [](const Sprite* s) { return s->isVisible() ? 1.f : 0.f; }, 1, 0.5, 0, 0},
        {"EaseSineOut",
         [](Sprite*) {
             // The sine ease is ahead of a linear move at half time: about 70.7 instead of 50.
             return EaseSineOut::create(MoveBy::create(1.f, {100, 0}));
         },
         x, 0, 0.5, 100.f * std::sin(kPi / 4.f), 100},
    };
}

// Frames of `dt`, the last one shortened so the clock lands on `until`.
void runUntil(Stage& stage, double& clock, double until, float dt) {
    // Stops while a last frame of at most about `dt` is still to run. From 0 to 0.625 with 0.3 the
    // frames are 0.3, 0.3 and 0.025. The small margin keeps rounding in the summed clock from
    // adding a sliver of a frame.
    while (clock + dt < until - 1e-9) {
        stage.frame(dt);
        clock += dt;
    }
    if (until - clock > 1e-9) stage.frame(static_cast<float>(until - clock));
    // Setting the clock exactly keeps rounding errors from carrying over into the next call.
    clock = until;
}

} // namespace

TEST(ActionCases, StartMiddleAndEndAtEveryFrameRate) {
    for (const Case& c : cases())
        for (float dt : {1.f / 60, 1.f / 24, 0.3f}) {
            Stage stage;
            Scene* scene = Scene::create();
            stage.run(scene);
            // The first frame of each animation is the one the sprite starts with.
            Sprite* sprite = Sprite::createWithSpriteFrame(makeFrames()[0]);
            scene->addChild(sprite);
            sprite->runAction(c.make(sprite));
            std::string where = c.name + " at dt " + std::to_string(dt);
            EXPECT_NEAR(c.probe(sprite), c.start, 1e-3) << where << ", start";
            double clock = 0;
            runUntil(stage, clock, c.midTime, dt);
            // The middle gets a wider tolerance than the start and end, as it rests on a sum of
            // many float frame lengths.
            EXPECT_NEAR(c.probe(sprite), c.mid, 0.05) << where << ", middle";
            runUntil(stage, clock, 2.0, dt);
            EXPECT_NEAR(c.probe(sprite), c.end, 1e-3) << where << ", end";
            EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << where;
        }
}
