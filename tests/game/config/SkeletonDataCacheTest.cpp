// The skeleton data cache: lookups by name, the first data under a name stays, and every atlas
// handed over (also one whose data was turned away) is held until the cache is destroyed.
#include "config/SkeletonDataCache.h"

#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <string>

using eng::RefPtr;
using eng::skeleton::Atlas;
using eng::skeleton::SkeletonData;
using eng::testing::Stage;

namespace {

Atlas* fixtureAtlas() {
    return Atlas::createFromFile(SNACKBAR_FIXTURE_DIR "/skeleton/current.atlas");
}

// Bones only: no region of the atlas is needed.
SkeletonData* boneOnly(Atlas* atlas, const std::string& bone) {
    return SkeletonData::createFromString(R"({"bones":[{"name":")" + bone + R"("}]})", atlas);
}

struct SkeletonDataCacheTest : ::testing::Test {
    Stage stage;
    ~SkeletonDataCacheTest() override { SkeletonDataCache::destroyInstance(); }
};

} // namespace

TEST_F(SkeletonDataCacheTest, OneInstanceUntilDestroyed) {
    SkeletonDataCache::destroyInstance();
    EXPECT_EQ(SkeletonDataCache::_Instance, nullptr) << "none until first use";
    SkeletonDataCache* cache = SkeletonDataCache::getInstance();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(SkeletonDataCache::_Instance, cache);
    EXPECT_EQ(SkeletonDataCache::getInstance(), cache);
    RefPtr<Atlas> atlas(fixtureAtlas());
    ASSERT_TRUE(atlas);
    cache->addAtlasData(atlas.get());
    EXPECT_TRUE(cache->addSkeletonData("waitress_front", boneOnly(atlas.get(), "root")));

    SkeletonDataCache::destroyInstance();
    EXPECT_EQ(SkeletonDataCache::_Instance, nullptr) << "destroying forgets the instance";
    SkeletonDataCache* fresh = SkeletonDataCache::getInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getSkeletonAnimData("waitress_front"), nullptr) << "a new cache starts empty";
    EXPECT_EQ(fresh->getAtlasCount(), 0u);
    SkeletonDataCache::destroyInstance();
    SkeletonDataCache::destroyInstance(); // twice is harmless
}

TEST_F(SkeletonDataCacheTest, NamesNeverAddedGiveNone) {
    SkeletonDataCache* cache = SkeletonDataCache::getInstance();
    EXPECT_EQ(cache->getSkeletonAnimData("waitress_greet"), nullptr);
    EXPECT_EQ(cache->getSkeletonAnimData(""), nullptr);
    EXPECT_FALSE(cache->addSkeletonData("waitress_greet", nullptr)) << "a failed read is not stored";
    EXPECT_EQ(cache->getSkeletonAnimData("waitress_greet"), nullptr);
}

TEST_F(SkeletonDataCacheTest, FirstDataUnderANameStaysAndEveryAtlasIsOwnedUntilShutdown) {
    SkeletonDataCache* cache = SkeletonDataCache::getInstance();
    RefPtr<Atlas> firstAtlas(fixtureAtlas());
    RefPtr<Atlas> secondAtlas(fixtureAtlas());
    RefPtr<SkeletonData> first(boneOnly(firstAtlas.get(), "first"));
    RefPtr<SkeletonData> second(boneOnly(secondAtlas.get(), "second"));
    ASSERT_TRUE(first && second);

    cache->addAtlasData(firstAtlas.get());
    EXPECT_TRUE(cache->addSkeletonData("waitress_side", first.get()));
    cache->addAtlasData(secondAtlas.get());
    EXPECT_FALSE(cache->addSkeletonData("waitress_side", second.get()));
    EXPECT_EQ(cache->getSkeletonAnimData("waitress_side"), first.get());
    EXPECT_EQ(cache->getSkeletonAnimData("waitress_side")->bones().front().name, "first");

    // Only the handles above and the cache (and the data's own hold on its atlas) remain once
    // the autoreleases of the creators have run.
    stage.frame();
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(second->getReferenceCount(), 1u) << "rejected data is not retained";
    EXPECT_EQ(secondAtlas->getReferenceCount(), 3u) << "the rejected data's atlas is still owned";
    EXPECT_EQ(cache->getAtlasCount(), 2u);

    SkeletonDataCache::destroyInstance();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(firstAtlas->getReferenceCount(), 2u);
    EXPECT_EQ(secondAtlas->getReferenceCount(), 2u);
}
