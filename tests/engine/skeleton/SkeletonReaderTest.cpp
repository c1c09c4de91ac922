// Skeleton JSON reading: structure and scale of the test rig, both skin spellings, and bad
// files of every kind giving null and exactly one log line.
#include "engine/skeleton/SkeletonReader.h"

#include "RigFixture.h"
#include "engine/core/Log.h"

using namespace eng;
using namespace eng::skeleton;
using namespace eng::skeleton::test;

using SkeletonRead = RigFixture;

// Bones, slots and attachments are referred to by index here, and -1 stands for none: no parent,
// no set-up picture, no match for a lookup.
TEST_F(SkeletonRead, ReadsBonesSlotsDefaultSkinAndAnimationLengths) {
    const SkeletonData& data = *mData;
    ASSERT_EQ(data.bones().size(), 5u);
    EXPECT_EQ(data.bones()[0].parent, -1);
    // The parent is a position in bones(), the same number findBone returns, so the two compare
    // directly.
    EXPECT_EQ(data.bones()[3].parent, data.findBone("arm"));
    EXPECT_FLOAT_EQ(data.bones()[2].length, 8.f);
    ASSERT_EQ(data.slots().size(), 3u);
    EXPECT_EQ(data.slots()[1].name, "front");
    EXPECT_EQ(data.slots()[2].setupAttachment, -1);
    // The bounding box is not a picture and is left out.
    EXPECT_EQ(data.attachments().size(), 3u);
    EXPECT_EQ(data.findAttachment(data.findSlot("front"), "outline"), -1);
    EXPECT_EQ(data.atlas(), mAtlas.get());

    // The null check has to be an ASSERT, because the next line dereferences the result.
    ASSERT_NE(data.findAnimation("wave"), nullptr);
    EXPECT_FLOAT_EQ(data.findAnimation("wave")->duration, 1.f);
    EXPECT_FLOAT_EQ(data.findAnimation("moves")->duration, 2.f);
    EXPECT_FLOAT_EQ(data.findAnimation("pose")->duration, 0.25f);
    EXPECT_EQ(data.findAnimation("fly"), nullptr);

    // The fixture read the rig before this capture existed, so the file is read a second time to
    // bring its log line inside the capture's lifetime.
    LogCapture capture;
    RefPtr<SkeletonData> again(SkeletonData::createFromFile(kSkeletonDir + "/rig.json", mAtlas.get()));
    EXPECT_EQ(capture.count("left out"), 1u);
}

// Reads the rig at scale 2. Positions, bone lengths, picture sizes and translate keys double,
// while angles and scale factors are ratios or turns and must come through as written.
TEST_F(SkeletonRead, ScaleMultipliesLengthsButNotAngles) {
    SkeletonReader reader(mAtlas.get());
    // The scale has to be set before readFile, since the lengths are multiplied while the data is
    // being read.
    reader.setScale(2.f);
    RefPtr<SkeletonData> data(reader.readFile(kSkeletonDir + "/rig.json"));
    ASSERT_TRUE(data);
    const BoneData& hip = data->bones()[static_cast<size_t>(data->findBone("hip"))];
    EXPECT_FLOAT_EQ(hip.x, 20.f);
    EXPECT_FLOAT_EQ(hip.rotation, 90.f);
    EXPECT_FLOAT_EQ(hip.scaleX, 2.f);
    EXPECT_FLOAT_EQ(data->bones()[static_cast<size_t>(data->findBone("arm"))].length, 16.f);
    // Slot 1 is "front", the slot that holds "face".
    const RegionAttachment& face = data->attachments()[static_cast<size_t>(data->findAttachment(1, "face"))];
    EXPECT_FLOAT_EQ(face.width, 40.f);
    // The 20 x 10 original is centred on the bone and its kept part starts at (1, 2), so the
    // bottom-left corner is (-10 + 1, -5 + 2) = (-9, -3), doubled to (-18, -6). The trim offset
    // must scale along with the size.
    EXPECT_TRUE(near(face.corners[0], {-18, -6}));
    const Animation& moves = *data->findAnimation("moves");
    // Timelines are picked by property, so the test does not depend on their order.
    for (const BoneTimeline& timeline : moves.boneTimelines) {
        if (timeline.property == BoneProperty::Translate) {
            // valueOf takes the key and then the component: this is x and y of the second key.
            EXPECT_TRUE(near({timeline.keys.valueOf(1, 0), timeline.keys.valueOf(1, 1)}, {20, 40}));
        } else if (timeline.property == BoneProperty::Scale) {
            EXPECT_TRUE(near({timeline.keys.valueOf(1, 0), timeline.keys.valueOf(1, 1)}, {3, 2}));
        }
    }
}

