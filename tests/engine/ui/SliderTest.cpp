// Slider: the value a drag leaves, what the callback hears, the thumb and the filled bar, and the
// touches a slider must not take.
#include "engine/ui/ControlSlider.h"

#include "engine/assets/Texture2D.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace eng;
using eng::testing::Stage;

namespace {

// Makes a new sprite on each call, so the parts of a slider never share one. Only the size
// matters, and fractions of a pixel are cut off.
Sprite* picture(float w, float h) {
    return Sprite::createWithTexture(
        Texture2D::create(static_cast<int>(w), static_cast<int>(h), {}, "slider"));
}

} // namespace

TEST(ControlSlider, DraggingSetsTheValue) {
    // A 200-wide track centred at (400, 240): x 300 is the minimum 0, x 500 the maximum 10.
    struct Case {
        const char* what;
        Vec2 from, to;
        // Applied before the scene runs. An empty function leaves the slider as it was built.
        std::function<void(ControlSlider*)> setup;
        float value; // after the drag
        bool heard;  // whether the callback was called
    };
    // The value is (x - 300) / 200 * 10, so x 450 gives 7.5 and x 350 gives 2.5. The thumb is 20
    // wide and reaches 10 beyond the track, which is why x 292 still grabs it. With a height of 30
    // the slider ends at y 255, well below a touch at 300.
    const Case cases[] = {
        {"drag the thumb three quarters along", {300, 240}, {450, 245}, nullptr, 7.5f, true},
        {"past the end stops at the maximum", {300, 240}, {700, 240}, nullptr, 10.f, true},
        {"a touch on the track jumps there", {350, 238}, {350, 238}, nullptr, 2.5f, true},
        {"the thumb's half-width beyond the end still grabs", {292, 240}, {400, 240}, nullptr, 5.f, true},
        {"above the slider", {400, 300}, {450, 300}, nullptr, 0.f, false},
        {"disabled", {300, 240}, {450, 240}, [](ControlSlider* s) { s->setEnabled(false); }, 0.f, false},
        {"hidden", {300, 240}, {450, 240}, [](ControlSlider* s) { s->setVisible(false); }, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        ControlSlider* slider = ControlSlider::create(picture(200, 10), picture(200, 10), picture(20, 30));
        ASSERT_NE(slider, nullptr);
        // The minimum is left at its default of 0, where the value also starts. Cases that miss
        // the slider therefore expect 0.
        slider->setMaximumValue(10.f);
        slider->setPosition({400, 240});
        std::vector<float> heard;
        // The callback refers to locals of this loop pass, so it may only be called while they are
        // alive.
        slider->setValueChangedCallback([&](ControlSlider* sender, float value) {
            EXPECT_EQ(sender, slider);
            heard.push_back(value);
        });
        if (c.setup) c.setup(slider);
        Scene* scene = Scene::create();
        scene->addChild(slider);
        stage.run(scene);

        stage.swipe(c.from, c.to, 4);
        EXPECT_FLOAT_EQ(slider->getValue(), c.value);
        EXPECT_EQ(!heard.empty(), c.heard);
        if (!heard.empty()) {
            // The last report must equal the value that stays, or a listener would be left showing
            // an outdated one.
            EXPECT_FLOAT_EQ(heard.back(), c.value);
        }
        // Starting at 1 gives each report a predecessor and skips the loop when none or just one
        // was heard.
        for (size_t i = 1; i < heard.size(); ++i)
            EXPECT_NE(heard[i], heard[i - 1]) << "only changes are heard";
        EXPECT_FALSE(slider->isDragging());
        // The thumb's x is measured inside the slider: 7.5 of 10 on a 200-wide track is 150. The
        // filled bar shows the same share as a percentage, 75.
        EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), c.value / 10.f * 200.f);
        EXPECT_FLOAT_EQ(slider->getProgressTimer()->getPercentage(), c.value * 10.f);
    }
}

TEST(ControlSlider, RangeAndValueStayConsistent) {
    Stage stage;
    // The picture for the filled part is required, and creation yields null without it.
    EXPECT_EQ(ControlSlider::create(picture(10, 10), nullptr, picture(4, 4)), nullptr);
    ControlSlider* slider = ControlSlider::create(picture(100, 10), picture(100, 10), picture(10, 20));
    EXPECT_EQ(slider->getContentSize(), Size(100, 20)) << "as wide as the track, as tall as the thumb";
    int calls = 0;
    slider->setValueChangedCallback([&](ControlSlider*, float) { ++calls; });
    // Raising the minimum to 2 carries the value up from 0, as it may not lie below the range.
    slider->setMinimumValue(2.f);
    slider->setMaximumValue(4.f);
    EXPECT_EQ(slider->getValue(), 2.f);
    slider->setValue(9.f);
    EXPECT_EQ(slider->getValue(), 4.f);
    // A maximum below the minimum pulls the minimum down with it. The range shrinks to the single
    // point 1, and the value follows.
    slider->setMaximumValue(1.f);
    EXPECT_EQ(slider->getMinimumValue(), 1.f);
    EXPECT_EQ(slider->getValue(), 1.f);
    EXPECT_EQ(calls, 0) << "set by code, not by the finger";
}
