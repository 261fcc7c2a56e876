// The shooting enemies: the turret's side, band, range and rhythm; what each enemy projectile does
// to the character and to the ground; the archer's aim; the thrower's attack band and the launch
// speed that lands its throw; the range events, the one-off spawner and the turning gun.
#include "EnemyTestSupport.hpp"
#include "enemies/RangeTrue.hpp"
#include "enemies/RespEnemu.hpp"
#include "enemies/RotateGun.hpp"
#include "enemies/ShotEnemu.hpp"
#include "enemies/TikiTurret_Mobile.hpp"
#include "enemies/Turret.hpp"
#include "enemies/TurretBull.hpp"
#include "player/HurtPlayerOnContact_Mobile.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace enemytest {
namespace {

using Quillmoor::HealthManager_Mobile;
using Quillmoor::ShotEnemu;
using Quillmoor::Turret;

constexpr const char* kTurret = "templates/enemies/turret.json";
constexpr const char* kThrower = "templates/enemies/thrower.json";

class ShooterTest : public EnemyLevel {
protected:
    /// An enemy template whose touch damage is off, so only its shots count.
    rt::GameObject& shooter(const char* path, rt::Vec2 at) {
        rt::GameObject& enemy = build(path, at);
        component<Quillmoor::HurtPlayerOnContact_Mobile>(enemy).setEnabled(false);
        return enemy;
    }

    /// The times (since the first frame watched) at which objects of this name appeared, for
    /// shooters whose shots are spawned one at a time.
    std::vector<float> spawnTimes(const std::string& name, float seconds) {
        std::vector<float> times;
        const float from = rt::Time::time();
        int count = countLive(name);
        eachFrameFor(seconds, [&] {
            const int now = countLive(name);
            if (now > count) times.push_back(rt::Time::time() - from);
            count = now;
        });
        return times;
    }

    void removeAll(const std::string& name) {
        for (rt::GameObject* o : live(name)) scene().destroy(o);
        frames(1);
    }
};

TEST_F(ShooterTest, TheTurretShootsOnlyALevelCharacterOnItsSideInRangeOnItsInterval) {
    struct Case {
        const char* name;
        bool left; ///< the turret's flag: true shoots to the right
        rt::Vec2 character;
        size_t shots; ///< in four seconds
    };
    const Case cases[] = {
        {"on its side", false, {-5.0f, 0.5f}, 3},
        {"behind it", false, {5.0f, 0.5f}, 0},
        {"right-hand turret, on its side", true, {5.0f, 0.5f}, 3},
        {"right-hand turret, behind it", true, {-5.0f, 0.5f}, 0},
        {"on the top of its band", false, {-5.0f, 1.2f}, 0},
        {"on the foot of its band", false, {-5.0f, -1.2f}, 0},
        {"just inside its band", false, {-5.0f, 1.19f}, 3},
        {"out of range", false, {-11.5f, 0.5f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        Turret& turret = component<Turret>(shooter(kTurret, {0.0f, 0.0f}));
        turret.Left = c.left;
        turret.timeBetweenShots = 1.5f;
        play();
        placeCharacter(c.character);
        const std::vector<float> shots = spawnTimes("TurretBullet", 4.0f);
        ASSERT_EQ(shots.size(), c.shots);
        for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 1.5f, kFrame + 1e-4f);
    }
}

TEST_F(ShooterTest, TurretBulletsFlyToTheSideOfTheTurretThatFiredThem) {
    // Two turrets share one bullet template; each bullet goes the way of its own turret.
    Turret& leftHand = component<Turret>(shooter(kTurret, {0.0f, 0.0f}));
    Turret& rightHand = component<Turret>(shooter("templates/enemies/turret_right.json", {0.0f, 10.0f}));
    ASSERT_TRUE(rightHand.Left);
    play();
    for (const auto& [at, turret, speed] :
         {std::tuple{rt::Vec2{5.0f, 10.5f}, &rightHand, 9.0f}, std::tuple{rt::Vec2{-5.0f, 0.5f}, &leftHand, -9.0f},
          std::tuple{rt::Vec2{5.0f, 10.5f}, &rightHand, 9.0f}}) {
        placeCharacter(at);
        rt::GameObject* bullet = nullptr;
        ASSERT_TRUE(framesUntil([&] { return (bullet = scene().find("TurretBullet")) != nullptr; }, 120));
        frames(2);
        EXPECT_FLOAT_EQ(component<rt::Body>(*bullet).velocity().x, speed);
        EXPECT_NEAR(bullet->position().y, turret->firePoint->position().y, 1e-4f) << "level flight";
        placeCharacter({100.0f, 50.0f});
        removeAll("TurretBullet");
    }
}

TEST_F(ShooterTest, EnemyProjectilesHurtShakeAndSetTheKnockSidesWithoutAKnockback) {
    struct Case {
        const char* name;
        const char* projectile;
        rt::Vec2 from; ///< relative to the character
        rt::Vec2 launch;
        bool fromRight;
        bool fromUp;
    };
    const Case cases[] = {
        {"turret bullet", "templates/enemies/turret_bullet.json", {2.0f, 0.8f}, {0.0f, 0.0f}, true, true},
        {"archer arrow", "templates/enemies/archer_arrow.json", {-3.0f, 3.0f}, {0.0f, 0.0f}, false, true},
        {"thrown nut", "templates/enemies/thrower_nut.json", {-1.0f, 3.0f}, {2.0f, 0.0f}, false, true},
    };
    play();
    placeCharacter({0.0f, 10.0f});
    frames(3);
    Quillmoor::PlayerController_Mobile& character = *frame_.character;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character.knockFromRight = !c.fromRight;
        character.knockFromUp = !c.fromUp;
        character.knockbackCounter = 0.0f;
        frame_.shake->shakeTimer = -1.0f;
        frame_.shake->shakeAmount = 0.0f;
        const int health = HealthManager_Mobile::currentHealth;
        // Weak references: an address freed by a played-out burst may come back as a new one.
        std::vector<rt::Ref<rt::GameObject>> before;
        for (rt::GameObject* burst : live("HitEffect")) before.emplace_back(burst);

        rt::GameObject& shot = spawn(c.projectile, rt::Vec3(rt::Vec2(characterAt()) + c.from, 0.0f));
        if (c.launch != rt::Vec2(0.0f)) component<rt::Body>(shot).setVelocity(c.launch);
        rt::Ref<rt::GameObject> watched(&shot);
        // Bursts are gathered while they play: played-out effects remove themselves.
        std::set<rt::GameObject*> newBursts;
        auto gatherBursts = [&] {
            for (rt::GameObject* burst : live("HitEffect")) {
                const bool old = std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.get() == burst; });
                if (!old) newBursts.insert(burst);
            }
        };
        ASSERT_TRUE(framesUntil([&] { gatherBursts(); return !watched; }, 120));
        frames(1);
        gatherBursts();
        EXPECT_EQ(HealthManager_Mobile::currentHealth, health - 1);
        EXPECT_EQ(character.knockFromRight, c.fromRight);
        EXPECT_EQ(character.knockFromUp, c.fromUp);
        EXPECT_FLOAT_EQ(character.knockbackCounter, 0.0f) << "sides only; no knockback starts";
        EXPECT_FLOAT_EQ(frame_.shake->shakeAmount, 0.5f);
        EXPECT_GT(frame_.shake->shakeTimer, 0.4f);
        EXPECT_EQ(newBursts.size(), 2u) << "the projectile's burst and the character's own hit";
    }
}