// Both skins give slot "s" an attachment called "head", and "other" comes first with a 1 x 1 size.
// A lookup that took the first match instead of the default skin would return width 1, not 20.
TEST_F(SkeletonRead, SkinsAsArrayAndDefaultSizesFromTheAtlas) {
    RefPtr<SkeletonData> data(SkeletonData::createFromString(R"({
        "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "head"}],
        "skins": [{"name": "other", "attachments": {"s": {"head": {"width": 1, "height": 1}}}},
                  {"name": "default", "attachments": {"s": {"head": {}}}}]
    })",
                                                             mAtlas.get()));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->attachments().size(), 2u) << "every skin is read";
    int head = data->findAttachment(0, "head");
    // Stops here on -1, which the casts below would turn into a huge index.
    ASSERT_GE(head, 0);
    EXPECT_EQ(data->attachments()[static_cast<size_t>(head)].skin, data->defaultSkin());
    // With no width or height in the JSON the size is the region's untrimmed 20 x 10, not the 16 x
    // 8 that was kept on the page.
    EXPECT_FLOAT_EQ(data->attachments()[static_cast<size_t>(head)].width, 20.f);
    EXPECT_FLOAT_EQ(data->attachments()[static_cast<size_t>(head)].height, 10.f);
    // The set-up attachment is an index of a name, not a position in attachments(), so one slot
    // entry can resolve to a different picture in each skin.
    EXPECT_EQ(data->slots()[0].setupAttachment, data->findAttachmentName("head"));
    // Naming the skin reaches the other "head", whose written width of 1 wins over the atlas size.
    EXPECT_FLOAT_EQ(
        data->attachments()[static_cast<size_t>(data->findAttachment(0, "head", data->findSkin("other")))]
            .width,
        1.f);
}

TEST_F(SkeletonRead, MalformedFilesGiveNullAndOneLogLine) {
    // The cases go from broken text and a wrong root through bones, slots and skins to animations.
    // Among them are a parent that is not declared, a repeated bone name, a colour of the right
    // length with non-hex digits, key times running backwards (1, then 0.5) and a curve with two
    // numbers instead of four.
    const char* cases[] = {
        "",
        "{\"bones\": [",
        "[1, 2]",
        R"({"bones": {"name": "root"}})",
        R"({"bones": [{"x": 1}]})",
        R"({"bones": [{"name": 7}]})",
        R"({"bones": [{"name": "a", "parent": "b"}]})",
        R"({"bones": [{"name": "a"}, {"name": "a"}]})",
        R"({"bones": [{"name": "a", "x": "left"}]})",
        R"({"bones": [{"name": "a", "rotation": null}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "ff00zz00"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": {"default": {"t": {"head": {}}}}})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": {"default": {"s": {"nose": {}}}}})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": {"default": {"s": {"head": {"width": "wide"}}}}})",
        R"({"bones": [{"name": "a"}], "skins": 3})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {"rotate": []}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": {"time": 0}}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": "soon"}]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
            [{"time": 1}, {"time": 0.5}]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
            [{"time": 0, "curve": "wobbly"}]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
            [{"time": 0, "curve": [0.1, 0.2]}]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"translate":
            [{"time": 0, "curve": 0.5, "c2": "x"}]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"slots": {"s": {}}}}})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "animations": {"x": {"slots": {"s": {"color": [{"time": 0, "color": 5}]}}}}})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "animations": {"x": {"slots": {"s": {"attachment": [{"time": 0, "name": 5}]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": []})",
    };
    for (const char* json : cases) {
        // A fresh capture for each case keeps one case's log lines out of the next count.
        LogCapture capture;
        EXPECT_EQ(SkeletonData::createFromString(json, mAtlas.get(), 1.f, "bad.json"), nullptr) << json;
        EXPECT_EQ(capture.lines().size(), 1u) << json;
        // Together with the count of one above, this shows that the single line logged carries the
        // name passed in as the last argument.
        EXPECT_EQ(capture.count("bad.json"), 1u) << json;
    }
    // This capture spans both failing reads below, one line each, which gives the total of two at
    // the end.
    LogCapture capture;
    EXPECT_EQ(SkeletonData::createFromFile(kSkeletonDir + "/missing.json", mAtlas.get()), nullptr);
    EXPECT_EQ(capture.count("missing.json"), 1u);
    // Attachments need an atlas to take their pictures from.
    EXPECT_EQ(SkeletonData::createFromFile(kSkeletonDir + "/rig.json", nullptr), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
}
