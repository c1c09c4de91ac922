// The food counter's cooking machines on the stage clock: the sausage grill's batch of four and
// its hand-out, the bacon grill's and the fryer's batch length per level and their announcements,
// and their sounds following the counter on show.
#include "kitchen/BaconMachine.h"
#include "kitchen/ChipsMachine.h"
#include "kitchen/MachineBar.h"
#include "kitchen/SausageMachine.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/event/Event.h"
#include "state/StoredKeys.h"

#include "game/kitchen/KitchenFixture.h"

#include <vector>

using namespace eng;
using kitchen_test::KitchenFixture;

namespace {

// Moves machines along the stage clock and checks what they expose just before and just after each
// expected change. The fixture supplies a small layout and picture set, starts with the food
// counter audible and the drink counter silent, and records both batch events with their count and
// time. A test first calls place(), which hangs a machine under a fresh counter node and fixes the
// zero of its clock. It then calls at() with rising times, counted from that zero and not from the
// previous call.
struct CookingMachineTest : KitchenFixture {
    CookingMachineTest() {
        GameData::FoodVol = 1;
        GameData::DrinkVol = 0;
        // One play of a sausage animation is two frames of 0.25 s, so 0.5 s; the cooking time
        // expected in the sausage test rests on that. The bacon time of 10 s is the level-one
        // length, from which the higher levels are shortened.
        layout({"baconmachine.time = 10",     "chipsmachine.time = 12",
                "sausage.bar.x = 50",         "sausage.bar.y = 100",
                "bar.bkg = bar_bkg.png",      "bar.content = bar_fill.png",
                "bacon.machine.pos.x = 64",   "bacon.machine.pos.y = 50",
                "bacon.anim = bidle",         "bacon.anim.plist = kitchen-test.plist",
                "sausage.anim1 = sa",         "sausage.anim1.plist = kitchen-test.plist",
                "sausage.anim1.num = 2",      "sausage.anim1.delay = 0.25",
                "sausage.anim2 = sb",         "sausage.anim2.plist = kitchen-test.plist",
                "sausage.anim2.num = 2",      "sausage.anim2.delay = 0.25",
                "sausage.anim3 = sc",         "sausage.anim3.plist = kitchen-test.plist",
                "sausage.anim3.num = 2",      "sausage.anim3.delay = 0.25",
                "chipsmachine1 = fryer1.png", "chipsmachine1.work = fryer1_work.png",
                "chipsmachine2 = fryer2.png", "chipsmachine2.work = fryer2_work.png",
                "chipsmachine3 = fryer3.png", "chipsmachine3.work = fryer3_work.png",
                "chipsmachine4 = fryer4.png", "chipsmachine4.work = fryer4_work.png"});
        frames({"hotdogMachine.png", "sausage_select.png", "bar_bkg.png",       "bar_fill.png",
                "bidle_1.png",       "sa_1.png",           "sa_2.png",          "sb_1.png",
                "sb_2.png",          "sc_1.png",           "sc_2.png",          "baconMachine1.png",
                "baconMachine2.png", "baconMachine3.png",  "baconMachine4.png", "bacon_raw.png",
                "bacon_ripe.png",    "fryer1.png",         "fryer1_work.png",   "fryer2.png",
                "fryer2_work.png",   "fryer3.png",         "fryer3_work.png",   "fryer4.png",
                "fryer4_work.png"});
        for (const char* name : {"newBacon", "newChips"})
            events()->addCustomEventListener(name, [this, name](EventCustom* event) {
                // The user data is read as a pointer to int and its value copied at once, so the
                // record does not depend on how long the sender keeps that variable.
                sent.push_back({name, *static_cast<int*>(event->getUserData()), stage.time()});
            });
    }
    // The listeners captured this fixture's address, so they have to go before it does; a later
    // event would otherwise write into a destroyed list.
    ~CookingMachineTest() override {
        events()->removeCustomEventListeners("newBacon");
        events()->removeCustomEventListeners("newChips");
    }

    // The machine on a counter layer (its parent), on the running scene.
    template <class M, class... Args> M* place(Args... args) {
        Scene* running = scene();
        counter = Node::create();
        running->addChild(counter);
        M* machine = M::create(args...);
        EXPECT_NE(machine, nullptr);
        counter->addChild(machine);
        // Taken after the machine has joined the scene, so a start delay of 4 s is met at at(4)
        // even if earlier cases have already used stage time.
        start = stage.time();
        return machine;
    }
    // Steps to `seconds` after the machine was placed.
    void at(double seconds) { stage.step(static_cast<float>(start + seconds - stage.time())); }

