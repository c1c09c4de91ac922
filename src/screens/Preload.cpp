// The loading screen.
#include "screens/Preload.h"

#include "config/ResourceLoader.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/reader/SceneReader.h"
#include "engine/ui/LoadingBar.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "state/StoredKeys.h"

#include <algorithm>

namespace {
// Works through one queue of skeletons, sheets and pictures, a single background load at a time.
// Each frame update() starts the next item unless mBusy is set, and imageAsyncCallback() registers
// the result, advances mLoaded and clears mBusy. Once mLoaded reaches mTotal, update() asks
// isEveryDayFirst() and switches scene.
constexpr int kScreenNumber = 0;
} // namespace

// After the last item mBusy stays set but mCurrentPicture is empty, so nothing is unbound on a
// normal exit.
Preload::~Preload() {
    // A load still under way would call back into a layer that is gone.
    if (mBusy && !mCurrentPicture.empty()) eng::TextureCache::getInstance().unbindImageAsync(mCurrentPicture);
}

bool Preload::init() {
    if (!eng::Layer::init()) return false;
    LSAdHandler::callAndroidFunction(kScreenNumber);
    eng::Node* root = eng::SceneReader::createNode(SceneFile);
    if (!root) root = eng::Node::create();
    addChild(root);
    mProgressBar = dynamic_cast<eng::ui::LoadingBar*>(root->findDescendantByName("preload_loadingbar"));
    if (mProgressBar) mProgressBar->setPercent(0.f);

    mSkeletons.assign(ResourceLoader::Skeletons.begin(), ResourceLoader::Skeletons.end());
    mSheets.assign(ResourceLoader::Sheets.begin(), ResourceLoader::Sheets.end());
    mPictures.assign(ResourceLoader::Pictures.begin(), ResourceLoader::Pictures.end());
    // The total follows the order used everywhere below: skeletons, then sheets, then pictures.
    // With 3 skeletons and 2 sheets, index 4 is the second sheet and index 5 the first picture.
    mTotal = static_cast<int>(mSkeletons.size() + mSheets.size() + mPictures.size());
    scheduleUpdate();
    return true;
}

void Preload::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    LSAdHandler::callAndroidFunction(10000 + kScreenNumber);
}

// The index only selects the kind; the name comes from mCurrent, which must therefore be set
// first.
std::string Preload::pictureOf(int index) const {
    const int skeletons = static_cast<int>(mSkeletons.size());
    const int sheets = static_cast<int>(mSheets.size());
    if (index < skeletons) return "waitress/" + mCurrent + ".png";
    if (index < skeletons + sheets) return mCurrent + ".png";
    return mCurrent;
}

void Preload::update(float) {
    if (mBusy) return;
    mBusy = true;
    if (mLoaded >= mTotal) {
        // mBusy is left set here, so a further update cannot start a second switch.
        unscheduleUpdate();
        // The date check comes first so that the day is recorded even during the first game, when
        // no award is shown.
        const bool award = isEveryDayFirst() && !stored::firstGame();
        SceneFactory::replaceWithFade(award ? SceneFactory::sceneAward() : SceneFactory::sceneGameStart());
        return;
    }
    const int skeletons = static_cast<int>(mSkeletons.size());
    const int sheets = static_cast<int>(mSheets.size());
    if (mLoaded < skeletons)
        mCurrent = mSkeletons[mLoaded];
    else if (mLoaded < skeletons + sheets)
        mCurrent = mSheets[mLoaded - skeletons];
    else
        mCurrent = mPictures[mLoaded - skeletons - sheets];
    mCurrentPicture = pictureOf(mLoaded);
    // mBusy and mCurrentPicture are already set, so the callback finds a consistent state however
    // soon it runs.
    eng::TextureCache::getInstance().addImageAsync(
        mCurrentPicture, [this](eng::Texture2D* texture) { imageAsyncCallback(texture); });
}

// The texture is not looked at: an item whose picture failed still counts, and the queue moves on.
void Preload::imageAsyncCallback(eng::Texture2D*) {
    const int index = mLoaded;
    const int skeletons = static_cast<int>(mSkeletons.size());
    const int sheets = static_cast<int>(mSheets.size());
    if (index < skeletons)
        ResourceLoader::loadSkeleton(mCurrent.c_str());
    else if (index < skeletons + sheets)
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(mCurrent + ".plist");
    mLoaded = index + 1;
    mBusy = false;
    mCurrentPicture.clear();
    if (mProgressBar && mTotal > 0) mProgressBar->setPercent(100.f * static_cast<float>(mLoaded) / mTotal);
}

bool Preload::isEveryDayFirst() {
    const stored::Date last = stored::lastStartDate();
    const eng::LocalDate before{last.year, last.month, last.day};
    const eng::LocalDate today = eng::Device::getLocalDate();
    long days = 1;
    if (before.isValid()) {
        days = eng::LocalDate::daysBetween(before, today);
    } else {
        eng::log("Preload: the stored last start %d-%d-%d is no date; counted as a first start", last.year,
                 last.month, last.day);
        // Any gap above one day restarts the streak at 1.
        days = 2;
    }
    if (days < 0) return false;
    stored::setLastStartDate({today.year, today.month, today.day});
    if (days == 0) return false;
    // A stored streak of 7 gives 8 and is held at 7; a negative one is raised to 1.
    stored::setKeepDay(days == 1 ? std::clamp(stored::keepDay() + 1, 1, kMaxKeepDay) : 1);
    return true;
}
