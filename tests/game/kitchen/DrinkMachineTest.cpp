// The drink counter's machines on the stage clock: first start, batch length per level, cups
// finishing together, filling pictures, the hand-out that starts the next batch, and the working
// sound following the counter on show (and only while the scene is not covered).
#include "kitchen/CoffeeMachine.h"
#include "kitchen/IcecreamMachine.h"
#include "kitchen/MachineBar.h"
#include "kitchen/SodaMachine.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "state/StoredKeys.h"

#include "game/kitchen/KitchenFixture.h"

#include <functional>

using namespace eng;
using kitchen_test::KitchenFixture;

namespace {

// Runs the coffee, soda and ice cream machines through their batches and checks cups, pictures,
// bar and sound around each change. The fixture makes the drink counter audible and the food
// counter silent, and fills a layout with machine pictures, times and cup places. place() builds
// the chain of counter, panel and machine on the running scene; after that the stage is stepped by
// amounts that add up, unlike absolute times. A machine starts alone the first time, and later
// batches begin when takeProduct() removes the last cup.
struct DrinkMachineTest : KitchenFixture {
    DrinkMachineTest() {
        GameData::DrinkVol = 1;
        GameData::FoodVol = 0;
        layout({"coffeemachine1 = cm.png",
                "coffeemachine2 = cm.png",
                "coffeemachine3 = cm.png",
                "coffeemachine4 = cm.png",
                "sodamachine1 = sm.png",
                "sodamachine2 = sm.png",
                "sodamachine3 = sm.png",
                "sodamachine4 = sm.png",
                "icecreammachine1 = im.png",
                "icecreammachine1.work = im_work.png",
                "icecreammachine2 = im.png",
                "icecreammachine3 = im.png",
                "icecreammachine4 = im.png",
                "coffeemachine.time = 12",
                "sodamachine.time = 10",
                "icecreammachine.time = 12",
                "coffeemachine2.bar.x = 40",
                "coffeemachine2.bar.y = 90",
                "bar.bkg = bar_bkg.png",
                "bar.content = bar_fill.png",
                "coffee.anim = cwork",
                "coffee.anim.plist = kitchen-test.plist",
                "coffee.anim.num = 2",
                "soda.anim = swork",
                "soda.anim.plist = kitchen-test.plist",
                "soda.anim.num = 2",
                "icecream.anim = ice",
                "icecream.anim.plist = kitchen-test.plist",
                "icecream.anim.num = 4",
                "icecream.anim.delay = 0.25",
                "coffee2.1 = coffee_empty.png",
                "coffee2.1.x = 20",
                "coffee2.1.y = 30",
                "coffee2.2 = coffee_empty.png",
                "coffee2.2.x = 60",
                "coffee2.2.y = 30",
                "coffee.anim2.1.x = 20",
                "coffee.anim2.1.y = 60"});
        // The names have to cover every picture the layout and the machines ask for, including the
        // selected cups, which do not appear in the layout.
        frames({"cm.png",       "sm.png",         "im.png",         "im_work.png",     "bar_bkg.png",
                "bar_fill.png", "cwork_1.png",    "cwork_2.png",    "swork_1.png",     "swork_2.png",
                "ice_1.png",    "ice_2.png",      "ice_3.png",      "ice_4.png",       "coffee_empty.png",
                "coffee.png",   "coffee_sel.png", "soda_1.png",     "soda_2.png",      "soda_3.png",
                "soda_4.png",   "soda_sel.png",   "icecream_4.png", "icecream_sel.png"});
        // A machine of level n holds n cups, and each cup has its own key, such as "soda2.1" and
        // "soda2.2". The four levels give 1 + 2 + 3 + 4 = 10 cups for each of the two drinks.
        for (int level = 1; level <= 4; ++level)
            for (int cup = 1; cup <= level; ++cup) {
                // Each cup begins with the first filling picture; the later ones are put on by the
                // running batch.
                std::string soda =
                    "soda" + std::to_string(level) + "." + std::to_string(cup) + " = soda_1.png";
                std::string ice =
                    "icecream" + std::to_string(level) + "." + std::to_string(cup) + " = ice_1.png";
                AgentCreater::mLayout.add_line(soda);
                AgentCreater::mLayout.add_line(ice);
            }
    }