TEST_F(ShooterTest, GroundAndRocksEndEnemyProjectilesAndAnythingElseLetsThemPass) {
    struct Case {
        const char* projectile;
        const char* tag;
        bool ends;
        bool impact;
    };
    const Case cases[] = {
        {"templates/enemies/turret_bullet.json", "Ground", true, true},
        {"templates/enemies/turret_bullet.json", "Rocks", true, true},
        {"templates/enemies/turret_bullet.json", "Wall", false, false},
        {"templates/enemies/thrower_nut.json", "Ground", true, false},
        {"templates/enemies/thrower_nut.json", "Rocks", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.projectile) + " on " + c.tag);
        restart();
        block(-10.0f, -4.0f, 0.0f, 6.0f, c.tag);
        play();
        frames(2);
        // The bullet flies left level into the block; the nut is thrown at it.
        rt::GameObject& shot = spawn(c.projectile, {0.0f, 3.0f, 0.0f});
        component<rt::Body>(shot).setVelocity({-9.0f, 0.0f});
        rt::Ref<rt::GameObject> watched(&shot);
        // Impacts are counted in the frame the projectile ends: played-out effects remove themselves.
        EXPECT_EQ(framesUntil([&] { return !watched; }, 60), c.ends);
        EXPECT_EQ(countLive("BasicImpact"), c.impact ? 1 : 0);
    }
}

// A level shot that meets nothing (fired over a pit, past the level's end) goes after four
// seconds, 36 units on at least: far out of view, and never an unseen hit from across the level.
TEST_F(ShooterTest, LevelShotsThatMeetNothingGoAfterFourSeconds) {
    for (const char* projectile : {"templates/enemies/turret_bullet.json", "templates/enemies/archer_arrow.json",
                                   "templates/enemies/drone_arrow.json"}) {
        SCOPED_TRACE(projectile);
        restart();
        play();
        frames(2);
        rt::GameObject& shot = spawn(projectile, {0.0f, 3.0f, 0.0f});
        component<rt::Body>(shot).setVelocity({-9.0f, 0.0f});
        rt::Ref<rt::GameObject> watched(&shot);
        runFor(3.9f);
        EXPECT_TRUE(watched) << "gone before its time";
        runFor(0.2f);
        EXPECT_FALSE(watched) << "still flying after four seconds";
    }
}

