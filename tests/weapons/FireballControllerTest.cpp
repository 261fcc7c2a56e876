// The player's projectile: direction fixed at spawn, bursting on any trigger contact, damage to
// enemies only.
#include "WeaponLevelTest.hpp"

namespace weapontest {
namespace {

using Quillmoor::EnemyHealthManager_Mobile;
using Quillmoor::FireballController_Mobile;

constexpr const char* kShot = "templates/weapons/basic_shot.json";

class FireballTest : public WeaponLevel {
protected:
    void SetUp() override {
        WeaponLevel::SetUp();
        load(0, 0, 0, 0);
        frames(2);
    }

    /// A static box far from the character, with a tag and optionally enemy health.
    rt::GameObject& target(const std::string& tag, bool trigger, bool withHealth, float x = 10.0f) {
        // Tag, trigger flag and health vary separately, so a test can tell which of them the shot
        // reacts to.
        rt::GameObject& box = *scene().createObject("Target");
        box.setTag(tag);
        box.setPosition({x, 5.0f, 0.0f});
        auto* collider = box.addComponent<rt::BoxCollider>();
        collider->setSize({1.0f, 2.0f});
        collider->setTrigger(trigger);
        box.addComponent<rt::SpriteRenderer>();
        if (withHealth) box.addComponent<EnemyHealthManager_Mobile>();
        return box;
    }
};

TEST_F(FireballTest, DirectionIsFixedWhenTheShotStarts) {
    // The facing must be set before the spawn, because the shot takes its direction from the
    // character as it starts.
    player().facingRight = false;
    rt::GameObject& shot = spawn(kShot, {0.0f, 5.0f, 0.0f});
    auto& controller = *shot.getComponent<FireballController_Mobile>();
    // Read before the first frame, while the spin still has its template value; starting the shot
    // to the left flips its sign.
    const float spin = controller.rotationSpeed;
    frames(2);
    EXPECT_FLOAT_EQ(controller.speed, -30.0f);
    EXPECT_FLOAT_EQ(controller.rotationSpeed, -spin);

    // Turning the character round now must have no effect: the shot keeps -30 and goes on to the
    // left, well past x = -1.
    player().facingRight = true;
    frames(5);
    EXPECT_FLOAT_EQ(shot.getComponent<rt::Body>()->velocity().x, -30.0f);
    EXPECT_LT(shot.position().x, -1.0f);
}

TEST_F(FireballTest, EveryTriggerContactBurstsTheShotAndOnlyEnemiesTakeDamage) {
    struct Case {
        const char* tag;
        bool trigger;
        bool damaged;
    };
    const Case cases[] = {
        {"Enemy", false, true}, {"EnemyDangers", false, true}, {"Ground", false, false},
        {"Wall", false, false}, {"Untagged", true, false}, {"Dangers", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        rt::GameObject& box = target(c.tag, c.trigger, true);
        auto& health = *box.getComponent<EnemyHealthManager_Mobile>();
        const int impactsBefore = countLive("BasicImpact");
        rt::GameObject& shot = spawn(kShot, {8.0f, 5.0f, 0.0f});
        rt::Ref<rt::GameObject> shotRef(&shot);
        frames(12);
        EXPECT_FALSE(shotRef) << "the shot should have burst";
        EXPECT_EQ(countLive("BasicImpact"), impactsBefore + 1);
        EXPECT_EQ(health.enemyHealth, c.damaged ? 3 : 4);
        scene().destroy(&box);
        // Long enough for the burst to play out and remove itself before the next case.
        runFor(0.6f);
    }
}

TEST_F(FireballTest, AnEnemyWithoutHealthOnlyBurstsTheShot) {
    // The tag asks for damage but there is no health component to receive it, so the shot must
    // cope with its absence.
    target("Enemy", false, false);
    rt::Ref<rt::GameObject> shot(&spawn(kShot, {8.0f, 5.0f, 0.0f}));
    frames(12);
    EXPECT_FALSE(shot);
    EXPECT_EQ(countLive("BasicImpact"), 1);
}

TEST_F(FireballTest, TwoEnemiesEnteredInOneStepAreNotBothHit) {
    // Both boxes share one position, so the shot enters them in the same step.
    auto& first = *target("Enemy", false, true, 10.0f).getComponent<EnemyHealthManager_Mobile>();
    auto& second = *target("Enemy", false, true, 10.0f).getComponent<EnemyHealthManager_Mobile>();
    spawn(kShot, {8.0f, 5.0f, 0.0f});
    frames(12);
    // The sum is 4 + 4 - 1 = 7, which leaves open which of the two was hit.
    EXPECT_EQ(first.enemyHealth + second.enemyHealth, 7);
    EXPECT_EQ(countLive("BasicImpact"), 1);
}

} // namespace
} // namespace weapontest
