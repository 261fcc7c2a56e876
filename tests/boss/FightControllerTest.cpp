// The fight controller: the start contact, the health bands that call for a thorn attack (once
// per band for the program's run), the health bar and the one death report, the reset after the
// character's death in the fight; and the thorn-rain spawner's drifting spawn points.
#include "BossFixture.hpp"

#include "mechanisms/Doorway.hpp"
#include "mechanisms/ExtendableGround.hpp"
#include "rt/core/Random.hpp"
#include "rt/ui/UI.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"

#include <vector>

namespace bosstest {
namespace {

using Quillmoor::EnemyHealthManager_Mobile;
using Quillmoor::ExtendableGround;

class FightController : public BossLevel {
protected:
    void SetUp() override {
        BossLevel::SetUp();
        buildController();
    }

    /// A controller reading the boss's health, with its slider, display and start collider.
    void buildController() {
        rt::GameObject& object = *scene().createObject("FightStart");
        object.setPosition({-40.0f, 0.0f, 0.0f});
        startColl = object.addComponent<rt::BoxCollider>();
        startColl->setSize({0.4f, 4.0f});
        controller = object.addComponent<Boss_1Cntrol>();
        controller->Boss = bossObject;
        controller->BossHealt = 100.0f;
        controller->StartColl = startColl;
        rt::GameObject& display = *scene().createObject("BossHealth");
        display.addComponent<rt::RectTransform>();
        slider = display.addComponent<rt::Slider>();
        slider->maxValue = 100.0f;
        controller->SliderHealt = slider;
        controller->SpiderUi = &display;
        attacks = &counterOn(scene(), controller->OnAttack, "AttackCount");
        deaths = &counterOn(scene(), controller->OnExit, "DeathCount");
        entries = &counterOn(scene(), controller->OnEnter, "EnterCount");
        starts = &counterOn(scene(), controller->OnStart, "StartCount");
        resets = &counterOn(scene(), controller->OnReset, "ResetCount");
        cuts = &counterOn(scene(), boss->OnThornAttackCut, "CutCount");
        // As the arena wires it: the reset sends the boss back to its post.
        rt::DesignerEvent::Binding back;
        back.target = bossObject;
        back.type = boss->type();
        back.op = back.type->op("BackToPost");
        controller->OnReset.add(std::move(back));
        health = &component<EnemyHealthManager_Mobile>(*bossObject);
        health->enemyHealth = 100;
    }

    /// Sets the boss's health and lets the controller read it and act on it.
    void healthTo(int value) {
        health->enemyHealth = value;
        frames(2);
    }

