// Ice cream: wait all but one second, play the serving sound and animation, then done; the cup
// keeps the animation's last frame.
#include "kitchen/IcecreamMachine.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "state/GameData.h"

#include <algorithm>
#include <vector>

namespace {
// Describes the ice-cream machine to the ProductMachine base through one recipe and adds the two
// parts that differ. init() passes the recipe to initMachine(), beginBatch() switches the
// machine's picture, and cupRun() builds the timed steps for one cup. The recipe names no sound or
// animation, since cupRun() starts its own near the end.
const ProductMachine::Recipe IcecreamRecipe{.food = "icecream",
                                            .pictureKey = "icecreammachine%d",
                                            .timeKey = "icecreammachine.time",
                                            .timeStep = 3.f,
                                            .wholeSeconds = true,
                                            .barKey = "icecreammachine%d.bar",
                                            .introLevel = 18,
                                            .sound = nullptr,
                                            .animKey = nullptr,
                                            .animPosKey = nullptr,
                                            .cupKey = "icecream%d.%d",
                                            .selectedFrame = "icecream_sel.png",
                                            .finishedFrame = "icecream_4.png"};
} // namespace

IcecreamMachine* IcecreamMachine::create(int level) {
    return eng::createWith<IcecreamMachine>(level);
}

bool IcecreamMachine::init(int level) {
    return initMachine(IcecreamRecipe, level);
}

void IcecreamMachine::beginBatch() {
    loadTexture(AgentCreater::getString(mName + ".work"), eng::ui::TextureResType::PLIST);
}

eng::FiniteTimeAction* IcecreamMachine::cupRun(eng::Sprite* cup) {
    std::vector<eng::FiniteTimeAction*> steps;
    // With a production time of 6 the sound and the animation start at 5 seconds. A time below one
    // second gives no wait instead of a negative one.
    steps.push_back(eng::DelayTime::create(std::max(mProductionTime - 1.f, 0.f)));
    steps.push_back(eng::CallFunc::create([this] {
        mSoundId = eng::AudioEngine::getInstance().playEffectWithVolume(
            "sound/icecreamSound.mp3", static_cast<float>(GameData::DrinkVol) * shownVolume());
    }));
    // Without the animation the step is left out, so no null enters the sequence and the cup is
    // finished right after the sound starts.
    if (eng::Animate* serve = AgentCreater::getAnimateByPlist("icecream.anim")) steps.push_back(serve);
    // Being the last step, this waits for the whole animation, so the cup is done on time only if
    // the animation lasts the one second held back above.
    steps.push_back(eng::CallFunc::create([this, cup] { finishCup(cup, nullptr, false, false); }));
    return eng::Sequence::create(steps);
}
