// Enemy health: death in the next physics step (event, effect and points once), hazard contact,
// the blinking flash on the scaled clock, and the stomp zone.
#include "support/TestSupport.hpp"
#include "WeaponLevelTest.hpp"
#include "weapons/HurtEnemy_Mobile.hpp"
#include "options/OptionKeys.hpp"

namespace weapontest {
namespace {

using Quillmoor::EnemyHealthManager_Mobile;
using Quillmoor::ScoreManager_Mobile;

constexpr const char* kEnemy = "templates/enemies/test_enemy.json";

class EnemyHealthTest : public WeaponLevel {
protected:
    void SetUp() override {
        WeaponLevel::SetUp();
        test::registerTestTypes();
        load(0, 0, 0, 0);
        frames(2);
    }

    /// A test enemy standing still in the air away from the character.
    EnemyHealthManager_Mobile& enemyAt(rt::Vec3 position) {
        rt::GameObject& enemy = spawn(kEnemy, position);
        // Without gravity the enemy stays where it was put; tests that need it to fall turn the
        // scale back to 1.
        enemy.getComponent<rt::Body>()->setGravityScale(0.0f);
        return *enemy.getComponent<EnemyHealthManager_Mobile>();
    }

    /// Binds the enemy's death event to a probe's Bump, which counts calls.
    test::Probe& watchDeath(EnemyHealthManager_Mobile& enemy) {
        // The watcher is a separate object, so its counter can still be read after the enemy has
        // been destroyed.
        rt::GameObject& watcher = *scene().createObject("Watcher");
        auto& probe = *watcher.addComponent<test::Probe>();
        const rt::TypeInfo* type = rt::Registry::global().find("Test::Probe");
        // The event is bound through the registry by operation name, so the Probe type must be
        // registered first, which SetUp does. The empty braces pass no argument, as Bump takes
        // none.
        enemy.OnExit.add({&watcher, type, type->op("Bump"), {}});
        return probe;
    }
};

TEST_F(EnemyHealthTest, DeathComesInTheNextPhysicsStepWithEventEffectAndPointsOnce) {
    EnemyHealthManager_Mobile& enemy = enemyAt({10.0f, 5.0f, 0.0f});
    test::Probe& deaths = watchDeath(enemy);
    rt::Ref<rt::GameObject> enemyObject(&enemy.gameObject());

    // The default health is 4, so two hits of 3 give 4 - 3 - 3 = -2. Both land before any physics
    // step, which checks that a second hit on an enemy already at or below 0 does not bring a
    // second death.
    enemy.giveDamage(3);
    enemy.giveDamage(3);
    EXPECT_EQ(enemy.enemyHealth, -2) << "health may go below 0";
    EXPECT_EQ(deaths.counter, 0) << "death waits for the physics step";

    // One long frame runs five physics steps before the destruction is applied.
    frames(1, 0.1f);
    // The remaining checks rely on the one frame above: the dead enemy is still present for
    // several physics steps, yet the event, the effect and the 100 points must each come once.
    EXPECT_FALSE(enemyObject);
    EXPECT_EQ(deaths.counter, 1);
    EXPECT_EQ(countLive("EnemyDeathEffect"), 1);
    EXPECT_EQ(ScoreManager_Mobile::score, 100);
    EXPECT_EQ(LevelControlScript::ScopeAmount, 100);
}

TEST_F(EnemyHealthTest, FourBasicShotsKillADefaultEnemy) {
    EnemyHealthManager_Mobile& enemy = enemyAt({10.0f, 5.0f, 0.0f});
    rt::Ref<rt::GameObject> enemyObject(&enemy.gameObject());
    for (int shot = 1; shot <= 4; ++shot) {
        spawn("templates/weapons/basic_shot.json", {7.0f, 5.5f, 0.0f});
        frames(20);
        // Health runs 3, 2, 1 after the first three shots. It is not read after the fourth,
        // because the enemy is destroyed by then and the plain reference would dangle; the Ref is
        // asked instead.
        if (shot < 4) EXPECT_EQ(enemy.enemyHealth, 4 - shot);
    }
    EXPECT_FALSE(enemyObject);
    EXPECT_EQ(ScoreManager_Mobile::score, 100);
}

TEST_F(EnemyHealthTest, DangersContactTakesTenWithoutSoundOrFlash) {
    // "Ground" is the control round: the same box in the same place must cost nothing, so the tag
    // alone decides the damage.
    for (const char* tag : {"Dangers", "Ground"}) {
        SCOPED_TRACE(tag);
        rt::GameObject& hazard = *scene().createObject("Hazard");
        hazard.setTag(tag);
        hazard.setPosition({10.0f, 3.0f, 0.0f});
        hazard.addComponent<rt::BoxCollider>()->setSize({4.0f, 1.0f});

        EnemyHealthManager_Mobile& enemy = enemyAt({10.0f, 3.6f, 0.0f});
        // With 20 health the hit of ten leaves 10, so the enemy survives and its sprite can still
        // be examined.
        enemy.enemyHealth = 20;
        // Gravity is turned back on so that the enemy drops onto the hazard and a real contact
        // takes place.
        enemy.gameObject().getComponent<rt::Body>()->setGravityScale(1.0f);
        frames(10);
        EXPECT_EQ(enemy.enemyHealth, std::string(tag) == "Dangers" ? 10 : 20);
        EXPECT_TRUE(enemy.gameObject().getComponent<rt::SpriteRenderer>()->enabled()) << "no flash";
        scene().destroy(&enemy.gameObject());
        scene().destroy(&hazard);
        // Destruction is applied by running a frame; without it this round's hazard would still
        // lie where the next one is placed.
        frames(1);
    }
}

TEST_F(EnemyHealthTest, DangersContactKillsADefaultEnemyInTheNextStep) {
    rt::GameObject& hazard = *scene().createObject("Spikes");
    hazard.setTag("Dangers");
    hazard.setPosition({10.0f, 3.0f, 0.0f});
    hazard.addComponent<rt::BoxCollider>()->setSize({4.0f, 1.0f});
    EnemyHealthManager_Mobile& enemy = enemyAt({10.0f, 3.6f, 0.0f});
    enemy.gameObject().getComponent<rt::Body>()->setGravityScale(1.0f);
    rt::Ref<rt::GameObject> enemyObject(&enemy.gameObject());
    // The contact takes ten from the default 4, leaving -6, and the ten frames leave room for the
    // fall, the contact and the physics step that applies the death.
    frames(10);
    EXPECT_FALSE(enemyObject);
    EXPECT_EQ(ScoreManager_Mobile::score, 100);
}

TEST_F(EnemyHealthTest, ReducedFlashesKeepAHitEnemyDrawn) {
    Quillmoor::OptionKeys::Flashes.write(Quillmoor::OptionKeys::kFlashesReduced);
    EnemyHealthManager_Mobile& enemy = enemyAt({10.0f, 5.0f, 0.0f});
    enemy.enemyHealth = 100;
    auto& sprite = *enemy.gameObject().getComponent<rt::SpriteRenderer>();
    enemy.giveDamage(1);
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_TRUE(sprite.enabled()) << "frame " << frame;
        frames(1);
    }
    Quillmoor::OptionKeys::Flashes.write(Quillmoor::OptionKeys::kFlashesFull);
    enemy.giveDamage(1);
    EXPECT_FALSE(sprite.enabled()) << "full flashes blink again";
}

TEST_F(EnemyHealthTest, FlashBlinksThreeOffAndThreeOnPhasesOnTheScaledClock) {
    for (bool floor : {false, true}) {
        SCOPED_TRACE(floor ? "with Floor" : "without Floor");
        EnemyHealthManager_Mobile& enemy = enemyAt({10.0f, 5.0f, 0.0f});
        // A large reserve keeps the single point of damage from killing the enemy while it blinks.
        enemy.enemyHealth = 100;
        rt::GameObject& extra = *scene().createObject("EnemyBody");
        auto& extraSprite = *extra.addComponent<rt::SpriteRenderer>();
        enemy.Floor = floor;
        enemy.Body = &extra;
        auto& sprite = *enemy.gameObject().getComponent<rt::SpriteRenderer>();

        // At half speed each 0.1 s blink step takes 0.2 s of real time.
        rt::Time::setTimeScale(0.5f);
        enemy.giveDamage(1);
        // The list starts with the state right after the hit, which must already be off, and grows
        // by one entry per change. Times are unscaled, so the half-speed clock shows up as longer
        // phases.
        std::vector<std::pair<bool, float>> changes{{sprite.enabled(), rt::Time::unscaledTime()}};
        for (int frame = 0; frame < 90; ++frame) {
            frames(1);
            // The second sprite follows the blinking only when Floor is set; otherwise it must
            // stay on throughout.
            EXPECT_EQ(extraSprite.enabled(), floor ? sprite.enabled() : true);
            if (sprite.enabled() != changes.back().first) changes.push_back({sprite.enabled(), rt::Time::unscaledTime()});
        }
        // Normal speed is restored before the ASSERT below, which leaves the test at once when it
        // fails.
        rt::Time::setTimeScale(1.0f);

        ASSERT_EQ(changes.size(), 6u);
        // Even entries are off and odd ones on, so six entries read off, on, off, on, off, on and
        // the flash ends visible. Between the first and the last lie five steps of 0.1 / 0.5 = 0.2
        // s, or 1 s in all.
        for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i].first, i % 2 == 1) << "phase " << i;
        EXPECT_NEAR(changes.back().second - changes.front().second, 1.0f, 0.1f) << "five waits of 0.2 s real";
        scene().destroy(&enemy.gameObject());
        scene().destroy(&extra);
        frames(1);
    }
}