    struct Sent {
        std::string name;
        int count;
        double time;
    };
    // Grows through the whole test, so a test that counts events per case has to clear it before
    // each one.
    std::vector<Sent> sent;
    // Holds the counter of the latest place() only. Tests that place several machines in a loop
    // detach it before the next call overwrites the pointer.
    Node* counter = nullptr;
    double start = 0;
};

} // namespace

TEST_F(CookingMachineTest, BaconBatchLengthAndSizePerLevel) {
    struct Case {
        int level;
        int cookTime;
    };
    // With 10 s in the layout, levels 2 and 3 save 2 s and level 4 saves 4 s. The level is also
    // the number of slices the event reports.
    const Case cases[] = {{2, 8}, {3, 8}, {4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        sent.clear();
        BaconMachine* grill = place<BaconMachine>(c.level);
        EXPECT_EQ(grill->getCookTime(), c.cookTime);
        EXPECT_EQ(grill->getSerialNum(), c.level);
        // The first batch starts by itself 4 s after placing; 3.9 and 4.1 enclose that moment.
        at(3.9);
        EXPECT_FALSE(grill->isWorking());
        at(4.1);
        ASSERT_TRUE(grill->isWorking());
        EXPECT_TRUE(grill->getBar()->isVisible());
        EXPECT_FLOAT_EQ(volumeOf(grill->getWorkingSoundId()), 1.f);
        // For level 2 these checks fall at 11.9 s and 12.1 s, either side of the end at 4 + 8 = 12
        // s.
        at(4 + c.cookTime - 0.1);
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(grill->isWorking());
        at(4 + c.cookTime + 0.1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, "newBacon");
        EXPECT_EQ(sent[0].count, c.level);
        EXPECT_FALSE(grill->isWorking());
        EXPECT_FALSE(grill->getBar()->isVisible());
        EXPECT_EQ(volumeOf(grill->getWorkingSoundId()), -1.f) << "the working sound stopped";
        EXPECT_FLOAT_EQ(volumeOf(grill->getDoneSoundId()), 0.5f);
        // Long enough to expose an unwanted restart: a second level-2 batch begun at 12 s would
        // have been announced at 20 s.
        at(30);
        EXPECT_EQ(sent.size(), 1u) << "the next batch waits to be asked for";
        counter->removeFromParent();
    }
}

TEST_F(CookingMachineTest, LevelOneBaconRipensHalfASecondBeforeItIsAnnounced) {
    BaconMachine* grill = place<BaconMachine>(1);
    EXPECT_EQ(grill->getCookTime(), 10);
    EXPECT_NE(grill->getChildByTag(BaconMachine::IdleAnimTag), nullptr);
    at(4.1);
    ASSERT_TRUE(grill->isWorking());
    Sprite* slice = nullptr;
    // The slice has no accessor used here, so it is found among the grill's children by the raw
    // picture it shows.
    for (Node* child : grill->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child); shows(sprite, "bacon_raw.png")) slice = sprite;
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(slice->getPosition(), Vec2(64.f, 50.f));
    // The grill lets go of the slice when it announces it, and the parent is read after that. The
    // extra reference keeps the sprite alive until then and is given back by release() at the end.
    slice->retain();

    // The batch runs from 4 s to 14 s. At that point the picture turns ripe and the work ends, but
    // the event is still held back.
    at(13.9);
    EXPECT_TRUE(shows(slice, "bacon_raw.png"));
    at(14.1);
    EXPECT_TRUE(shows(slice, "bacon_ripe.png"));
    EXPECT_FALSE(grill->isWorking());
    EXPECT_FALSE(grill->getBar()->isVisible());
    EXPECT_TRUE(sent.empty());
    // 14.4 and 14.6 enclose the announcement at 14 + 0.5 = 14.5 s.
    at(14.4);
    EXPECT_TRUE(sent.empty());
    at(14.6);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].count, 1);
    EXPECT_EQ(slice->getParent(), nullptr) << "the announced slice leaves the grill";
    slice->release();
}

