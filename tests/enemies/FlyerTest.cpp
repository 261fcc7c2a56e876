// The enemies of the air and the water: the wasp's wait, dive, hits and rock form; the hovering
// enemy that closes in while the character looks away; the swarm; the bob; the fish.
#include "EnemyTestSupport.hpp"
#include "enemies/Fish_Mobile.hpp"
#include "enemies/FlyingEnemiesGroup_Mobile.hpp"
#include "enemies/FlyingEnemyMove_Mobile.hpp"
#include "enemies/RandomFlight_Mobile.hpp"
#include "enemies/Wasp.hpp"
#include "player/HurtPlayerOnContact_Mobile.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"

#include <algorithm>
#include <vector>

namespace enemytest {
namespace {

using Quillmoor::HealthManager_Mobile;
using Quillmoor::ScoreManager_Mobile;
using Quillmoor::Wasp;

constexpr const char* kWasp = "templates/enemies/wasp.json";
constexpr const char* kRockWasp = "templates/enemies/rock_wasp.json";

class FlyerTest : public EnemyLevel {
protected:
    static rt::Body& bodyOf(rt::Component& c) { return component<rt::Body>(c.gameObject()); }
    /// Runs frames until the object is gone, at most limit of them; whether it went.
    bool untilGone(rt::GameObject& object, int limit = 240) {
        rt::Ref<rt::GameObject> watched(&object);
        for (int i = 0; i < limit && watched; ++i) frames(1);
        return !watched;
    }
    void clearShake() {
        frame_.shake->shakeTimer = -1.0f;
        frame_.shake->shakeAmount = 0.0f;
    }
};

TEST_F(FlyerTest, WaspWaitsThenDivesAtWhereItSawTheCharacter) {
    Wasp& wasp = component<Wasp>(build(kWasp, {0.0f, 6.0f}));
    rt::GameObject& self = wasp.gameObject();
    play();
    frames(20);
    EXPECT_FALSE(wasp.Attack);
    EXPECT_EQ(bodyOf(wasp).type(), rt::BodyType::Kinematic);
    EXPECT_EQ(self.position(), rt::Vec3(0.0f, 6.0f, 0.0f)) << "waits where it hangs";

    placeCharacter({3.0f, 2.0f});
    frames(1);
    ASSERT_TRUE(wasp.Attack);
    placeCharacter({-30.0f, 2.0f});

    const rt::Vec2 heading{0.6f, -0.8f};
    float closest = 100.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        EXPECT_EQ(bodyOf(wasp).type(), rt::BodyType::Dynamic);
        const rt::Vec2 velocity = bodyOf(wasp).velocity();
        EXPECT_NEAR(velocity.x, 7.0f * heading.x, 1e-4f);
        EXPECT_NEAR(velocity.y, 7.0f * heading.y, 1e-4f);
        const rt::Vec2 offset = rt::Vec2(self.position()) - rt::Vec2(0.0f, 6.0f);
        EXPECT_NEAR(offset.x * heading.y - offset.y * heading.x, 0.0f, 1e-3f) << "off the line at frame " << i;
        closest = std::min(closest, rt::length(rt::Vec2(self.position()) - rt::Vec2(3.0f, 2.0f)));
    }
    EXPECT_LT(closest, 0.1f) << "passes through the spot where it saw the character";
    EXPECT_TRUE(component<rt::AnimationController>(self).isInState("Dive"));
}

TEST_F(FlyerTest, ADivingWaspHurtsTheCharacterOnceAndBursts) {
    Wasp& wasp = component<Wasp>(build(kWasp, {1.0f, 6.0f}));
    play();
    placeCharacter({0.0f, 2.5f});
    frames(2);
    clearShake();
    const int health = HealthManager_Mobile::currentHealth;
    Quillmoor::PlayerController_Mobile& character = *frame_.character;
    character.knockFromRight = false;
    character.knockFromUp = false;

    ASSERT_TRUE(untilGone(wasp.gameObject()));
    frames(30);
    EXPECT_EQ(HealthManager_Mobile::currentHealth, health - 1);
    EXPECT_TRUE(character.knockFromRight) << "the wasp came from the right";
    EXPECT_TRUE(character.knockFromUp) << "and from above";
    EXPECT_LE(character.knockbackCounter, 0.0f) << "no knockback of its own";
    EXPECT_FLOAT_EQ(frame_.shake->shakeAmount, 0.5f);
    EXPECT_EQ(countLive("EnemyDeathEffect"), 1);
    EXPECT_EQ(ScoreManager_Mobile::score, 0) << "a wasp that stings scores nothing";
}

TEST_F(FlyerTest, OneShotKillsAWaspButNotOneInRockForm) {
    struct Case {
        const char* name;
        const char* wasp;
        const char* path;
        bool dies;
    };
    const Case cases[] = {{"wasp", kWasp, "Wasp", true}, {"rock form", kRockWasp, "RockWasp/Wasp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        build(c.wasp, {0.0f, 6.0f});
        play();
        frames(2);
        rt::GameObject& wasp = object(c.path);
        const int score = ScoreManager_Mobile::score;
        spawn("templates/weapons/basic_shot.json", wasp.position() + rt::Vec3(-0.2f, 0.0f, 0.0f));
        frames(5);
        EXPECT_EQ(!rt::Ref<rt::GameObject>(scene().findPath(c.path)), c.dies);
        EXPECT_EQ(ScoreManager_Mobile::score, score + (c.dies ? 100 : 0));
        EXPECT_EQ(countLive("EnemyDeathEffect"), c.dies ? 1 : 0);
    }
}

TEST_F(FlyerTest, ADivingWaspPassesOtherEnemiesFlyersAndPickupsAndBurstsOnTheGround) {
    block(-10.0f, 10.0f, -3.0f, 0.0f);
    rt::GameObject& walker = build("templates/enemies/walker.json", {0.0f, 0.0f});
    component<Quillmoor::Enemy>(walker).setEnabled(false);
    rt::GameObject& bat = build("templates/enemies/bat.json", {0.0f, 5.5f});
    component<Quillmoor::FlyingEnemyMove_Mobile>(bat).setEnabled(false);
    build("templates/level/coin.json", {0.0f, 3.0f});
    Wasp& wasp = component<Wasp>(build(kWasp, {0.0f, 8.0f}));
    wasp.playerRange = 12.0f;
    play();
    // Under the ground, so the dive runs straight down through everything to it.
    placeCharacter({0.0f, -2.0f});
    frames(2);
    ASSERT_TRUE(wasp.Attack);
    rt::Ref<rt::GameObject> self(&wasp.gameObject());
    const int coins = countLive("Coin");
    float lowest = 8.0f;
    for (int i = 0; i < 120 && self; ++i) {
        lowest = std::min(lowest, self->position().y);
        EXPECT_NEAR(self->position().x, 0.0f, 1e-4f) << "deflected at frame " << i;
        frames(1);
    }
    EXPECT_FALSE(self) << "burst on the ground";
    EXPECT_LT(lowest, 1.0f) << "it reached the ground, past the walker's head";
    EXPECT_EQ(countLive("Coin"), coins) << "pickups are not touched";
    EXPECT_EQ(component<Quillmoor::EnemyHealthManager_Mobile>(bat).enemyHealth, 2);
    EXPECT_NEAR(bat.position().y, 5.5f, 1e-4f) << "the bat it flew through stays put";
    EXPECT_EQ(component<Quillmoor::EnemyHealthManager_Mobile>(walker).enemyHealth, 3);
}

TEST_F(FlyerTest, ADiveThatMeetsNothingEndsAfterFourteenSeconds) {
    Wasp& wasp = component<Wasp>(build(kWasp, {0.0f, 6.0f}));
    play();
    placeCharacter({0.0f, 8.0f});
    frames(1);
    ASSERT_TRUE(wasp.Attack);
    const float diveAt = rt::Time::time();
    placeCharacter({-30.0f, 50.0f});
    rt::Ref<rt::GameObject> self(&wasp.gameObject());
    ASSERT_TRUE(framesUntil([&] { return !self; }, 60 * 15));
    EXPECT_NEAR(rt::Time::time() - diveAt, 14.0f, 2.0f * kFrame);
    EXPECT_EQ(countLive("EnemyDeathEffect"), 0) << "it just goes";
}

TEST_F(FlyerTest, TheRockFormWobblesWithItsRockThenFalls) {
    struct Case {
        const char* name;
        bool characterStays;
    };
    const Case cases[] = {{"onto the character", true}, {"onto the ground", false}};
    // Where the wasp and its rock stand after each wobble, from where they hung.
    const rt::Vec2 waspSteps[] = {{0.03f, 0.01f}, {0.0f, -0.01f}, {0.02f, 0.01f}, {-0.01f, -0.01f}};
    const rt::Vec2 rockSteps[] = {{-0.03f, -0.01f}, {0.0f, 0.0f}, {-0.03f, -0.02f}, {-0.01f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        block(-10.0f, 10.0f, -2.0f, 0.0f);
        build(kRockWasp, {0.0f, 6.0f});
        play();
        frames(2);
        rt::GameObject& wasp = object("RockWasp/Wasp");
        rt::GameObject& rock = object("RockWasp/Rock");
        const rt::Vec2 waspFrom(wasp.position()), rockFrom(rock.position());
        const int health = HealthManager_Mobile::currentHealth;

        placeCharacter({0.0f, 3.5f});
        frames(1);
        float wobbledAt = rt::Time::time();
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(step);
            if (step > 0) {
                const rt::Vec3 before = wasp.position();
                ASSERT_TRUE(framesUntil([&] { return wasp.position() != before; }, 40));
                EXPECT_NEAR(rt::Time::time() - wobbledAt, 0.5f, 1.5f * kFrame);
                wobbledAt = rt::Time::time();
            }
            EXPECT_NEAR(wasp.position().x - waspFrom.x, waspSteps[step].x, 1e-5f);
            EXPECT_NEAR(wasp.position().y - waspFrom.y, waspSteps[step].y, 1e-5f);
            EXPECT_NEAR(rock.position().x - rockFrom.x, rockSteps[step].x, 1e-5f);
            EXPECT_NEAR(rock.position().y - rockFrom.y, rockSteps[step].y, 1e-5f);
            EXPECT_EQ(component<rt::Body>(wasp).type(), rt::BodyType::Kinematic);
            if (step == 0 && !c.characterStays) placeCharacter({100.0f, 50.0f});
        }
        ASSERT_TRUE(framesUntil([&] { return component<rt::Body>(wasp).type() == rt::BodyType::Dynamic; }, 40));
        EXPECT_NEAR(rt::Time::time() - wobbledAt, 0.5f, 1.5f * kFrame) << "falls half a second after the last wobble";
        ASSERT_TRUE(untilGone(wasp));
        EXPECT_EQ(HealthManager_Mobile::currentHealth, health - (c.characterStays ? 1 : 0));
        EXPECT_EQ(countLive("EnemyDeathEffect"), 1);
        EXPECT_NE(scene().findPath("RockWasp/Rock"), nullptr) << "the rock stays";
    }
}

TEST_F(FlyerTest, TheHoveringEnemyClosesInWhileTheCharacterLooksAwayWhenSoSet) {
    struct Case {
        const char* name;
        bool followOnLookAway;
        float looking; ///< horizontal scale of the character's art
        bool approaches;
    };
    const Case cases[] = {
        {"looked at, waits", true, -1.0f, false},
        {"looked away from, closes in", true, 1.0f, true},
        {"plain follower, looked at", false, -1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        rt::GameObject& bat = build("templates/enemies/bat.json", {0.0f, 5.0f});
        auto& move = component<Quillmoor::FlyingEnemyMove_Mobile>(bat);
        move.followOnLookAway = c.followOnLookAway;
        play();
        placeCharacter({4.0f, 5.0f});
        frame_.graphics->setLocalScale({c.looking, 1.0f, 1.0f});
        frames(1);
        const float from = bat.position().x;
        bool attacked = false;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            attacked = attacked || component<rt::AnimationController>(bat).isInState("Attack");
        }
        EXPECT_TRUE(move.playerInRange);
        const float moved = bat.position().x - from;
        if (c.approaches) {
            EXPECT_NEAR(moved, 30 * kFrame * move.moveSpeed, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(moved, 0.0f);
        }
        if (c.followOnLookAway) {
            EXPECT_EQ(move.facingAway, c.approaches);
            EXPECT_FLOAT_EQ(bat.localScale().x, -1.0f) << "faces the character on its right";
            EXPECT_EQ(attacked, c.approaches);
        }
    }
}

TEST_F(FlyerTest, TheSwarmTurnsToTheCharacterAndClosesInOnlyInRange) {
    struct Case {
        const char* name;
        rt::Vec2 character;
        bool holdFacing;
        bool closes;
        float scale;
    };
    const Case cases[] = {
        {"in range on the left", {-4.0f, 5.0f}, false, true, 1.0f},
        {"in range on the right", {4.0f, 5.0f}, false, true, -1.0f},
        {"out of range on the right", {12.0f, 5.0f}, false, false, -1.0f},
        {"held facing", {4.0f, 5.0f}, true, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        rt::GameObject& swarm = build("templates/enemies/swarm.json", {0.0f, 5.0f});
        auto& group = component<Quillmoor::FlyingEnemiesGroup_Mobile>(swarm);
        group.BobmRes = c.holdFacing;
        play();
        placeCharacter(c.character);
        frames(1);
        const float before = rt::length(swarm.position() - characterAt());
        frames(20);
        const float after = rt::length(swarm.position() - characterAt());
        EXPECT_EQ(group.playerInRange, c.closes);
        EXPECT_NEAR(before - after, c.closes ? 20 * kFrame * group.moveSpeed : 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(swarm.localScale().x, c.scale);
    }
}

TEST_F(FlyerTest, TheBobStaysInItsBandAtAnyFrameRate) {
    for (float dt : {1.0f / 240.0f, 1.0f / 60.0f, 1.0f / 20.0f, 0.1f}) {
        SCOPED_TRACE(dt);
        restart();
        rt::GameObject& flyer = *scene().createObject("Flyer");
        flyer.setPosition({0.0f, 10.0f, 0.0f});
        rt::GameObject& art = *scene().createObject("Art");
        art.setParent(&flyer);
        art.setLocalPosition({0.0f, 0.0f, 0.0f});
        auto& bob = *art.addComponent<Corvane::Ledgeworks::RandomFlight_Mobile>();
        play();

        // The first descent runs at twice the speed of the legs after it.
        frames(1, dt);
        EXPECT_NEAR(art.localPosition().y, -std::min(2.0f * dt, 0.5f), 1e-5f);
        float low = 0.0f, high = 0.0f;
        int turns = 0;
        bool up = bob.movingUp;
        for (int i = 0; i < static_cast<int>(8.0f / dt); ++i) {
            frames(1, dt);
            const float y = art.localPosition().y;
            low = std::min(low, y);
            high = std::max(high, y);
            if (bob.movingUp != up) ++turns;
            up = bob.movingUp;
        }
        EXPECT_GE(low, -0.5f - 1e-5f);
        EXPECT_LE(high, 0.5f + 1e-5f);
        EXPECT_NEAR(low, -0.5f, 1e-5f) << "reaches both ends";
        EXPECT_NEAR(high, 0.5f, 1e-5f);
        EXPECT_GE(turns, 7) << "one unit per second each way";
        EXPECT_FLOAT_EQ(flyer.position().y, 10.0f) << "the flyer itself stays";
    }
}

TEST_F(FlyerTest, TheFishTurnsAtEveryWall) {
    block(-4.0f, -3.0f, 0.0f, 10.0f, "Ground");
    block(3.0f, 4.0f, 0.0f, 10.0f, "Ground");
    rt::GameObject& fish = build("templates/enemies/fish.json", {0.0f, 5.0f});
    auto& swim = component<Corvane::Ledgeworks::Fish_Mobile>(fish);
    play();
    frames(2);
    std::vector<float> turnsAt;
    bool right = swim.moveRight;
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        const rt::Vec2 velocity = component<rt::Body>(fish).velocity();
        EXPECT_FLOAT_EQ(velocity.x, swim.moveRight ? 2.5f : -2.5f);
        EXPECT_FLOAT_EQ(fish.localScale().x, swim.moveRight ? -1.0f : 1.0f);
        if (swim.moveRight != right) turnsAt.push_back(fish.position().x);
        right = swim.moveRight;
    }
    ASSERT_GE(turnsAt.size(), 4u);
    for (size_t i = 0; i < turnsAt.size(); ++i) {
        // The probe, 0.55 ahead with radius 0.1, meets the wall face: the fish turns short of it.
        const float wallFace = i % 2 == 0 ? -3.0f : 3.0f;
        EXPECT_NEAR(std::abs(turnsAt[i] - wallFace), 0.65f, 0.06f) << "turn " << i;
    }
}

} // namespace
} // namespace enemytest