// Adds nothing to the fixture; it gives the stomp tests a suite name of their own.
class StompTest : public EnemyHealthTest {};

TEST_F(StompTest, CountsOnlyWhileFallingAndNotGoingUp) {
    struct Case {
        bool falling;
        bool goUp;
        const char* tag;
        const char* name;
        bool stomped;
    };
    // The first two rows show the two ways to qualify: the name FlyingEnemies, even untagged, or
    // the tag Enemy. Each later row breaks one condition: not falling, going up, the wrong tag, or
    // neither name nor tag.
    const Case cases[] = {
        {true, false, "Untagged", "FlyingEnemies", true},
        {true, false, "Enemy", "Walker", true},
        {false, false, "Enemy", "Walker", false},
        {true, true, "Enemy", "Walker", false},
        {true, false, "EnemyDangers", "Spiky", false},
        {true, false, "Untagged", "Walker", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.name + (c.falling ? " falling" : "") + (c.goUp ? " goUp" : ""));
        // The enemy waits below the character's feet, clear of its body, inside the stomp zone.
        EnemyHealthManager_Mobile& enemy = enemyAt({20.0f, -0.95f, 0.0f});
        enemy.gameObject().setTag(c.tag);
        enemy.gameObject().setName(c.name);
        enemy.enemyHealth = 20;
        player().falling = c.falling;
        player().goUp = c.goUp;
        // The enemy gets a frame of its own before the character arrives, so the character enters
        // the contact instead of starting in it.
        frames(1);
        object("Player").setPosition({20.0f, 0.0f, 0.0f});
        // The sideways speed of 3 is there to show that a bounce replaces the vertical speed only.
        playerBody().setVelocity({3.0f, -1.0f});
        frames(2); // at least one physics step

        // A stomp takes 5, so 20 becomes 15, and throws the character up at 18; without one both
        // health and velocity stay as they were.
        EXPECT_EQ(enemy.enemyHealth, c.stomped ? 15 : 20);
        EXPECT_FLOAT_EQ(playerBody().velocity().x, 3.0f);
        EXPECT_FLOAT_EQ(playerBody().velocity().y, c.stomped ? 18.0f : -1.0f);
        // The character leaves before the next enemy appears at the same spot, so every row starts
        // without contact.
        object("Player").setPosition({0.0f, 0.0f, 0.0f});
        playerBody().setVelocity({0.0f, 0.0f});
        scene().destroy(&enemy.gameObject());
        frames(1);
    }
}

// Tag and falling state match a row that does count above, so the lack of a health component is
// the one reason left for no bounce.
TEST_F(StompTest, AnEnemyWithoutHealthIsNotStomped) {
    rt::GameObject& rock = *scene().createObject("Rock");
    rock.setTag("Enemy");
    rock.setPosition({20.0f, -0.2f, 0.0f});
    rock.addComponent<rt::BoxCollider>()->setSize({1.0f, 0.3f});
    player().falling = true;
    object("Player").setPosition({20.0f, 0.0f, 0.0f});
    playerBody().setVelocity({0.0f, -1.0f});
    frames(2);
    EXPECT_FLOAT_EQ(playerBody().velocity().y, -1.0f);
}

} // namespace
} // namespace weapontest
