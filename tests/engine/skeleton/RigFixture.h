// Loads the hand-written test rig (rig.json over legacy.atlas) and drains the autorelease pool
// after each test, as the frame loop would.
#pragma once

#include "engine/core/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::skeleton::test {

inline const std::string kSkeletonDir = SNACKBAR_FIXTURE_DIR "/skeleton";

class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mAtlas = Atlas::createFromFile(kSkeletonDir + "/legacy.atlas");
        ASSERT_TRUE(mAtlas);
        mData = SkeletonData::createFromFile(kSkeletonDir + "/rig.json", mAtlas.get());
        ASSERT_TRUE(mData);
    }
    void TearDown() override {
        mData.reset();
        mAtlas.reset();
        AutoreleasePool::instance().clear();
    }

    RefPtr<Atlas> mAtlas;
    RefPtr<SkeletonData> mData;
};

inline ::testing::AssertionResult near(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
    if (actual.equals(expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") != (" << expected.x << ", " << expected.y << ")";
}

} // namespace eng::skeleton::test
