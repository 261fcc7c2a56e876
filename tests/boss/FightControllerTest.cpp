// The fight controller: the start contact, the health bands that call for a thorn attack (once
// per band for the program's run), the health bar and the one death report; and the thorn-rain
// spawner's drifting spawn points.
#include "BossFixture.hpp"

#include "mechanisms/Doorway.hpp"
#include "rt/core/Random.hpp"
#include "rt/ui/UI.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"

#include <vector>

namespace bosstest {
namespace {

using Quillmoor::EnemyHealthManager_Mobile;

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
