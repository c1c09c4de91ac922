// Scene files: one fixture that uses every field, and the ways a file can be wrong (unknown
// fields, missing, not JSON, references that loop), at run time and in strict mode.
#include "engine/reader/SceneReader.h"

#include "engine/assets/Texture2D.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHelper.h"

#include <gtest/gtest.h>

using namespace eng;
using eng::testing::Stage;

namespace {

// Loads scene fixtures through SceneReader and checks the node trees and log lines that come out.
// SceneStage supplies the fixture directory and switches strict mode on or off for its lifetime.
// The first test walks one large tree field by field, using find to fetch nodes by name and type,
// and then draws it. The others load faulty files: where strict mode gives null, the lenient mode
// may keep what it could build, and the log is checked in both.
struct SceneStage : Stage {
    explicit SceneStage(bool strict) : Stage(options()) { SceneReader::setStrict(strict); }
    // Strict mode is a static setting that outlives the stage, so it is put back for the tests
    // that follow.
    ~SceneStage() { SceneReader::setStrict(false); }
    // Static because it is called to build the argument for the Stage base, before that base
    // exists.
    static Options options() {
        Options o;
        o.assetRoot = SNACKBAR_FIXTURE_DIR;
        return o;
    }
};

template <class T> T* find(Node* root, const std::string& name) {
    T* node = ui::seekByName<T>(root, name);
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns a pointer. Callers therefore repeat the check with ASSERT before they use the
    // node.
    EXPECT_NE(node, nullptr) << name;
    return node;
}

} // namespace

TEST(SceneReader, BuildsEveryField) {
    SceneStage stage(true);
    Node* root = SceneReader::createNode("scenes/all.csb");
    ASSERT_NE(root, nullptr);
    // The message, with its front(), is evaluated only on failure, when the log is known to hold a
    // line.
    EXPECT_TRUE(stage.log().lines().empty()) << stage.log().lines().front();
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getTag(), 7);
    EXPECT_EQ(root->getContentSize(), Size(800, 480));

    auto* sprite = find<Sprite>(root, "sprite");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20)) << "the frame from the sheet named at top level";
    // The half in y shows that positions are not rounded to whole numbers.
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 20.5f));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(sprite->getScaleX(), 2.f);
    EXPECT_EQ(sprite->getScaleY(), 0.5f);
    EXPECT_EQ(sprite->getRotation(), 30.f);
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getColor(), Color3B(255, 0, 10));
    EXPECT_EQ(sprite->getLocalZOrder(), 3);
    auto* spriteFile = find<Sprite>(root, "spriteFile");
    ASSERT_TRUE(spriteFile);
    EXPECT_EQ(spriteFile->getContentSize(), Size(30, 20)) << "the picture's real size";
    EXPECT_FALSE(spriteFile->isVisible());
    EXPECT_EQ(root->getChildren().front(), spriteFile) << "z -1 is drawn first";

    auto* image = find<ui::ImageView>(root, "image");
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->isTouchEnabled());
    EXPECT_EQ(image->getContentSize(), Size(20, 20));
    EXPECT_EQ(image->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f)) << "the type's own anchor when none is given";
    auto* sized = find<ui::ImageView>(root, "imageSized");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->getContentSize(), Size(60, 10));
    EXPECT_FALSE(sized->isTouchEnabled());

    auto* panel = find<ui::Panel>(root, "panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(panel->getBackGroundColorType(), ui::Panel::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(0, 128, 0));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 100);
    EXPECT_EQ(panel->getBackGroundImageName(), "scenes/picture.png");
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());

    auto* button = find<ui::Button>(root, "button");
    ASSERT_TRUE(button);
    // The button sits below a node named "deep", not directly under the root, so the search by
    // name has to descend.
    EXPECT_EQ(button->getParent()->getName(), "deep");
    EXPECT_EQ(button->getTag(), 174);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getContentSize(), Size(40, 24));
    EXPECT_EQ(button->getNormalTextureName(), "scene_btn.png");
    EXPECT_EQ(button->getPressedTextureName(), "scene_btn_sel.png");
    EXPECT_EQ(button->getDisabledTextureName(), "scenes/picture.png");
    // Disabling makes the button show its third picture. The name getter alone would not prove
    // that the picture was found and loaded.
    button->setEnabled(false);
    ASSERT_TRUE(button->getShownTexture());
    EXPECT_EQ(button->getShownTexture()->getName(), "scenes/picture.png") << "not a frame name: a file";
    EXPECT_EQ(button->getTitleText(), "Play");
    EXPECT_EQ(button->getTitleFontSize(), 18.f);
    EXPECT_EQ(button->getTitleColor(), Color3B(10, 20, 30));

    auto* text = find<ui::Text>(root, "text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_EQ(text->getFontSize(), 24.f);
    EXPECT_EQ(text->getTextAreaSize(), Size(200, 40));
    // With a text area set, the node takes that size instead of the measured size of "Hello".
    EXPECT_EQ(text->getContentSize(), Size(200, 40));
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(text->getTextVerticalAlignment(), TextVAlignment::Bottom);

    auto* bar = find<ui::LoadingBar>(root, "bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getPercent(), 37.f);
    EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RIGHT);
    // The size stays that of the whole picture; it does not shrink with the percentage, which
    // would give 11.1 of the 30 at 37 percent.
    EXPECT_EQ(bar->getContentSize(), Size(30, 20));
    auto* barFrame = find<ui::LoadingBar>(root, "barFrame");
    ASSERT_TRUE(barFrame);
    EXPECT_EQ(barFrame->getContentSize(), Size(40, 24));
    // An empty bar still reports its full frame size above.
    EXPECT_EQ(barFrame->getPercent(), 0.f);

    auto* sparkle = find<ParticleSystem>(root, "sparkle");
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->getFile(), "particle/finite.plist");
    EXPECT_EQ(sparkle->getPosition(), Vec2(5, 6));

    // The referenced file's root takes the reference's place, with the reference's fields on top.
    Node* part = find<Node>(root, "partHere");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->getParent(), root);
    EXPECT_EQ(part->getPosition(), Vec2(400, 2)) << "x from the reference, y from the file";
    EXPECT_EQ(part->getTag(), 3);
    EXPECT_NE(part->getChildByName("partImage"), nullptr);
    EXPECT_NE(part->getChildByName("extra"), nullptr);
    // The reference's name replaced the one in the file, so the old name must no longer be found
    // anywhere in the tree.
    EXPECT_EQ(ui::seekByName(root, "partRoot"), nullptr);

    // The tree goes on stage and draws.
    Scene* scene = Scene::create();
    scene->addChild(root);
    stage.run(scene);
    // The checks above read stored values; one quad shows that the sprite also reaches the
    // renderer.
    EXPECT_EQ(stage.quadsOf(sprite).size(), 1u);
}