TEST_F(ShooterTest, TheArcherTurnsItsBowAndAimsEachArrowAtWhereTheCharacterIsThen) {
    rt::GameObject& archer = shooter("templates/enemies/archer.json", {0.0f, 0.0f});
    auto& aim = component<Quillmoor::TikiTurret_Mobile>(archer);
    play();
    frames(2);
    EXPECT_EQ(countLive("ArcherArrow"), 0) << "nothing out of range";

    const rt::Vec2 spots[] = {{-6.0f, 3.0f}, {5.0f, 6.0f}};
    for (const rt::Vec2& spot : spots) {
        SCOPED_TRACE(spot.x);
        removeAll("ArcherArrow");
        placeCharacter(spot);
        rt::GameObject* arrow = nullptr;
        ASSERT_TRUE(framesUntil([&] { return (arrow = scene().find("ArcherArrow")) != nullptr; }, 150));
        const rt::Vec2 firedFrom(arrow->position());
        // Bow and arrow aim at the middle of the character's body, above its feet.
        const rt::Vec2 body = spot + frame_.capsule->offset();
        const rt::Vec2 bowAxis = rt::normalize(rt::Vec2(aim.Turret->right()));
        EXPECT_NEAR(glm::dot(bowAxis, rt::normalize(body - rt::Vec2(aim.Turret->position()))), 1.0f, 1e-4f);
        // The arrow takes its aim as it starts, before its first step.
        frames(1);
        placeCharacter({100.0f, 50.0f});
        frames(2);
        const rt::Vec2 velocity = component<rt::Body>(*arrow).velocity();
        EXPECT_NEAR(rt::length(velocity), 10.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(rt::normalize(velocity), rt::normalize(body - firedFrom)), 1.0f, 1e-5f)
            << "aimed where the character was when it was loosed";
    }
}

