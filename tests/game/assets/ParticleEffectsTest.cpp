// The shipped particle effects: each emitter file loads with its own picture and emits, and every
// one the game lets remove itself does finish, so no finished effect lingers on stage. Needs the
// generated assets (scripts/assets); skipped without them.
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;
using eng::testing::Stage;

TEST(ParticleEffects, EachLoadsWithItsPictureEmitsAndFinishesInTime) {
    Stage stage{Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    if (!FileUtils::getInstance().isFileExist("paricleEffect/moneyEffect.plist"))
        GTEST_SKIP() << "no generated particles under " << SNACKBAR_ASSET_DIR << ": run scripts/assets";
    Scene* scene = Scene::create();
    stage.run(scene);

    // Seconds by which each has finished from its start; 0 for the endless sparkle round the
    // level number. The bacon smoke's length is set by the grill; its file's own stands here.
    struct Case {
        const char* name;
        float finishedBy;
    };
    const Case cases[] = {{"moneyEffect", 1.5f}, {"levelEffect", 0.f},    {"sausageEffect", 6.f},
                          {"baconEffect", 13.f}, {"baconEffectEx", 2.f},  {"chipsEffect", 2.5f},
                          {"updateEffect", 2.f}, {"victoryEffect", 12.f}, {"btnEffect", 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* effect = ParticleSystem::create(std::string("paricleEffect/") + c.name + ".plist");
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->getTexture(), nullptr);
        EXPECT_NE(effect->getTexture(), TextureCache::getInstance().getStandIn()) << "its own picture";
        effect->setPosition({400, 240});
        effect->setAutoRemoveOnFinish(true);
        effect->retain();
        scene->addChild(effect);

        stage.step(0.15f);
        EXPECT_GT(effect->getParticleCount(), 0u) << "visible at once";
        const size_t cap = static_cast<size_t>(effect->getSimulation().config().maxParticles);
        if (c.finishedBy > 0.f) {
            stage.step(c.finishedBy);
            EXPECT_EQ(effect->getParent(), nullptr) << "removed itself";
        } else {
            for (int i = 0; i < 20; ++i) {
                stage.step(0.5f);
                ASSERT_LE(effect->getParticleCount(), cap);
            }
            EXPECT_EQ(effect->getParent(), scene) << "runs for as long as it is shown";
            EXPECT_GT(effect->getParticleCount(), 5u);
            effect->removeFromParent();
        }
        effect->release();
    }
}
