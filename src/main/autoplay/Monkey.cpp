// The monkey's choices and checks. A level gets at most an hour of game time to reach its result
// while it runs in the foreground; the slowest level of the campaign takes a few minutes.
#include "main/autoplay/Monkey.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "engine/ui/Widget.h"
#include "game/GameScene.h"
#include "main/autoplay/Runner.h"
#include "screens/Preload.h"
#include "state/StoredKeys.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace autoplay {

namespace {

// SNACKBAR_BOT_TRACE set: every choice and a summary of the screen go to standard error.
bool tracing() {
    // The environment is read once, at the first call; the answer then holds for the whole run.
    static const bool on = std::getenv("SNACKBAR_BOT_TRACE") != nullptr;
    return on;
}

// Counted in frames: 60 * 60 * 60 is 216000, an hour at 60 frames a second.
constexpr long kLevelFrameLimit = 60L * 60 * 60;
constexpr long kStoreCheckEvery = 600;
// Frames that one screen must have stayed up before next() may start a level over it, four seconds
// at 60 a second.
constexpr long kScreenTime = 240;

// A node can be visible itself and still be hidden by a parent, so the whole chain up to the root
// is checked.
bool shown(const eng::Node* node) {
    for (const eng::Node* at = node; at; at = at->getParent())
        if (!at->isVisible()) return false;
    return node->isRunning();
}

// Later children replace the name found so far, so the last layer wins, except that a GameScene
// ends the search: a layer added after it does not change the name. A scene without layers is
// called "Scene".
std::string screenName(eng::Scene* scene) {
    // The topmost child that is a layer of the game names the screen.
    std::string name = "Scene";
    for (eng::Node* child : scene->getChildren())
        if (dynamic_cast<eng::Layer*>(child)) {
            // typeid gives the class the child really has, so "9GameScene" becomes "GameScene"
            // once the digits are gone.
            name = typeid(*child).name();
            // The mangled class name starts with its length.
            name.erase(0, name.find_first_not_of("0123456789"));
            if (dynamic_cast<GameScene*>(child)) break;
        }
    return name;
}

// The level list is reached only once the loading screen has loaded everything.
bool onLoadingScreen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // No running scene counts as still loading, which keeps next() from starting a level then.
    if (!scene) return true;
    for (eng::Node* child : scene->getChildren())
        if (dynamic_cast<Preload*>(child)) return true;
    return false;
}

bool inLevel() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (eng::Node* child : scene->getChildren())
        if (dynamic_cast<GameScene*>(child)) return true;
    return false;
}

} // namespace

Monkey::Monkey(uint32_t seed, long events) : mRandom(seed), mEvents(events) {}

// Walks the scene with a stack of its own and picks one of the usable widgets at random. When
// there is none it returns false and leaves x and y alone, so callers that ignore the result go on
// with the random point they passed in.
bool Monkey::pickTouchable(float& x, float& y) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    std::vector<const eng::Node*> found;
    std::vector<const eng::Node*> stack{scene};
    while (!stack.empty()) {
        const eng::Node* node = stack.back();
        stack.pop_back();
        // Skipping a hidden node here drops everything below it too, since its children are never
        // pushed.
        if (!node->isVisible()) continue;
        if (auto* widget = dynamic_cast<const eng::ui::Widget*>(node);
            widget && widget->isTouchEnabled() && widget->isEnabled() && shown(widget))
            found.push_back(widget);
        for (const eng::Node* child : node->getChildren())
            stack.push_back(child);
    }
    // Must come before the draw: size() - 1 on an empty list would wrap round to a huge index.
    if (found.empty()) return false;
    const eng::Node* pick = found[std::uniform_int_distribution<size_t>(0, found.size() - 1)(mRandom)];
    const eng::Size size = pick->getContentSize();
    // The point stays within the middle 60 % of the widget: on one 100 wide, x falls between 20
    // and 80 before the change to world space.
    const eng::Vec2 at =
        pick->convertToWorldSpace({size.width * std::uniform_real_distribution<float>(0.2f, 0.8f)(mRandom),
                                   size.height * std::uniform_real_distribution<float>(0.2f, 0.8f)(mRandom)});
    x = at.x;
    y = at.y;
    return true;
}

bool Monkey::drive(long frame, std::vector<InputEvent>& out) {
    // The entries are sorted by frame, so the loop can stop at the first one not yet due. Due
    // inputs go out ahead of a new choice made on the same frame.
    for (auto it = mLater.begin(); it != mLater.end() && it->first <= frame; it = mLater.erase(it))
        out.push_back(it->second);
    if (mSent < mEvents && frame >= mNextAt) {
        next(frame, out);
        if (tracing())
            for (const InputEvent& e : out)
                std::fprintf(stderr, "frame %ld: %s %d %.0f %.0f\n", frame, InputEvent::nameOf(e.kind), e.id,
                             e.x, e.y);
        // Counts choices, not inputs: a drag counts once although it produces eight.
        ++mSent;
        mNextAt = frame + std::uniform_int_distribution<long>(1, 12)(mRandom);
    }
    // Inputs queued by the last choice keep the run going until they are out, and a frame that
    // still carries input also counts as unfinished.
    return mSent < mEvents || !mLater.empty() || !out.empty();
}