    // The machine on a counter layer (its grandparent), on the running scene.
    template <class M> M* place(int level) {
        Scene* running = scene();
        counter = Node::create();
        Node* panel = Node::create();
        running->addChild(counter);
        counter->addChild(panel);
        // The machine is added last, when counter and panel are already on the running scene, so
        // it can find its counter above it as it enters.
        M* machine = M::create(level);
        EXPECT_NE(machine, nullptr);
        panel->addChild(machine);
        return machine;
    }
    // Each filling cup has its own animation child with the same tag, so the children are counted;
    // a lookup by tag would give only one of them.
    static int workingAnimations(const Node* machine) {
        int count = 0;
        for (Node* child : machine->getChildren())
            count += child->getTag() == ProductMachine::WorkAnimTag;
        return count;
    }
    // Counts the cups with the given picture, so one comparison with the batch size proves that
    // all cups changed together.
    static int showing(const ProductMachine* machine, const std::string& frame) {
        int count = 0;
        for (Sprite* cup : machine->getProducts())
            count += shows(cup, frame);
        return count;
    }

    // Replaced by each place() call; a loop detaches the old counter before it places the next
    // machine.
    Node* counter = nullptr;
};

} // namespace

TEST_F(DrinkMachineTest, ProductionTimePerLevel) {
    // Fractions take the place of the fixture's whole times, because only they show which machines
    // cut to whole seconds.
    layout({"icecreammachine.time = 12.7", "sodamachine.time = 10.5", "coffeemachine.time = 10.5"});
    struct Case {
        int level;
        float coffee, soda, icecream;
    };
    // Whole seconds for coffee and ice cream; the soda machine keeps the fraction.
    const Case cases[] = {
        {1, 10.f, 10.5f, 12.f}, {2, 7.f, 8.5f, 9.f}, {3, 7.f, 8.5f, 9.f}, {4, 4.f, 6.5f, 6.f}};
    // Coffee and ice cream save 3 s at levels 2 and 3 and 6 s at level 4, soda 2 s and 4 s. Coffee
    // at level 2 gives 10.5 - 3 = 7.5, cut to 7; soda gives 10.5 - 2 = 8.5 and keeps it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The machines are never put on a scene: the time is already known after create().
        EXPECT_FLOAT_EQ(CoffeeMachine::create(c.level)->getProductionTime(), c.coffee);
        EXPECT_FLOAT_EQ(SodaMachine::create(c.level)->getProductionTime(), c.soda);
        EXPECT_FLOAT_EQ(IcecreamMachine::create(c.level)->getProductionTime(), c.icecream);
    }
}

TEST_F(DrinkMachineTest, CoffeeLevelTwoMakesTwoCupsInNineSeconds) {
    CoffeeMachine* coffee = place<CoffeeMachine>(2);
    EXPECT_EQ(coffee->getObjType(), 5);
    EXPECT_EQ(coffee->getTextureName(), "cm.png");
    // 12 s from the layout less 3 s for level 2.
    EXPECT_FLOAT_EQ(coffee->getProductionTime(), 9.f);
    EXPECT_EQ(coffee->getBar()->getPosition(), Vec2(40.f, 90.f));
    EXPECT_FLOAT_EQ(coffee->getBar()->getScaleY(), 0.5f);
    ASSERT_NE(coffee->getBar()->getChildByTag(MachineBar::DisplayTag), nullptr);

    // Idle and empty until the first start: picking and taking change nothing.
    stage.step(3.9f);
    EXPECT_FALSE(coffee->getIsWorking());
    coffee->click();
    coffee->unclick();
    EXPECT_EQ(coffee->takeProduct(), "");
    EXPECT_TRUE(coffee->getProducts().empty());
    EXPECT_FALSE(coffee->getBar()->isVisible());

    // 3.9 + 0.2 = 4.1 s, just past the first start at 4 s.
    stage.step(0.2f);
    ASSERT_TRUE(coffee->getIsWorking());
    ASSERT_EQ(coffee->getProducts().size(), 2u);
    EXPECT_EQ(coffee->getProducts()[0]->getPosition(), Vec2(20.f, 30.f));
    EXPECT_EQ(coffee->getProducts()[1]->getPosition(), Vec2(60.f, 30.f));
    EXPECT_EQ(workingAnimations(coffee), 2);
    // The lookup gives the first animation with the tag, which belongs to cup 1 and has the place
    // set by "coffee.anim2.1".
    EXPECT_EQ(coffee->getChildByTag(ProductMachine::WorkAnimTag)->getPosition(), Vec2(20.f, 60.f));
    EXPECT_TRUE(coffee->getBar()->isVisible());
    EXPECT_FLOAT_EQ(volumeOf(coffee->getSoundId()), 0.8f);
    // One voice serves the whole machine, although two cups are filling.
    EXPECT_EQ(stage.audio().countVoices("sound/coffeeSound.mp3"), 1u);
    // Picking a filling cup changes nothing, and neither does taking it.
    coffee->click();
    EXPECT_EQ(showing(coffee, "coffee_sel.png"), 0);
    // An empty name tells the caller that nothing was handed out; the cups stay in place until the
    // batch is done.
    EXPECT_EQ(coffee->takeProduct(), "");
    EXPECT_EQ(coffee->getProducts().size(), 2u);

    stage.step(4.5f);
    // 8.6 s after placing is 4.6 s into the batch, about 51 percent of 9 s.
    EXPECT_NEAR(coffee->getBar()->getPercent(), 50.f, 2.5f);
    stage.step(4.3f); // 8.9 s into the batch
    EXPECT_TRUE(coffee->getIsWorking());
    EXPECT_EQ(showing(coffee, "coffee.png"), 0);
    // From 8.9 s to 9.1 s, across the end of the batch.
    stage.step(0.2f);
    EXPECT_FALSE(coffee->getIsWorking());
    EXPECT_EQ(showing(coffee, "coffee.png"), 2) << "the cups finish together";
    EXPECT_EQ(workingAnimations(coffee), 0);
    EXPECT_FALSE(coffee->getBar()->isVisible());
    EXPECT_EQ(stage.audio().countVoices("sound/coffeeSound.mp3"), 0u);

    // Picking shows the last cup selected, and back.
    coffee->click();
    EXPECT_TRUE(shows(coffee->getProducts().back(), "coffee_sel.png"));
    EXPECT_TRUE(shows(coffee->getProducts().front(), "coffee.png"));
    coffee->unclick();
    EXPECT_EQ(showing(coffee, "coffee.png"), 2);
}