    rt::BoxCollider* startColl = nullptr;
    Boss_1Cntrol* controller = nullptr;
    rt::Slider* slider = nullptr;
    EnemyHealthManager_Mobile* health = nullptr;
    test::Probe* attacks = nullptr;
    test::Probe* deaths = nullptr;
    test::Probe* entries = nullptr;
    test::Probe* starts = nullptr;
    test::Probe* resets = nullptr;
    test::Probe* cuts = nullptr;
};

TEST_F(FightController, EachHealthBandCallsForOneThornAttackAndASkippedBandForNone) {
    struct Case {
        const char* name;
        std::vector<int> health;
        int attacks;
    };
    const Case cases[] = {
        {"100 to 85", {85}, 1},
        {"on to 45", {85, 45}, 2},
        {"every band, lingering in each", {88, 84, 82, 48, 44, 18, 12}, 3},
        {"the upper edges", {90, 50, 20}, 3},
        {"the lower edges", {80, 40, 10}, 3},
        {"just outside every band", {91, 79, 51, 39, 21, 9}, 0},
        {"one hit past a band", {95, 35, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        characterAtX(-20.0f);
        play();
        frames(2);
        for (int value : c.health) healthTo(value);
        EXPECT_EQ(attacks->counter, c.attacks);
        EXPECT_FLOAT_EQ(slider->value(), static_cast<float>(c.health.back()));
    }
}

TEST_F(FightController, ARestartInTheSameRunLaunchesNoUsedBandAgain) {
    characterAtX(-20.0f);
    play();
    frames(2);
    healthTo(85);
    ASSERT_EQ(attacks->counter, 1);
    EXPECT_TRUE(Boss_1Cntrol::OkThornAttack_3);

    // The level again, as a restart loads it: class-wide values stay as they are.
    frame_ = buildFrame();
    holdCharacter(frame_);
    buildArena();
    buildController();
    characterAtX(-20.0f);
    play();
    frames(2);
    healthTo(85);
    healthTo(45);
    EXPECT_EQ(attacks->counter, 1) << "only the band not used before";
    EXPECT_EQ(starts->counter, 1);
}

TEST_F(FightController, TheDeathIsReportedOnceAtTheFirstStepThatReadsNoHealth) {
    struct Case {
        const char* name;
        int last;
    };
    for (const Case& c : {Case{"exactly 0", 0}, Case{"below 0", -4}}) {
        SCOPED_TRACE(c.name);
        restart();
        characterAtX(-20.0f);
        play();
        frames(2);
        healthTo(5);
        EXPECT_EQ(deaths->counter, 0);
        health->enemyHealth = c.last;
        frames(1);
        EXPECT_EQ(deaths->counter, 1);
        EXPECT_TRUE(controller->Die);
        EXPECT_FALSE(controller->SpiderUi->activeSelf());
        // The health component removed the boss in the physics step before this read; from
        // here on the controller reads nothing.
        frames(30);
        EXPECT_EQ(deaths->counter, 1);
        EXPECT_FLOAT_EQ(controller->BossHealt, static_cast<float>(c.last));
    }
}

TEST_F(FightController, TouchingTheStartColliderClosesEveryDoorAndStartsTheFightOnce) {
    characterAtX(-40.0f);
    play();
    frames(3);
    EXPECT_TRUE(Doorway::PrClose);
    EXPECT_GE(entries->counter, 1);
    EXPECT_FALSE(startColl->enabled());
    const int entered = entries->counter;
    frames(30);
    EXPECT_EQ(entries->counter, entered) << "no contact once the start collider is gone";
}

TEST_F(FightController, TheHealthBarShowsFromTheFightsStart) {
    controller->SpiderUi->setActive(false);
    characterAtX(-20.0f);
    play();
    frames(3);
    EXPECT_FALSE(controller->SpiderUi->activeSelf()) << "no fight yet";
    characterAtX(-40.0f);
    frames(3);
    EXPECT_TRUE(controller->SpiderUi->activeSelf());
}

TEST_F(FightController, ADeathInTheFightPutsItBackToBeforeItsStartAndTheBossHoldsAMomentAfterTheReturn) {
    rt::GameObject& character = *frame_.player;
    characterAtX(-40.0f);
    play();
    frames(3);
    ASSERT_FALSE(startColl->enabled()) << "the fight began";
    boss->StartBoos();
    boss->OnThornAttack();
    runFor(3.5f);
    ASSERT_GT(bossX(), 3.0f) << "the boss ran off towards the arena's end";
    ASSERT_EQ(boss->ShotRange, 16.0f);

    character.setActive(false);
    frames(2);
    EXPECT_EQ(resets->counter, 1);
    EXPECT_FALSE(controller->SpiderUi->activeSelf()) << "the health bar goes with the fight";
    EXPECT_TRUE(startColl->enabled()) << "the fight starts again at the start collider";
    EXPECT_NEAR(bossX(), 0.0f, 0.05f) << "back at its post";
    EXPECT_FALSE(boss->ThornAttack || boss->PositionThornAttack || boss->Walk || boss->Stand);
    EXPECT_EQ(boss->ShotRange, 0.0f);
    EXPECT_TRUE(boss->Attack && boss->Shot);
    EXPECT_TRUE(shown(boss->ShildLeft) && !shown(boss->ShildRight));
    runFor(2.0f);
    EXPECT_EQ(boss->ShotRange, 0.0f) << "the gun's range from the first start stays cancelled";

    // The character comes back within the boss's reach: the grace is counted from the return.
    characterAtX(-2.2f);
    character.setActive(true);
    runFor(boss->resetGrace - 0.1f);
    EXPECT_TRUE(boss->Attack) << "no lunge during the grace";
    EXPECT_NEAR(bossX(), 0.0f, 0.05f);
    runFor(0.2f);
    EXPECT_FALSE(boss->Attack) << "the boss acts again after it";
    EXPECT_EQ(resets->counter, 1);

    characterAtX(-40.0f);
    runFor(0.2f);
    EXPECT_TRUE(controller->SpiderUi->activeSelf()) << "the fight began again";
    EXPECT_FALSE(startColl->enabled());
}

TEST_F(FightController, AResetDuringAVolleyBringsTheRetractedGroundBack) {
    struct Case {
        const char* name;
        float resetAfter; ///< seconds after the volley began
        int cuts;
    };
    // The rain falls 7 s after the volley begins; from then its end brings the ground back.
    const Case cases[] = {{"during the volley", 2.0f, 1}, {"after the rain began", 7.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        characterAtX(-40.0f);
        play();
        frames(3);
        boss->OnThornAttack();
        boss->ThornATTACK();
        ASSERT_TRUE(ExtendableGround::Off);
        runFor(c.resetAfter);
        frame_.player->setActive(false);
        frames(2);
        EXPECT_EQ(resets->counter, 1);
        EXPECT_EQ(cuts->counter, c.cuts);
        EXPECT_FALSE(boss->ThornAttack);
        EXPECT_FALSE(shown(boss->ThornFirePoint));
        EXPECT_TRUE(shown(boss->Thorn));
        EXPECT_FALSE(shown(boss->RespThornLeft) || shown(boss->RespThornRight));
    }
}

TEST_F(FightController, ARainSpawnerDriftsItsPointsByTheSumOfItsRandomSteps) {
    rt::GameObject& spawner = *scene().createObject("Rain");
    spawner.setPosition({5.0f, 9.0f, 0.0f});
    auto* rain = spawner.addComponent<ThornBullet>();
    rain->Resp = true;
    rain->Bull = rt::Template("templates/boss/falling_thorn.json");
    const float startX[4] = {2.0f, 4.0f, 6.0f, 8.0f};
    for (int i = 0; i < 4; ++i) {
        rt::GameObject& point = *scene().createObject("Point" + std::to_string(i + 1));
        point.setParent(&spawner);
        point.setPosition({startX[i], 7.5f, 0.0f});
        rain->RespBULL[i] = &point;
    }
    test::Probe& ended = counterOn(scene(), rain->OnExit, "RainEnded");
    characterAtX(-20.0f);
    play();
    frames(2);

    rt::Random::seed(42);
    rain->Respaun();
    rain->Respaun();
    rt::Random::seed(42);
    std::vector<float> steps;
    for (int i = 0; i < 8; ++i) steps.push_back(rt::Random::range(-1.5f, 1.5f));
    for (int i = 0; i < 4; ++i) {
        const rt::Vec3 at = rain->RespBULL[i]->position();
        EXPECT_FLOAT_EQ(at.x, startX[i] + steps[i] + steps[4 + i]) << "point " << i + 1;
        EXPECT_FLOAT_EQ(at.y, 9.0f) << "moved to the spawner's height";
    }
    EXPECT_EQ(countLive("FallingThorn"), 8);
    EXPECT_FLOAT_EQ(spawner.position().x, 5.0f) << "a spawner does not fly";
    runFor(2.4f);
    EXPECT_EQ(ended.counter, 0);
    runFor(0.2f);
    EXPECT_EQ(ended.counter, 2) << "one end of rain for each rain";
}

} // namespace
} // namespace bosstest