// One roll from 0 to 99 picks the action: 62 % tap a widget, 10 % tap anywhere, 8 % drag, 7 %
// hold, 4 % back, 3 % background and 6 % resize.
void Monkey::next(long frame, std::vector<InputEvent>& out) {
    std::uniform_real_distribution<float> anyX(0.f, 800.f);
    std::uniform_real_distribution<float> anyY(0.f, 480.f);
    const int roll = std::uniform_int_distribution<int>(0, 99)(mRandom);
    // Now and then, off the game screen and after a good look at the one shown, a level from the
    // list as a player would pick one.
    if (!inLevel() && !onLoadingScreen() && mSameScreen > kScreenTime &&
        std::uniform_int_distribution<int>(0, 9)(mRandom) == 0) {
        // The level number travels in the id field.
        out.push_back(
            {frame, InputEvent::StartLevel, std::uniform_int_distribution<int>(1, 40)(mRandom), 0.f, 0.f});
        return;
    }
    // Drawn before the action is known, as the fallback for pickTouchable.
    float x = anyX(mRandom);
    float y = anyY(mRandom);
    if (mInBackground) {
        // Back to the game first: nothing else reaches a program in the background.
        out.push_back({frame, InputEvent::Foreground, 0, 0.f, 0.f});
        mInBackground = false;
        return;
    }
    if (roll < 62) {
        pickTouchable(x, y);
        out.push_back({frame, InputEvent::Down, 0, x, y});
        out.push_back({frame, InputEvent::Up, 0, x, y});
    } else if (roll < 72) {
        out.push_back({frame, InputEvent::Down, 0, x, y});
        out.push_back({frame, InputEvent::Up, 0, x, y});
    } else if (roll < 80) {
        pickTouchable(x, y);
        // The finger moves in six equal steps, one a frame: from x 100 to 400 it passes 150, 200
        // and so on, then lifts at 400 on the seventh frame.
        const float toX = anyX(mRandom);
        const float toY = anyY(mRandom);
        out.push_back({frame, InputEvent::Down, 0, x, y});
        for (int i = 1; i <= 6; ++i)
            mLater.emplace(frame + i, InputEvent{0, InputEvent::Move, 0, x + (toX - x) * i / 6.f,
                                                 y + (toY - y) * i / 6.f});
        mLater.emplace(frame + 7, InputEvent{0, InputEvent::Up, 0, toX, toY});
    } else if (roll < 87) {
        // Held, then let go somewhere else.
        pickTouchable(x, y);
        // Uses touch id 1, because the hold lasts 20 to 120 frames while choices come at most 12
        // apart, so touches with id 0 can happen during it.
        out.push_back({frame, InputEvent::Down, 1, x, y});
        mLater.emplace(frame + std::uniform_int_distribution<long>(20, 120)(mRandom),
                       InputEvent{0, InputEvent::Up, 1, anyX(mRandom), anyY(mRandom)});
    } else if (roll < 91) {
        out.push_back({frame, InputEvent::Back, 0, 0.f, 0.f});
    } else if (roll < 94) {
        out.push_back({frame, InputEvent::Background, 0, 0.f, 0.f});
        mInBackground = true;
    } else {
        // Width goes in x and height in y.
        out.push_back({frame, InputEvent::Resize, 0,
                       std::uniform_real_distribution<float>(320.f, 1920.f)(mRandom),
                       std::uniform_real_distribution<float>(240.f, 1080.f)(mRandom)});
    }
}

// Keeps only the first failure, since later ones may just follow from it. Once set, check()
// returns false on every later frame.
void Monkey::fail(long frame, const std::string& what) {
    if (mFailure.empty()) mFailure = "frame " + std::to_string(frame) + ": " + what;
}

bool Monkey::check(long frame) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (!scene) {
        fail(frame, "no scene runs");
        return false;
    }
    const std::string name = screenName(scene);
    // Zero on the frame the screen changes, then one more for each frame it stays; next() reads it
    // to decide whether a level may start.
    mSameScreen = name == mLastScreen ? mSameScreen + 1 : 0;
    if (name != mLastScreen) {
        // mVisits counts how often a screen was entered, mScreens below how many frames it was up.
        ++mVisits[name];
        if (tracing())
            std::fprintf(stderr, "frame %ld: screen %s (%zu under it)\n", frame, name.c_str(),
                         director->getSceneStackSize());
    }
    mLastScreen = name;
    ++mScreens[name];
    const float money = stored::property();
    // The finite test is needed on its own, as NaN is not less than zero and would pass the second
    // one.
    if (!std::isfinite(money) || money < 0.f) fail(frame, "money out of range: " + std::to_string(money));
    const int limit = stored::limitLevel();
    if (limit < 1 || limit > 40) fail(frame, "unlocked level out of range: " + std::to_string(limit));
    for (int level = 1; level <= 40; ++level) {
        const int stars = stored::levelStar(level);
        if (stars < 0 || stars > 3)
            fail(frame, "level " + std::to_string(level) + " has " + std::to_string(stars) + " stars");
    }
    const bool playing = inLevel();
    // Frames count only while the director animates; a level that stands still keeps its count,
    // and leaving the level clears it.
    if (playing && director->isAnimating()) {
        if (++mLevelFrames > kLevelFrameLimit) fail(frame, "a level ran an hour without reaching its result");
    } else if (!playing) {
        mLevelFrames = 0;
    }
    if (frame % kStoreCheckEvery == 0) {
        // Checked only every 600 frames, as it takes the whole text and parses it. An empty text
        // passes, and accept() reports bad JSON by returning false instead of throwing.
        const std::string text = Runner::storeFileText();
        if (!text.empty() && !nlohmann::json::accept(text)) fail(frame, "the store file does not read back");
    }
    return mFailure.empty();
}

} // namespace autoplay