TEST(SceneReader, UnknownFields) {
    {
        SceneStage stage(true);
        EXPECT_EQ(SceneReader::createNode("scenes/unknown.csb"), nullptr);
        // One line in total, with both field names found, means that the reader gathers the
        // unknown fields into a single message.
        ASSERT_EQ(stage.log().lines().size(), 1u);
        EXPECT_EQ(stage.log().count("colour"), 1u);
        EXPECT_EQ(stage.log().count("touchEnabled"), 1u) << "a field of another type is unknown too";
    }
    {
        // A second stage gives this half its own log, so the line written in strict mode is not
        // counted here.
        SceneStage stage(false);
        Node* root = SceneReader::createNode("scenes/unknown.csb");
        ASSERT_NE(root, nullptr);
        // Both children survive in lenient mode; an unknown field costs neither its node nor the
        // siblings.
        EXPECT_NE(root->getChildByName("a"), nullptr);
        EXPECT_NE(root->getChildByName("b"), nullptr);
        EXPECT_EQ(stage.log().lines().size(), 1u) << "one line for the file";
    }
}

TEST(SceneReader, MissingAndMalformedFilesGiveNull) {
    // Strictness makes no difference here: without a readable file there is nothing to keep, so
    // both modes return null.
    for (bool strict : {false, true}) {
        for (const char* path : {"scenes/none.csb", "scenes/malformed.csb"}) {
            // Built inside the inner loop so that each path starts with an empty log and the count
            // of one holds per file.
            SceneStage stage(strict);
            EXPECT_EQ(SceneReader::createNode(path), nullptr) << path;
            EXPECT_EQ(stage.log().lines().size(), 1u) << path;
            EXPECT_EQ(stage.log().count(path), 1u) << path;
        }
    }
}

TEST(SceneReader, ReferenceCyclesEnd) {
    {
        SceneStage stage(true);
        EXPECT_EQ(SceneReader::createNode("scenes/cycleA.csb"), nullptr);
        // A lower bound, because strict mode may report the failure more than once; the lenient
        // half below demands exactly one.
        EXPECT_GE(stage.log().count("loops back"), 1u);
    }
    {
        // At run time the looping reference becomes an empty node and the rest is kept.
        SceneStage stage(false);
        Node* root = SceneReader::createNode("scenes/cycleA.csb");
        ASSERT_NE(root, nullptr);
        // Nodes made from a reference carry the reference's name, so the chain A, B, A is followed
        // as toB and then toA.
        Node* b = root->getChildByName("toB");
        ASSERT_NE(b, nullptr);
        Node* backToA = b->getChildByName("toA");
        ASSERT_NE(backToA, nullptr);
        // Loading stops at the second visit to A. The node is still there for lookups by name, but
        // has no children, which is what ends the recursion.
        EXPECT_EQ(backToA->getChildrenCount(), 0u);
        EXPECT_EQ(stage.log().count("loops back"), 1u);
    }
}
