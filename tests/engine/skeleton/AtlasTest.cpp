// The text atlas reader: both spellings of the region fields give the same atlas, turned
// regions map their corners to the right texture coordinates, and bad data yields null + one line.
#include "engine/skeleton/Atlas.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace eng;
using namespace eng::skeleton;

namespace {

const std::string kDir = SNACKBAR_FIXTURE_DIR "/skeleton";

void expectUV(const AtlasRegion& region, Vec2 bl, Vec2 br, Vec2 tl, Vec2 tr) {
    EXPECT_TRUE(region.uv[0].equals(bl)) << region.name << " bl " << region.uv[0].x << "," << region.uv[0].y;
    EXPECT_TRUE(region.uv[1].equals(br)) << region.name << " br " << region.uv[1].x << "," << region.uv[1].y;
    EXPECT_TRUE(region.uv[2].equals(tl)) << region.name << " tl " << region.uv[2].x << "," << region.uv[2].y;
    EXPECT_TRUE(region.uv[3].equals(tr)) << region.name << " tr " << region.uv[3].x << "," << region.uv[3].y;
}

// Factories hand out autoreleased objects; the frame loop would drain them.
class AtlasTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().clear(); }
};

} // namespace

class AtlasFormats : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { AutoreleasePool::instance().clear(); }
};

TEST_P(AtlasFormats, ReadsPagesRegionsAndTurnedUVs) {
    RefPtr<Atlas> atlas(Atlas::createFromFile(kDir + "/" + GetParam()));
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 2u);
    const AtlasPage& parts = *atlas->pages()[0];
    EXPECT_EQ(parts.name, "parts.png");
    EXPECT_EQ(parts.path, kDir + "/parts.png");
    EXPECT_EQ(parts.size, Size(64, 32));
    EXPECT_TRUE(parts.texture && !parts.texture->isStandIn());
    EXPECT_EQ(parts.minFilter, "Linear");
    EXPECT_EQ(parts.magFilter, "Nearest");
    EXPECT_TRUE(atlas->pages()[1]->repeatX && atlas->pages()[1]->repeatY);

    const AtlasRegion* head = atlas->findRegion("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->page, &parts);
    EXPECT_EQ(head->quarterTurns, 0);
    EXPECT_FLOAT_EQ(head->x, 2);
    EXPECT_FLOAT_EQ(head->y, 2);
    EXPECT_FLOAT_EQ(head->width, 16);
    EXPECT_FLOAT_EQ(head->height, 8);
    EXPECT_FLOAT_EQ(head->originalWidth, 20);
    EXPECT_FLOAT_EQ(head->originalHeight, 10);
    EXPECT_FLOAT_EQ(head->offsetX, 1);
    EXPECT_FLOAT_EQ(head->offsetY, 2);
    expectUV(*head, {2 / 64.f, 10 / 32.f}, {18 / 64.f, 10 / 32.f}, {2 / 64.f, 2 / 32.f},
             {18 / 64.f, 2 / 32.f});

    // An 8 x 4 picture stored a quarter turn counter-clockwise takes 4 x 8 pixels at (20, 2):
    // its top edge runs down the box's left side, its bottom-left corner is the box's bottom-right.
    const AtlasRegion* arm = atlas->findRegion("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->quarterTurns, 1);
    EXPECT_FLOAT_EQ(arm->width, 8);
    EXPECT_FLOAT_EQ(arm->height, 4);
    EXPECT_FLOAT_EQ(arm->originalWidth, 8);
    EXPECT_FLOAT_EQ(arm->originalHeight, 4);
    float l = 20 / 64.f, r = 24 / 64.f, t = 2 / 32.f, b = 10 / 32.f;
    expectUV(*arm, {r, b}, {r, t}, {l, b}, {l, t});

    const AtlasRegion* leg = atlas->findRegion("leg");
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->page, atlas->pages()[1].get());
    EXPECT_EQ(leg->index, 3);
    expectUV(*leg, {0, 1}, {1, 1}, {0, 0}, {1, 0});
    EXPECT_EQ(atlas->findRegion("tail"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Atlas, AtlasFormats, ::testing::Values("legacy.atlas", "current.atlas"));

TEST_F(AtlasTest, HalfAndThreeQuarterTurnsCycleTheCorners) {
    RefPtr<Atlas> atlas(Atlas::createFromString("p.png\nsize: 10, 10\n"
                                                "half\nbounds: 0, 0, 4, 2\nrotate: 180\n"
                                                "three\nbounds: 0, 0, 4, 2\nrotate: 270\n"));
    ASSERT_TRUE(atlas);
    expectUV(*atlas->findRegion("half"), {.4f, 0}, {0, 0}, {.4f, .2f}, {0, .2f});
    // Three quarters counter-clockwise is one quarter clockwise: the picture's top edge runs
    // down the box's right side (box 2 x 4).
    expectUV(*atlas->findRegion("three"), {0, 0}, {0, .4f}, {.2f, 0}, {.2f, .4f});
}

TEST_F(AtlasTest, PagesTakeTheirPictureAndItsRealSizeFromTheTextureCache) {
    // The page says 32 x 16 but the picture is 64 x 32: texture coordinates follow the picture.
    RefPtr<Atlas> atlas(
        Atlas::createFromString("parts.png\nsize: 32, 16\nr\nxy: 32, 16\nsize: 32, 16\n", kDir));
    ASSERT_TRUE(atlas);
    const AtlasPage& page = *atlas->pages()[0];
    ASSERT_TRUE(page.texture);
    EXPECT_FALSE(page.texture->isStandIn());
    EXPECT_EQ(page.size, Size(64, 32));
    expectUV(*atlas->regions()[0], {.5f, 1}, {1, 1}, {.5f, .5f}, {1, .5f});

    // A missing picture gives the stand-in and one line; the atlas's own size stays.
    LogCapture capture;
    RefPtr<Atlas> missing(Atlas::createFromString("gone.png\nsize: 10, 10\nr\nbounds: 0, 0, 5, 5\n", kDir));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->pages()[0]->texture->isStandIn());
    EXPECT_EQ(missing->pages()[0]->size, Size(10, 10));
    EXPECT_EQ(capture.count("gone.png"), 1u);
}

TEST_F(AtlasTest, MalformedDataGivesNullAndOneLogLine) {
    const char* cases[] = {
        "",
        "\n\n",
        "size: 4, 4\np.png\n",
        "p.png\nsize: 4\n",
        "p.png\nsize: 4, x\n",
        "p.png\nsize: 4, 4\nr\nxy: 0, 0\n",
        "p.png\nsize: 4, 4\nr\nbounds: 0, 0, 1\n",
        "p.png\nsize: 4, 4\nr\nbounds: 0, 0, 1, 1, 1\n",
        "p.png\nsize: 4, 4\nr\nbounds: 0, 0, 1, 1\nrotate: 45\n",
        "p.png\nsize: 4, 4\nr\nbounds: 0, 0, 1, 1\nrotate: sideways\n",
        "p.png\nsize: 4, 4\nr\nbounds: 0, 0, 1, 1\nindex: \n",
    };
    for (const char* text : cases) {
        LogCapture capture;
        EXPECT_EQ(Atlas::createFromString(text, "", "bad"), nullptr) << text;
        EXPECT_EQ(capture.lines().size(), 1u) << text;
        EXPECT_EQ(capture.count("bad"), 1u) << text;
    }
    LogCapture capture;
    EXPECT_EQ(Atlas::createFromFile(kDir + "/missing.atlas"), nullptr);
    EXPECT_EQ(capture.count("missing.atlas"), 1u);
}