TEST_F(CookingMachineTest, ProduceWhileWorkingDoesNothing) {
    BaconMachine* grill = place<BaconMachine>(2);
    ChipsMachine* fryer = ChipsMachine::create(2);
    counter->addChild(fryer);
    // Both machines started at 4 s, so they are 2 s into their batches when produce() is called
    // again.
    at(6);
    grill->produce();
    fryer->produce();
    EXPECT_EQ(stage.audio().countCalls("playEffect", "sound/baconSound.mp3"), 1u);
    EXPECT_EQ(stage.audio().countCalls("playEffect", "sound/chipsSound.mp3"), 1u);
    // 2 s of 8 s is 25 percent; a restarted batch would stand at 0.
    EXPECT_GT(grill->getBar()->getPercent(), 20.f) << "the running batch keeps its progress";
    // The bacon ends at 4 + 8 = 12 s and the chips at 4 + 9 = 13 s. Had the calls at 6 s restarted
    // them, the ends would be 14 s and 15 s and nothing would have been sent yet.
    at(13);
    ASSERT_EQ(sent.size(), 2u) << "one newBacon (8 s) and one newChips (9 s)";

    // Asked for the next batch after use: a full new batch.
    grill->produce();
    EXPECT_TRUE(grill->isWorking());
    EXPECT_FLOAT_EQ(grill->getBar()->getPercent(), 0.f);
    // The grill was asked again at 13 s and needs 8 s, so it ends at 21 s. The fryer was not
    // asked, which is why only one event is added.
    at(21.1);
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(CookingMachineTest, FryerLevelFourFriesFourPortionsInSixSeconds) {
    ChipsMachine* fryer = place<ChipsMachine>(4);
    EXPECT_EQ(fryer->getCookTime(), 6);
    EXPECT_EQ(fryer->getMachineName(), "chipsmachine4");
    EXPECT_TRUE(shows(fryer, "fryer4.png"));
    at(4.1);
    ASSERT_TRUE(fryer->isWorking());
    EXPECT_TRUE(shows(fryer, "fryer4_work.png"));
    EXPECT_FLOAT_EQ(volumeOf(fryer->getWorkingSoundId()), 1.f);
    // 3.1 s of 6 s is about 51.7 percent, inside the tolerance of 2 around 50.
    at(7.1);
    EXPECT_NEAR(fryer->getBar()->getPercent(), 50.f, 2.f);
    at(9.9);
    EXPECT_TRUE(sent.empty());
    // Started at 4 s plus 6 s of frying gives 10 s; the idle picture returns together with the
    // event.
    at(10.1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "newChips");
    EXPECT_EQ(sent[0].count, 4);
    EXPECT_FALSE(fryer->isWorking());
    EXPECT_FALSE(fryer->getBar()->isVisible());
    EXPECT_TRUE(shows(fryer, "fryer4.png"));
    EXPECT_EQ(volumeOf(fryer->getWorkingSoundId()), -1.f);
}

TEST_F(CookingMachineTest, FryerWaitsLongerOnTheLevelThatIntroducesIt) {
    struct Case {
        int curLevel;
        bool first;
        double start;
    };
    // The long wait needs both conditions: level 2 and its first-time flag. Dropping the flag, or
    // keeping it on level 3, gives the usual 4 s.
    const Case cases[] = {{2, true, 10.5}, {2, false, 4}, {3, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curLevel);
        // Level and flag are set before place(), so they are already valid when the machine is
        // created and enters the scene.
        GameData::CurLevel = c.curLevel;
        stored::setLevelFirst(c.curLevel, c.first);
        ChipsMachine* fryer = place<ChipsMachine>(1);
        at(c.start - 0.1);
        EXPECT_FALSE(fryer->isWorking());
        at(c.start + 0.1);
        EXPECT_TRUE(fryer->isWorking());
        counter->removeFromParent();
    }
}

TEST_F(CookingMachineTest, SausageGrillCooksFourAndRestartsWhenTheLastIsTaken) {
    SausageMachine* grill = place<SausageMachine>();
    EXPECT_EQ(grill->getObjType(), 4);
    EXPECT_TRUE(grill->isTouchEnabled());
    EXPECT_EQ(grill->getTextureName(), "hotdogMachine.png");
    EXPECT_EQ(grill->getBar()->getPosition(), Vec2(50.f, 100.f));

    // Empty: picking and taking change nothing.
    at(3.9);
    grill->click();
    grill->unclick();
    grill->takeSausage();
    EXPECT_TRUE(grill->getSausages().empty());
    EXPECT_FALSE(grill->getIsCooked());

    at(4.1);
    ASSERT_EQ(grill->getSausages().size(), 4u);
    // The sausages lie in one row, 20 units apart from x = 29.
    const float xs[] = {29.f, 49.f, 69.f, 89.f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(grill->getSausages()[i]->getPosition(), Vec2(xs[i], 43.f));
    EXPECT_TRUE(grill->getBar()->isVisible());
    EXPECT_EQ(stage.log().count("sausageEffect"), 1u) << "the first start's smoke was asked for";
    grill->takeSausage();
    EXPECT_EQ(grill->getSausages().size(), 4u) << "nothing to take while cooking";

    // Ten plays of half-second phase animations: cooked 5 s into the batch.
    at(7.1);
    // 3.1 s of 12 s is about 25.8 percent. The bar runs on a longer time than the cooking, so it
    // is hidden at 5 s, when it has reached only about 42 percent.
    EXPECT_NEAR(grill->getBar()->getPercent(), 25.f, 1.5f) << "the bar counts on 12 seconds";
    at(8.9);
    EXPECT_FALSE(grill->getIsCooked());
    at(9.1);
    ASSERT_TRUE(grill->getIsCooked());
    EXPECT_FALSE(grill->getBar()->isVisible());
    // The sound is played once for each of the four sausages, not once for the batch.
    EXPECT_EQ(stage.audio().countCalls("playEffect", "sound/sausageOk.mp3"), 4u);
    EXPECT_FLOAT_EQ(volumeOf(grill->getSoundId()), 0.5f);
    for (Sprite* sausage : grill->getSausages())
        EXPECT_EQ(sausage->getNumberOfRunningActions(), 1u);

    // Picking stills the last sausage; letting go starts its loop again.
    Sprite* last = grill->getSausages().back();
    grill->click();
    // Picking works on the last element of the list, the same end of the row that unclick() sets
    // moving again.
    EXPECT_EQ(last->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(shows(last, "sausage_select.png"));
    grill->unclick();
    EXPECT_EQ(last->getNumberOfRunningActions(), 1u);
    at(9.5);
    // Either frame of the third animation is accepted, because the check is about the loop running
    // and not about its phase.
    EXPECT_TRUE(shows(last, "sc_1.png") || shows(last, "sc_2.png"));

    // Three of four are taken; the grill stays cooked while one sausage is left, and only emptying
    // it starts the next batch.
    for (int taken = 1; taken <= 3; ++taken)
        grill->takeSausage();
    EXPECT_TRUE(grill->getIsCooked());
    ASSERT_EQ(grill->getSausages().size(), 1u);
    grill->takeSausage();
    EXPECT_FALSE(grill->getIsCooked());
    EXPECT_EQ(grill->getSausages().size(), 4u) << "a new batch at once";
    EXPECT_TRUE(grill->getBar()->isVisible());
    EXPECT_FLOAT_EQ(grill->getBar()->getPercent(), 0.f);
    EXPECT_EQ(stage.log().count("sausageEffect"), 1u) << "no smoke for a reload";
    // The reload happened at 9.5 s and cooking takes 5 s, so the batch is ready at 14.5 s. There
    // is no 4 s delay this time.
    at(14.6);
    EXPECT_TRUE(grill->getIsCooked());
}

TEST_F(CookingMachineTest, SoundsFollowTheCounterOnShow) {
    SausageMachine* grill = place<SausageMachine>();
    BaconMachine* bacon = BaconMachine::create(2);
    ChipsMachine* fryer = ChipsMachine::create(2);
    counter->addChild(bacon);
    counter->addChild(fryer);
    at(4.1);
    ASSERT_TRUE(bacon->isWorking());
    ASSERT_TRUE(fryer->isWorking());
    // Tag 3 shows the drink counter and tag 2 the food counter. The sounds are muted and not
    // stopped: the volume reads 0, while a stopped sound reads -1.
    clickBtn(3);
    EXPECT_FLOAT_EQ(volumeOf(bacon->getWorkingSoundId()), 0.f);
    EXPECT_FLOAT_EQ(volumeOf(fryer->getWorkingSoundId()), 0.f);
    clickBtn(5);
    EXPECT_FLOAT_EQ(volumeOf(fryer->getWorkingSoundId()), 0.f) << "other buttons change nothing";
    clickBtn(2);
    EXPECT_FLOAT_EQ(volumeOf(bacon->getWorkingSoundId()), 1.f);
    EXPECT_FLOAT_EQ(volumeOf(fryer->getWorkingSoundId()), 1.f);

    at(12.1); // the grill's sausages and the bacon are done
    ASSERT_TRUE(grill->getIsCooked());
    unsigned done = grill->getSoundId();
    unsigned baconDone = bacon->getDoneSoundId();
    clickBtn(3);
    EXPECT_FLOAT_EQ(volumeOf(done), 0.f);
    EXPECT_FLOAT_EQ(volumeOf(baconDone), 0.f);
    clickBtn(2);
    EXPECT_FLOAT_EQ(volumeOf(done), 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(baconDone), 0.5f);

    // Effects off: showing the food counter keeps the done sounds silent.
    GameData::EffectVol = 0.f;
    // Leaving and returning makes the machines set their volumes anew; with effects on, the second
    // click would bring back 0.5.
    clickBtn(3);
    clickBtn(2);
    EXPECT_FLOAT_EQ(volumeOf(done), 0.f);
    EXPECT_FLOAT_EQ(volumeOf(baconDone), 0.f);
}

TEST_F(CookingMachineTest, ClickBtnListenerLeavesWithTheExitTransitionAndReturnsAfterTheEntrance) {
    SausageMachine* grill = place<SausageMachine>();
    BaconMachine* bacon = BaconMachine::create(2);
    counter->addChild(bacon);
    at(4.1);
    unsigned working = bacon->getWorkingSoundId();
    clickBtn(3);
    ASSERT_FLOAT_EQ(volumeOf(working), 0.f);

    // The pushed scene replaces the running one on the next step, so the machines leave the stage
    // without being destroyed.
    Director::getInstance()->pushScene(Scene::create());
    stage.step(0.1f);
    clickBtn(2);
    EXPECT_FLOAT_EQ(volumeOf(working), 0.f) << "covered: nobody listens";
    float percent = grill->getBar()->getPercent();
    stage.step(0.5f);
    EXPECT_FLOAT_EQ(grill->getBar()->getPercent(), percent) << "no per-frame updates while covered";

    Director::getInstance()->popScene();
    stage.step(0.1f);
    // No click has reached the machine since it was muted, so the volume is restored by the
    // entrance itself.
    EXPECT_FLOAT_EQ(volumeOf(working), 1.f) << "back on stage with the food counter visible";
    clickBtn(3);
    EXPECT_FLOAT_EQ(volumeOf(working), 0.f) << "listening again";
    stage.step(0.5f);
    // The batch has run for well under its 5 s, so the bar is still counting and can be seen to go
    // on from where it paused.
    EXPECT_GT(grill->getBar()->getPercent(), percent);
}

TEST_F(CookingMachineTest, ListenFuncIsTheClickBtnHandlerOfEachMachine) {
    SausageMachine* grill = place<SausageMachine>();
    BaconMachine* bacon = BaconMachine::create(2);
    ChipsMachine* fryer = ChipsMachine::create(2);
    counter->addChild(bacon);
    counter->addChild(fryer);
    at(12.1); // the sausages are cooked, the bacon is done, the fryer still fries
    ASSERT_TRUE(grill->getIsCooked());
    ASSERT_TRUE(fryer->isWorking());

    struct Case {
        int tag;
        float grillDone, baconDone, fryerWorking;
    };
    // The order matters: 9 and 4 have to leave the volumes as they are, so each follows a tag that
    // set a known state, first silent and then audible.
    const Case cases[] = {{3, 0.f, 0.f, 0.f}, {9, 0.f, 0.f, 0.f}, {2, 0.5f, 0.5f, 1.f}, {4, 0.5f, 0.5f, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The event carries a pointer to a mutable int, so the constant case value is copied to a
        // local that outlives the three handler calls.
        int tag = c.tag;
        EventCustom event("clickBtn", &tag);
        grill->listenFunc(&event);
        bacon->listenFunc(&event);
        fryer->listenFunc(&event);
        EXPECT_FLOAT_EQ(volumeOf(grill->getSoundId()), c.grillDone);
        EXPECT_FLOAT_EQ(volumeOf(bacon->getDoneSoundId()), c.baconDone);
        EXPECT_FLOAT_EQ(volumeOf(fryer->getWorkingSoundId()), c.fryerWorking);
    }
}
