// The enemy arrow: aimed once, it flies straight; what hitting the character does; which contacts
// burst it; the spin mirrored after a watcher.
#include "EnemyTestSupport.hpp"
#include "player/HurtPlayerOnContact_Mobile.hpp"

#include <cmath>

namespace enemytest {
namespace {

using Quillmoor::Arrow_Mobile;
using Quillmoor::HealthManager_Mobile;
using leveltest::fieldOf;

// The arrow is tested by letting it fly in a real level frame and reading back its body, the
// character's health and knock flags, the camera shake and the live effects. Most tests start the
// level first, place the character, and then spawn an arrow turned towards it, so the order of
// placing, shooting and running frames decides what the arrow aims at. The spin test instead
// builds the arrow and a watcher before the level starts, so that both wake with their fields
// already set. Table-driven tests either restart the level for each row or set the shared state
// again by hand.
constexpr const char* kArrow = "templates/enemies/drone_arrow.json";

class ArrowTest : public EnemyLevel {
protected:
    /// An arrow spawned at from, turned towards the character as the drone's gun turns it.
    Arrow_Mobile& shoot(rt::Vec2 from) {
        // The direction is taken from where the character is now, so it must be placed before this
        // call.
        const rt::Vec2 towards = rt::Vec2(characterAt()) - from;
        return component<Arrow_Mobile>(spawn(kArrow, rt::Vec3(from, 0.0f), std::atan2(towards.y, towards.x) * rt::kRadToDeg));
    }
    /// Runs frames until the arrow is gone (at most two seconds); false when it never went.
    bool untilGone(Arrow_Mobile& arrow) {
        // The arrow may be destroyed inside the loop, so the weak reference is what gets tested.
        // After a true result the caller's arrow reference is dead and must not be used.
        rt::Ref<rt::GameObject> object(&arrow.gameObject());
        for (int i = 0; i < 120 && object; ++i) frames(1);
        return !object;
    }
    static rt::Body& bodyOf(Arrow_Mobile& arrow) { return component<rt::Body>(arrow.gameObject()); }
};

TEST_F(ArrowTest, FliesStraightAtWhereTheCharactersBodyWasWhenItStarted) {
    play();
    // The body's middle, where the arrow aims, is the capsule's offset above the feet.
    placeCharacter(rt::Vec2(8.0f, -1.0f) - frame_.capsule->offset());
    frames(2);
    Arrow_Mobile& arrow = shoot({0.0f, 5.0f});
    frames(1);
    placeCharacter({-8.0f, -1.0f});

    const rt::Vec2 heading{0.8f, -0.6f};
    for (int i = 0; i < 20; ++i) {
        frames(1);
        const rt::Vec2 velocity = bodyOf(arrow).velocity();
        EXPECT_NEAR(velocity.x, 12.0f * heading.x, 1e-4f);
        EXPECT_NEAR(velocity.y, 12.0f * heading.y, 1e-4f);
        const rt::Vec2 offset = rt::Vec2(arrow.gameObject().position()) - rt::Vec2(0.0f, 5.0f);
        EXPECT_NEAR(offset.x * heading.y - offset.y * heading.x, 0.0f, 1e-3f) << "off the line at frame " << i;
    }
    EXPECT_GT(arrow.gameObject().position().x, 2.0f);
}

TEST_F(ArrowTest, HittingTheCharacterHurtsShakesSetsTheKnockSidesAndBursts) {
    struct Case {
        const char* name;
        rt::Vec2 from; ///< relative to the character
        bool fromRight;
        bool fromUp;
    };
    const Case cases[] = {
        {"from the upper left", {-3.0f, 3.0f}, false, true},
        {"from the lower right", {3.0f, -3.0f}, true, false},
        {"from the upper right", {3.0f, 2.0f}, true, true},
    };
    play();
    placeCharacter({0.0f, 10.0f});
    frames(3);
    Quillmoor::PlayerController_Mobile& character = *frame_.character;
    Quillmoor::Shake_Mobile& shake = *frame_.shake;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character.knockFromRight = !c.fromRight;
        character.knockFromUp = !c.fromUp;
        shake.shakeTimer = -1.0f;
        shake.shakeAmount = 0.0f;
        const int health = HealthManager_Mobile::currentHealth;
        // The bursts remove themselves within half a second; the last case's are gone by now or
        // go during this flight, so they are waited out first.
        ASSERT_TRUE(framesUntil([&] { return countLive("HitEffect") == 0; }, 60));

        Arrow_Mobile& arrow = shoot(rt::Vec2(characterAt()) + c.from);
        ASSERT_TRUE(untilGone(arrow));
        EXPECT_EQ(HealthManager_Mobile::currentHealth, health - 1);
        EXPECT_EQ(character.knockFromRight, c.fromRight);
        EXPECT_EQ(character.knockFromUp, c.fromUp);
        EXPECT_FLOAT_EQ(shake.shakeAmount, 0.5f);
        EXPECT_GT(shake.shakeTimer, 0.4f);
        EXPECT_LE(shake.shakeTimer, 0.5f);
        EXPECT_EQ(countLive("HitEffect"), 2) << "the arrow's burst and the character's own hit";
    }
}

TEST_F(ArrowTest, GroundAndRocksBurstItAndAnythingElseLeavesItFlying) {
    struct Case {
        const char* tag;
        int tr;
        bool bursts;
        bool impact;
    };
    const Case cases[] = {
        {"Ground", 1, true, true}, {"Ground", 0, true, false}, {"Rocks", 1, true, true},
        {"Rocks", 0, true, false}, {"Wall", 1, false, false}, {"Enemy", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " TR " + std::to_string(c.tr));
        restart();
        block(4.0f, 5.0f, 0.0f, 10.0f, c.tag);
        play();
        // Level with the arrow: its aim, the middle of the body, is at the arrow's height.
        placeCharacter(rt::Vec2(10.0f, 5.0f) - frame_.capsule->offset());
        frames(3);
        const int health = HealthManager_Mobile::currentHealth;

        Arrow_Mobile& arrow = shoot({0.0f, 5.0f});
        arrow.TR = c.tr;
        rt::Ref<rt::GameObject> object(&arrow.gameObject());
        // Counted as the arrow goes: the impact removes itself once it has played.
        EXPECT_EQ(framesUntil([&] { return !object; }, 60), c.bursts);
        EXPECT_EQ(countLive("BasicImpact"), c.impact ? 1 : 0);
        EXPECT_EQ(HealthManager_Mobile::currentHealth, health);
        if (!c.bursts) {
            EXPECT_FLOAT_EQ(bodyOf(arrow).velocity().x, 12.0f) << "still driven at the character";
            EXPECT_LT(arrow.gameObject().position().x, 4.0f) << "held by the solid block";
        }
    }
}

TEST_F(ArrowTest, AfterAWatcherFacingRightItSpinsTheOtherWay) {
    struct Case {
        int enemy;
        int watcherFacing;
        float spin;
    };
    // The spin is negated only when Enemy is 1 and the watcher faces right: 90 becomes -90. With
    // Enemy 0 the watcher is ignored and facingRight stays 0.
    const Case cases[] = {{0, 1, 90.0f}, {1, 1, -90.0f}, {1, 0, 90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Enemy " + std::to_string(c.enemy) + ", watcher facingRight " + std::to_string(c.watcherFacing));
        restart();
        rt::GameObject& watcher = build("templates/enemies/watcher.json", {-10.0f, 0.0f});
        component<Quillmoor::HurtPlayerOnContact_Mobile>(watcher).setEnabled(false);
        component<Quillmoor::TikiEnemy_Mobile>(watcher).facingRight = c.watcherFacing;
        Arrow_Mobile& arrow = component<Arrow_Mobile>(build(kArrow, {0.0f, 5.0f}));
        arrow.Enemy = c.enemy;
        arrow.rotationSpeed = 90.0f;
        play();
        frames(2);
        EXPECT_EQ(fieldOf(arrow, "facingRight").get<int>(), c.enemy == 1 ? c.watcherFacing : 0);
        EXPECT_FLOAT_EQ(arrow.rotationSpeed, c.spin);
        EXPECT_FLOAT_EQ(bodyOf(arrow).angularVelocity(), c.spin);
    }
}

} // namespace
} // namespace enemytest