TEST_F(DrinkMachineTest, TakingTheLastCupStartsTheNextBatch) {
    CoffeeMachine* coffee = place<CoffeeMachine>(2);
    // 4 s of waiting and 9 s of work end at 13 s, so both cups are ready.
    stage.step(13.1f);
    ASSERT_EQ(coffee->getProducts().size(), 2u);
    // Kept for comparing addresses only; once the cup has been taken the sprite may no longer
    // exist, so it must not be used.
    Sprite* last = coffee->getProducts().back();
    size_t children = coffee->getChildrenCount();
    EXPECT_EQ(coffee->takeProduct(), "coffee");
    EXPECT_EQ(coffee->getProducts().size(), 1u);
    // The cup leaves the machine's children as well as the product list, so no picture of it stays
    // behind.
    EXPECT_EQ(coffee->getChildrenCount(), children - 1);
    EXPECT_NE(coffee->getProducts().back(), last);
    EXPECT_FALSE(coffee->getIsWorking()) << "one cup left: nothing starts";

    EXPECT_EQ(coffee->takeProduct(), "coffee");
    EXPECT_TRUE(coffee->getIsWorking()) << "the last cup starts the next batch at once";
    // The batch was started by the take just before. A second start here would add more cups and
    // play the working sound a third time.
    coffee->reloadProduct();
    EXPECT_EQ(coffee->getProducts().size(), 2u) << "a reload while working does nothing";
    EXPECT_EQ(coffee->getProducts().size(), 2u);
    EXPECT_TRUE(coffee->getBar()->isVisible());
    EXPECT_FLOAT_EQ(coffee->getBar()->getPercent(), 0.f);
    EXPECT_EQ(stage.audio().countCalls("playEffect", "sound/coffeeSound.mp3"), 2u);
    // The next batch has no first-start wait, so 9.1 s is enough for it to finish.
    stage.step(9.1f);
    EXPECT_EQ(showing(coffee, "coffee.png"), 2);
}

