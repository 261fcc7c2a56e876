// Health, death and respawn requests, pickups, hurting hazards and kill zones, on the test level.
#include "PlayerLevelFixture.hpp"

#include "level/Shake_Mobile.hpp"
#include "player/HealthPickUp_Mobile.hpp"
#include "player/HurtPlayerOnContact_Mobile.hpp"
#include "player/KillPlayer_Mobile.hpp"

#include <cmath>

namespace {

using playertest::PlayerLevel;
using Quillmoor::HealthManager_Mobile;

// The tests drive health, hazards and respawns on a loaded level and read back health, lives,
// logged respawns and the body's velocity. A typical test loads the level, settles until the
// character stands under control, drains the log, triggers one event and steps frames before
// checking. Current health is static and so shared between successive levels, which is why tests
// set it after settling. The maximum belongs to the component and is changed through the load
// hook, before the scene wakes.
class Health : public PlayerLevel {
protected:
    Quillmoor::HurtPlayerOnContact_Mobile& spikes() {
        return *object("Spikes").getComponent<Quillmoor::HurtPlayerOnContact_Mobile>();
    }
    // Takes the scene as a parameter because it runs inside the adjust callback of load(), so the
    // level already starts with this maximum.
    void setMaxHealth(rt::Scene& s, int max) {
        s.findPath("HUD/HealthBar/HealthFill")->getComponent<HealthManager_Mobile>()->maxPlayerHealth = max;
    }
    /// Frames until the respawn routine has brought the character back.
    void waitForRespawnEnd() {
        // The limit of 120 frames turns a respawn that never ends into a failed assertion instead
        // of a hang. A failed ASSERT leaves only this helper; the calling test carries on.
        for (int i = 0; i < 120 && health().isDead; ++i) frames(1);
        ASSERT_FALSE(health().isDead);
    }
};

TEST_F(Health, LevelStartSetsFullHealth) {
    HealthManager_Mobile::currentHealth = -7; // left over from an earlier level
    load();
    frames(1);
    EXPECT_EQ(HealthManager_Mobile::currentHealth, health().maxPlayerHealth);
}

TEST_F(Health, DropBelowZeroRespawnsOnceTakesOneLifeAndPinsHealthAtFiveWhileDead) {
    load([&](rt::Scene& s) { setMaxHealth(s, 8); });
    settle();
    // Discards the respawn lines logged so far, so that the next count covers this hit alone.
    respawnsLogged();
    // 8 - 11 = -3, so health passes zero instead of landing on it.
    HealthManager_Mobile::HurtPlayer(11);
    frames(1);
    EXPECT_EQ(respawnsLogged(), 1);
    EXPECT_EQ(lives().lifeCounter, 2);
    EXPECT_TRUE(health().isDead);
    EXPECT_EQ(HealthManager_Mobile::currentHealth, 5);

    // A second hurt while the death is handled changes nothing.
    HealthManager_Mobile::HurtPlayer(6);
    frames(5);
    EXPECT_EQ(respawnsLogged(), 0);
    EXPECT_EQ(lives().lifeCounter, 2);
    EXPECT_EQ(HealthManager_Mobile::currentHealth, 5);

    waitForRespawnEnd();
    frames(2);
    EXPECT_EQ(HealthManager_Mobile::currentHealth, 5) << "back with 5, not the full 8";
}

TEST_F(Health, AfterADeathHealthIsCappedWhenFullHealthIsBelowFive) {
    load([&](rt::Scene& s) { setMaxHealth(s, 3); });
    settle();
    health().KillPlayer();
    frames(1);
    waitForRespawnEnd();
    frames(1);
    // A death sets health to 5, which exceeds this level's maximum of 3, so the value must end up
    // cut to 3.
    EXPECT_EQ(HealthManager_Mobile::currentHealth, 3);
}

TEST_F(Health, PickupAddsHealthUpToTheCapAndGoes) {
    // From 5 the pickup would give 6 and is held at the maximum of 5; from 3 it gives 4. The level
    // is loaded again for each start because the heart is used up.
    for (const int start : {5, 3}) {
        SCOPED_TRACE(start);
        load();
        settle();
        HealthManager_Mobile::currentHealth = start;
        placePlayer(3.0f);
        EXPECT_EQ(HealthManager_Mobile::currentHealth, std::min(start + 1, health().maxPlayerHealth));
        EXPECT_EQ(scene().findPath("Heart"), nullptr) << "the pickup is used up";
    }
}

TEST_F(Health, PickupReachedTwiceBeforeItGoesHealsOnce) {
    load();
    settle();
    HealthManager_Mobile::currentHealth = 2;
    auto& heart = *object("Heart").getComponent<Quillmoor::HealthPickUp_Mobile>();
    rt::Collider& character = *playerObject().getComponent<rt::CapsuleCollider>();
    // No frame runs between the two calls, so the heart still exists for the second one. Health
    // must go from 2 to 3, not to 4.
    heart.onZoneEnter(character);
    heart.onZoneEnter(character);
    EXPECT_EQ(HealthManager_Mobile::currentHealth, 3);
}

TEST_F(Health, HealthBarEasesTowardTheHealthShare) {
    load();
    settle();
    rt::Image& bar = *object("HUD/HealthBar/HealthFill").getComponent<rt::Image>();
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    HealthManager_Mobile::currentHealth = 2;
    frames(1);
    // The target share is 2 / 5 = 0.4. After one frame the bar must have left 1.0 without reaching
    // 0.4, which rules out a jump straight to the target.
    EXPECT_GT(bar.fillAmount, 0.4f);
    EXPECT_LT(bar.fillAmount, 1.0f);
    frames(120);
    EXPECT_NEAR(bar.fillAmount, 0.4f, 1e-3f);
}

TEST_F(Health, HealthBarWithoutFullHealthEmptiesInsteadOfDividingByZero) {
    load([&](rt::Scene& s) { setMaxHealth(s, 0); });
    frames(120);
    const float fill = object("HUD/HealthBar/HealthFill").getComponent<rt::Image>()->fillAmount;
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_NEAR(fill, 0.0f, 1e-3f);
}

TEST_F(Health, DeadObstacleHurtsAndRespawnsAndAFatalOneAlsoTakesALife) {
    struct Case {
        int startHealth;
        int respawns;
        int livesLeft;
    };
    // From 5 the hit leaves 4 and only the obstacle's own respawn is logged. From 1 it leaves 0,
    // so the death adds a second respawn and takes one of the 3 lives.
    for (const Case c : {Case{5, 1, 3}, Case{1, 2, 2}}) {
        SCOPED_TRACE(c.startHealth);
        load();
        settle();
        respawnsLogged();
        HealthManager_Mobile::currentHealth = c.startHealth;
        spikes().DeadObstacle = true;
        spikes().onContactEnter(playerObject());
        // Read before a frame runs, because handling a death rewrites health.
        EXPECT_EQ(HealthManager_Mobile::currentHealth, c.startHealth - 1);
        frames(1);
        EXPECT_EQ(respawnsLogged(), c.respawns);
        EXPECT_EQ(lives().lifeCounter, c.livesLeft);
    }
}

TEST_F(Health, KillZoneRespawnsWithoutTouchingHealthOrLives) {
    load();
    settle();
    respawnsLogged();
    HealthManager_Mobile::currentHealth = 4;
    playerObject().setPosition(object("KillZone").position());
    frames(2);
    EXPECT_EQ(respawnsLogged(), 1);
    EXPECT_EQ(HealthManager_Mobile::currentHealth, 4);
    EXPECT_EQ(lives().lifeCounter, 3);
}

TEST_F(Health, HazardArmsKnockbackByWhereItIsAndStopObstaclesOnlyByHeight) {
    struct Case {
        bool stop;
        rt::Vec2 hazardOffset; ///< from the character
        bool fromRight;
        bool fromUp;
        rt::Vec2 thrown;
    };
    // An ordinary hazard sets both flags from its offset: {1, 0.5} is to the right and above. A
    // stop obstacle ignores the side: above sets knockFromRight, below clears it, and knockFromUp
    // stays false. So the one at {-1, 0.5} throws to the left although it stands on the left.
    for (const Case c : {Case{false, {1, 0.5f}, true, true, {1, -1}}, Case{false, {-1, 0.5f}, false, true, {1, -1}},
                         Case{false, {1, -0.5f}, true, false, {-1, 1}}, Case{false, {-1, -0.5f}, false, false, {1, 1}},
                         Case{true, {1, -0.5f}, false, false, {1, 1}}, Case{true, {-1, 0.5f}, true, false, {-1, 1}}}) {
        SCOPED_TRACE(testing::Message() << "stop " << c.stop << " offset " << c.hazardOffset.x << "," << c.hazardOffset.y);
        load();
        settle();
        Quillmoor::PlayerController_Mobile& p = player();
        spikes().Stop = c.stop;
        object("Spikes").setPosition(playerObject().position() + rt::Vec3(c.hazardOffset, 0.0f));
        spikes().onContactEnter(playerObject());
        EXPECT_EQ(p.knockFromRight, c.fromRight);
        EXPECT_EQ(p.knockFromUp, c.fromUp);
        EXPECT_FLOAT_EQ(p.knockbackCounter, p.knockbackLength);
        EXPECT_TRUE(levelManager().OnDamage);
        EXPECT_EQ(HealthManager_Mobile::currentHealth, health().maxPlayerHealth - 1);
        const auto& shake = *object("Main Camera").getComponent<Quillmoor::Shake_Mobile>();
        EXPECT_FLOAT_EQ(shake.shakeAmount, 0.5f);
        // Contact only arms the knockback; the velocity is compared after the character has had a
        // frame to apply it.
        frames(1);
        EXPECT_FLOAT_EQ(body().velocity().x, c.thrown.x * p.knockback);
        EXPECT_FLOAT_EQ(body().velocity().y, c.thrown.y * p.knockback);
    }
}

TEST_F(Health, HazardLayersPassThroughTheHurtLayerDuringTheHurtState) {
    load();
    settle();
    // Shows that the pair collides beforehand, so the later true must come from the hurt state.
    EXPECT_FALSE(rt::Physics::layerCollisionIgnored(10, 15));
    spikes().onContactEnter(playerObject());
    frames(1);
    EXPECT_TRUE(rt::Physics::layerCollisionIgnored(10, 15));
    EXPECT_TRUE(rt::Physics::layerCollisionIgnored(8, 15));
    // 40 frames outlast the hurt state. Both layer pairs must collide again afterwards, or hazards
    // would keep passing through the character.
    frames(40);
    EXPECT_FALSE(levelManager().OnDamage);
    EXPECT_FALSE(rt::Physics::layerCollisionIgnored(10, 15));
    EXPECT_FALSE(rt::Physics::layerCollisionIgnored(8, 15));
}

} // namespace