TEST_F(ShooterTest, TheThrowerAttacksOnlyACharacterWellBelowIt) {
    struct Case {
        float below;
        bool attacks;
    };
    const Case cases[] = {{2.0f, false}, {3.0f, false}, {3.01f, true}, {8.9f, true}, {9.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        restart();
        rt::GameObject& thrower = shooter(kThrower, {0.0f, 10.0f});
        play();
        frames(1);
        placeCharacter({-1.0f, 10.0f - c.below});
        frames(1);
        auto& anim = component<rt::AnimationController>(thrower);
        frames(1);
        EXPECT_EQ(anim.isInState("FloorEnemyAttack"), c.attacks);
        const std::vector<float> throws = spawnTimes("ThrownNut", 1.0f);
        ASSERT_EQ(throws.size(), c.attacks ? 1u : 0u);
        if (c.attacks) EXPECT_NEAR(throws[0], 0.7f - kFrame, kFrame + 1e-4f) << "0.7 s after the attack began";
        EXPECT_FLOAT_EQ(thrower.localScale().x, 1.0f) << "faces the character on its left";
    }
}

TEST_F(ShooterTest, TheLaunchSpeedCarriesTheThrowOntoWhereTheCharacterWasAtTheThrow) {
    struct Case {
        float angle;
        rt::Vec2 atAttack; ///< relative to the thrower's spawn point
        rt::Vec2 atThrow;
    };
    const Case cases[] = {
        {0.0f, {-4.0f, -6.0f}, {-4.0f, -6.0f}},
        {0.0f, {3.0f, -5.0f}, {7.0f, -8.0f}},
        {30.0f, {-3.0f, -6.0f}, {-8.0f, -5.0f}},
        {45.0f, {5.0f, -7.0f}, {2.0f, -6.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        restart();
        rt::GameObject& thrower = shooter(kThrower, {0.0f, 10.0f});
        ShotEnemu& throws = component<ShotEnemu>(thrower);
        throws.AngleInDegrees = c.angle;
        play();
        frames(1);
        const rt::Vec2 from(throws.SpawnTransform->position());
        placeCharacter(from + c.atAttack);
        frames(2);
        ASSERT_TRUE(component<rt::AnimationController>(thrower).isInState("FloorEnemyAttack"));
        const rt::Vec2 target = from + c.atThrow;
        placeCharacter(target);
        rt::GameObject* nut = nullptr;
        ASSERT_TRUE(framesUntil([&] { return (nut = scene().find("ThrownNut")) != nullptr; }, 60));
        // Out of the way, so the nut flies its whole arc.
        placeCharacter({100.0f, 50.0f});

        const float angle = c.angle * rt::kDegToRad;
        const rt::Vec2 launched = component<rt::Body>(*nut).velocity();
        EXPECT_NEAR(std::atan2(launched.y, std::abs(launched.x)), angle, 1e-4f) << "at its angle";
        EXPECT_EQ(launched.x < 0.0f, c.atThrow.x < 0.0f) << "towards the character";

        // The arc, sampled at every physics step, passes through the target; the only miss is
        // the stepping of the physics itself.
        rt::Ref<rt::GameObject> watched(nut);
        float closest = 100.0f;
        for (int i = 0; i < 180 && watched; ++i) {
            frames(1);
            if (watched) closest = std::min(closest, rt::length(rt::Vec2(nut->position()) - target));
        }
        EXPECT_LT(closest, 0.3f);
    }
}

TEST_F(ShooterTest, ThrowerFacingAThrowWithNoLandingSpeedHoldsIt) {
    // At zero angle a target level with the spawn point cannot be reached by any speed.
    rt::GameObject& thrower = shooter(kThrower, {0.0f, 10.0f});
    ShotEnemu& throws = component<ShotEnemu>(thrower);
    play();
    frames(1);
    const rt::Vec2 from(throws.SpawnTransform->position());
    placeCharacter(from + rt::Vec2(-4.0f, -6.0f));
    frames(2);
    ASSERT_TRUE(component<rt::AnimationController>(thrower).isInState("FloorEnemyAttack"));
    placeCharacter(from + rt::Vec2(-4.0f, 0.0f));
    runFor(1.0f);
    EXPECT_EQ(countLive("ThrownNut"), 0);
}

TEST_F(ShooterTest, RangeEventsAreRaisedInEveryStepOnTheirSideOfTheRange) {
    rt::GameObject& range = build("templates/enemies/range_events.json", {0.0f, 0.0f});
    auto& events = component<Quillmoor::RangeTrue>(range);
    test::Probe& within = bindProbe(events.OnEnter, "Within");
    test::Probe& beyond = bindProbe(events.OnExit, "Beyond");
    play();
    placeCharacter({45.0f, 0.0f});
    frames(10);
    EXPECT_EQ(within.counter, 0);
    EXPECT_EQ(beyond.counter, 10) << "every step beyond 40 units";
    placeCharacter({35.0f, 0.0f});
    frames(10);
    EXPECT_EQ(within.counter, 10);
    EXPECT_EQ(beyond.counter, 10);
}

TEST_F(ShooterTest, TheSpawnerSpawnsOnceWhenTheCharacterComesNearAndGoes) {
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "two" : "one");
        restart();
        rt::GameObject& spawner = build("templates/enemies/spawner.json", {0.0f, 6.0f});
        rt::GameObject& second = *scene().createObject("Point2");
        second.setPosition({4.0f, 7.0f, 0.0f});
        auto& spawns = component<Quillmoor::RespEnemu>(spawner);
        spawns.TwoEnemu = two;
        spawns.Point2 = &second;
        play();
        frames(10);
        EXPECT_EQ(countLive("Wasp"), 0) << "nothing before the character comes near";

        placeCharacter({0.0f, -1.0f});
        rt::Ref<rt::GameObject> watched(&spawner);
        ASSERT_TRUE(framesUntil([&] { return countLive("Wasp") > 0; }, 10));
        EXPECT_FALSE(watched) << "gone in the step it spawned";
        placeCharacter({100.0f, 50.0f});
        const std::vector<rt::GameObject*> wasps = live("Wasp");
        ASSERT_EQ(wasps.size(), two ? 2u : 1u);
        EXPECT_EQ(rt::Vec2(wasps[0]->position()), rt::Vec2(0.0f, 6.0f));
        if (two) EXPECT_EQ(rt::Vec2(wasps[1]->position()), rt::Vec2(4.0f, 7.0f));
        placeCharacter({0.0f, -1.0f});
        frames(10);
        EXPECT_EQ(countLive("Wasp"), static_cast<int>(wasps.size())) << "it spawns once";
    }
}

TEST_F(ShooterTest, TheTurningGunPointsAtTheCharacter) {
    rt::GameObject& gun = *scene().createObject("Gun");
    gun.setPosition({2.0f, 3.0f, 0.0f});
    gun.addComponent<Quillmoor::RotateGun>();
    play();
    for (const rt::Vec2 spot : {rt::Vec2{-4.0f, 3.0f}, rt::Vec2{2.0f, -5.0f}, rt::Vec2{7.0f, 8.0f}}) {
        placeCharacter(spot);
        frames(1);
        EXPECT_NEAR(glm::dot(rt::normalize(rt::Vec2(gun.right())), rt::normalize(spot - rt::Vec2(2.0f, 3.0f))), 1.0f, 1e-5f);
    }
}

} // namespace
} // namespace enemytest