TEST_F(DrinkMachineTest, SodaLevelFourFillsInThirds) {
    SodaMachine* soda = place<SodaMachine>(4);
    // 10 s from the layout less 4 s for level 4; a third of it is 2 s.
    EXPECT_FLOAT_EQ(soda->getProductionTime(), 6.f);
    stage.step(4.05f);
    ASSERT_TRUE(soda->getIsWorking());
    ASSERT_EQ(soda->getProducts().size(), 4u);
    EXPECT_EQ(workingAnimations(soda), 4);
    EXPECT_EQ(stage.audio().countVoices("sound/sodaSound.mp3"), 1u);
    struct Mark {
        float at; // seconds into the batch
        const char* frame;
    };
    // The pictures change at 2, 4 and 6 s, and each pair of marks encloses one change.
    const Mark marks[] = {{1.9f, "soda_1.png"}, {2.1f, "soda_2.png"}, {3.9f, "soda_2.png"},
                          {4.1f, "soda_3.png"}, {5.9f, "soda_3.png"}, {6.1f, "soda_4.png"}};
    // The first start came at 4 s and the stage stands at 4.05 s, so the batch is 0.05 s old.
    float now = 0.05f;
    for (const Mark& m : marks) {
        // The marks are absolute within the batch while step() moves by a difference; the first
        // step is 1.9 - 0.05 = 1.85 s.
        stage.step(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(showing(soda, m.frame), 4);
    }
    EXPECT_FALSE(soda->getIsWorking());
    EXPECT_EQ(workingAnimations(soda), 0);
    EXPECT_EQ(stage.audio().countVoices("sound/sodaSound.mp3"), 0u);
    soda->click();
    EXPECT_TRUE(shows(soda->getProducts().back(), "soda_sel.png"));
    soda->unclick();
    EXPECT_TRUE(shows(soda->getProducts().back(), "soda_4.png"));
    EXPECT_EQ(soda->takeProduct(), "soda");
}

TEST_F(DrinkMachineTest, IcecreamKeepsItsWorkingPicture) {
    IcecreamMachine* ice = place<IcecreamMachine>(1);
    EXPECT_EQ(ice->getTextureName(), "im.png");
    stage.step(4.05f);
    ASSERT_TRUE(ice->getIsWorking());
    EXPECT_EQ(ice->getTextureName(), "im_work.png");
    // Unlike coffee and soda, ice cream shows its work by the machine's own picture and adds no
    // animation child.
    EXPECT_EQ(workingAnimations(ice), 0);
    EXPECT_EQ(stage.audio().countCalls("playEffect"), 0u) << "no working sound";
    stage.step(11.f); // 11.05 s: the serving sound and animation have begun
    EXPECT_EQ(stage.audio().countCalls("playEffect", "sound/icecreamSound.mp3"), 1u);
    EXPECT_TRUE(ice->getIsWorking());
    // 11.05 + 1.1 = 12.15 s, past the 12 s of level 1; the serving animation takes 4 x 0.25 = 1 s
    // at the end of the batch.
    stage.step(1.1f); // the animation's four quarter seconds
    EXPECT_FALSE(ice->getIsWorking());
    EXPECT_FALSE(ice->getBar()->isVisible());
    EXPECT_TRUE(shows(ice->getProducts().back(), "ice_4.png")) << "the cup keeps the last frame";
    EXPECT_EQ(ice->getTextureName(), "im_work.png");
    EXPECT_EQ(ice->takeProduct(), "icecream");
    // Taking the only cup started the second batch, and 13 s covers its 12 s.
    stage.step(13.f);
    EXPECT_EQ(ice->getTextureName(), "im_work.png") << "still after the second batch";
}

TEST_F(DrinkMachineTest, FirstStartWaitsLongerOnTheIntroducingLevel) {
    struct Case {
        int curLevel;
        bool first;
        // The machines have different types, so each case carries a function that calls the right
        // place() and returns the common base.
        std::function<ProductMachine*(DrinkMachineTest&)> make;
        float start;
    };
    // Coffee waits 10.5 s on level 10 and ice cream on level 18, in both cases only with the
    // first-time flag. Soda on level 10 starts after the usual 4 s, so the long wait belongs to
    // the machine and not to the level alone.
    const Case cases[] = {
        {10, true, [](DrinkMachineTest& t) { return t.place<CoffeeMachine>(1); }, 10.5f},
        {10, false, [](DrinkMachineTest& t) { return t.place<CoffeeMachine>(1); }, 4.f},
        {11, true, [](DrinkMachineTest& t) { return t.place<CoffeeMachine>(1); }, 4.f},
        {18, true, [](DrinkMachineTest& t) { return t.place<IcecreamMachine>(1); }, 10.5f},
        {10, true, [](DrinkMachineTest& t) { return t.place<IcecreamMachine>(1); }, 4.f},
        {10, true, [](DrinkMachineTest& t) { return t.place<SodaMachine>(1); }, 4.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curLevel);
        GameData::CurLevel = c.curLevel;
        stored::setLevelFirst(c.curLevel, c.first);
        ProductMachine* machine = c.make(*this);
        // Stops 0.1 s before the expected start; the next step of 0.2 s ends 0.1 s after it.
        stage.step(c.start - 0.1f);
        EXPECT_FALSE(machine->getIsWorking());
        stage.step(0.2f);
        EXPECT_TRUE(machine->getIsWorking());
        counter->removeFromParent();
    }
}

TEST_F(DrinkMachineTest, WorkingSoundFollowsTheCounterOnShow) {
    CoffeeMachine* coffee = place<CoffeeMachine>(2);
    stage.step(4.1f);
    unsigned id = coffee->getSoundId();
    ASSERT_FLOAT_EQ(volumeOf(id), 0.8f);
    clickBtn(2);
    EXPECT_FLOAT_EQ(volumeOf(id), 0.f) << "the food counter is shown";
    clickBtn(7);
    EXPECT_FLOAT_EQ(volumeOf(id), 0.f) << "the dustbin changes nothing";
    clickBtn(3);
    EXPECT_FLOAT_EQ(volumeOf(id), 0.8f);

    // Effects off: the drink counter's volume is 0 too.
    GameData::EffectVol = 0.f;
    // The counter on show is selected again so that the machine works out its volume anew with
    // effects off.
    clickBtn(3);
    EXPECT_FLOAT_EQ(volumeOf(id), 0.f);
    GameData::EffectVol = 1.f;

    // A batch started while the food counter shows is silent from the start.
    stage.step(9.f);
    GameData::DrinkVol = 0;
    coffee->takeProduct();
    coffee->takeProduct();
    // The id is asked for again because the new batch plays a new sound; the earlier id belongs to
    // the finished one.
    EXPECT_FLOAT_EQ(volumeOf(coffee->getSoundId()), 0.f);
    clickBtn(3);
    EXPECT_FLOAT_EQ(volumeOf(coffee->getSoundId()), 0.8f);
}

TEST_F(DrinkMachineTest, ClickBtnListenerLeavesWithTheExitTransitionAndReturnsAfterTheEntrance) {
    CoffeeMachine* coffee = place<CoffeeMachine>(2);
    stage.step(4.1f);
    unsigned id = coffee->getSoundId();
    clickBtn(2);
    ASSERT_FLOAT_EQ(volumeOf(id), 0.f);

    Director::getInstance()->pushScene(Scene::create());
    stage.step(0.1f);
    clickBtn(3);
    EXPECT_FLOAT_EQ(volumeOf(id), 0.f) << "covered: the machine no longer listens";
    float percent = coffee->getBar()->getPercent();
    // One second would move the bar of a 9 s batch by about 11 percent, so an equal value shows
    // that it is paused.
    stage.step(1.f);
    EXPECT_FLOAT_EQ(coffee->getBar()->getPercent(), percent) << "no per-frame updates while covered";

    // Back on stage: the counter is visible, so the sound is restored, and it listens again.
    Director::getInstance()->popScene();
    stage.step(0.1f);
    // The last click heard was the muting one, so this volume comes from the entrance, which looks
    // at the counter's visibility.
    EXPECT_FLOAT_EQ(volumeOf(id), 0.8f);
    clickBtn(2);
    EXPECT_FLOAT_EQ(volumeOf(id), 0.f);
    stage.step(0.5f);
    EXPECT_GT(coffee->getBar()->getPercent(), percent);

    // A hidden counter is not made audible by the entrance.
    counter->setVisible(false);
    Director::getInstance()->pushScene(Scene::create());
    stage.step(0.1f);
    Director::getInstance()->popScene();
    stage.step(0.1f);
    EXPECT_FLOAT_EQ(volumeOf(id), 0.f);
}

TEST_F(DrinkMachineTest, ListenFuncIsTheClickBtnHandlerOfEachMachine) {
    CoffeeMachine* coffee = place<CoffeeMachine>(2);
    SodaMachine* soda = SodaMachine::create(2);
    // The first child of the counter is the panel, so the soda machine gets the same grandparent
    // as the coffee machine.
    counter->getChildren().front()->addChild(soda);
    stage.step(4.1f);
    ASSERT_TRUE(coffee->getIsWorking());
    ASSERT_TRUE(soda->getIsWorking());

    struct Case {
        int tag;
        float volume;
    };
    // Tags 7 and 1 must change nothing, so each follows a tag that set a known volume: 7 after the
    // silence of 2, and 1 after the 0.8 of 3.
    const Case cases[] = {{2, 0.f}, {7, 0.f}, {3, 0.8f}, {1, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        int tag = c.tag;
        EventCustom event("clickBtn", &tag);
        coffee->listenFunc(&event);
        soda->listenFunc(&event);
        EXPECT_FLOAT_EQ(volumeOf(coffee->getSoundId()), c.volume);
        EXPECT_FLOAT_EQ(volumeOf(soda->getSoundId()), c.volume);
    }
}
