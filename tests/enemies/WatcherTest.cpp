// The watcher: its designer events in every step, turning and tinting by sight, the facing
// operations its animation calls, and the remains it dies into.
#include "EnemyTestSupport.hpp"
#include "support/TestSupport.hpp"
#include "player/HurtPlayerOnContact_Mobile.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"

namespace enemytest {
namespace {

using Corvane::Ledgeworks::TikiDead_Mobile;
using Quillmoor::TikiEnemy_Mobile;
using leveltest::fieldOf;

// Builds the watcher and its remains from their templates above a flat ground and steps the game
// by known frames, moving the character in and out of the watcher's sight. After each move a few
// frames let playerInRange settle before scale, tint or event counts are read. Sight and animation
// can both turn the watcher, so some tests switch its animation controller off and another lets
// the two run together. The last two tests follow the remains, first on their own and then as left
// by a kill.
constexpr const char* kWatcher = "templates/enemies/watcher.json";
constexpr const char* kRemains = "templates/enemies/watcher_remains.json";

class WatcherTest : public EnemyLevel {
protected:
    void SetUp() override {
        EnemyLevel::SetUp();
        // bindProbe finds Test::Probe by name in the global registry, so the type must be
        // registered before a test binds an event.
        test::registerTestTypes();
        block(-20.0f, 20.0f, -8.0f, 0.0f);
    }

    /// The watcher template at x on the ground, its touch damage off.
    TikiEnemy_Mobile& watcherAt(float x) {
        rt::GameObject& watcher = build(kWatcher, {x, 0.0f});
        component<Quillmoor::HurtPlayerOnContact_Mobile>(watcher).setEnabled(false);
        return component<TikiEnemy_Mobile>(watcher);
    }

    /// Calls one of the watcher's operations by name, as an animation event does.
    static void callByName(TikiEnemy_Mobile& watcher, const char* operation) {
        EXPECT_TRUE(rt::callOperation(watcher, *watcher.type()->op(operation), {}));
    }

    static float scaleX(const rt::Component& c) { return c.gameObject().localScale().x; }
};

TEST_F(WatcherTest, RaisesOneOfItsEventsInEveryStep) {
    TikiEnemy_Mobile& watcher = watcherAt(0.0f);
    test::Probe& entered = bindProbe(watcher.OnEnter, "InSight");
    test::Probe& left = bindProbe(watcher.OnExit, "OutOfSight");
    play();

    // No character has been placed yet, so ten frames must raise OnExit ten times and OnEnter not
    // once.
    frames(10);
    EXPECT_EQ(entered.counter, 0);
    EXPECT_EQ(left.counter, 10);

    placeCharacter({3.0f, 0.75f});
    frames(3);
    // The frames before this one span the change from out of sight to in sight, so their counts
    // are dropped and the exact ten starts from a settled state.
    entered.counter = left.counter = 0;
    frames(10);
    EXPECT_TRUE(watcher.playerInRange);
    EXPECT_EQ(entered.counter, 10) << "every step in sight, not once";
    EXPECT_EQ(left.counter, 0);
}

TEST_F(WatcherTest, FacesTheCharacterInSightAndTintsItsViewBySight) {
    struct Case {
        float x;
        bool inSight;
        float scale;
    };
    // The rows run in order on one watcher, and an out-of-sight row expects the scale the row
    // before it left: 9 keeps the -1 from 3, and -9 keeps the 1 from -3.
    const Case cases[] = {
        {-3.0f, true, 1.0f},
        {3.0f, true, -1.0f},
        {9.0f, false, -1.0f}, // out of sight it keeps the way it faced
        {-3.0f, true, 1.0f},
        {-9.0f, false, 1.0f},
    };
    TikiEnemy_Mobile& watcher = watcherAt(0.0f);
    watcher.maxScale = 1.5f;
    // Its animation turns it while nothing is in sight; here only the sight may turn it.
    component<rt::AnimationController>(watcher.gameObject()).setEnabled(false);
    play();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        placeCharacter({c.x, 0.75f});
        frames(3);
        EXPECT_EQ(watcher.playerInRange, c.inSight);
        EXPECT_FLOAT_EQ(scaleX(watcher), c.scale);
        EXPECT_FLOAT_EQ(watcher.DronViev->color.a, c.inSight ? 0.3f : 0.1f) << "its view is stronger while it sees";
    }
    // The last row ends with an x scale of 1, so the 1.5 on all three axes comes from maxScale and
    // not from the object's present scale.
    EXPECT_EQ(fieldOf(watcher, "targetScale"), rt::Json::array({1.5f, 1.5f, 1.5f}));
}

TEST_F(WatcherTest, FaceLeftAndFaceRightActOnlyOutOfSight) {
    struct Case {
        const char* operation;
        bool inSight;
        float before;
        float after;
    };
    // A positive x scale faces left. In the last row the character stands on the left in sight, so
    // FaceRight must leave the 1 alone.
    const Case cases[] = {
        {"FaceRight", false, 1.0f, -1.0f},
        {"FaceLeft", false, -1.0f, 1.0f},
        {"FaceRight", true, 1.0f, 1.0f},
    };
    TikiEnemy_Mobile& watcher = watcherAt(0.0f);
    component<rt::AnimationController>(watcher.gameObject()).setEnabled(false);
    play();

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + (c.inSight ? " in sight" : " out of sight"));
        placeCharacter(c.inSight ? rt::Vec2{-3.0f, 0.75f} : rt::Vec2{100.0f, 50.0f});
        frames(3);
        ASSERT_EQ(watcher.playerInRange, c.inSight);
        // Set after the frames and straight before the call, so no step of the watcher can change
        // the scale in between and only the operation can account for the result.
        watcher.gameObject().setLocalScale({c.before, 1.0f, 1.0f});
        callByName(watcher, c.operation);
        EXPECT_FLOAT_EQ(scaleX(watcher), c.after);
    }
}

TEST_F(WatcherTest, ItsAnimationLooksBothWaysOnlyWhileNothingIsInSight) {
    TikiEnemy_Mobile& watcher = watcherAt(0.0f);
    play();
    // The checks fall at 1, 3 and 5 seconds and find it facing left, right and left again.
    runFor(1.0f);
    EXPECT_FLOAT_EQ(scaleX(watcher), 1.0f);
    runFor(2.0f);
    EXPECT_FLOAT_EQ(scaleX(watcher), -1.0f);
    runFor(2.0f);
    EXPECT_FLOAT_EQ(scaleX(watcher), 1.0f);

    placeCharacter({-3.0f, 0.75f});
    frames(3);
    // 300 frames are 5 seconds, as long as the stretch above in which it turned away and back, so
    // a turn by the animation would show here.
    for (int i = 0; i < 300; ++i) {
        frames(1);
        ASSERT_FLOAT_EQ(scaleX(watcher), 1.0f) << "turned away at frame " << i;
    }
}

TEST_F(WatcherTest, RemainsJumpOnceAndVanishTwoSecondsLater) {
    auto& remains = component<TikiDead_Mobile>(build(kRemains, {0.0f, 5.0f}));
    rt::Body& body = component<rt::Body>(remains.gameObject());
    // The reference tests false once the object is destroyed. After that point body and remains
    // must not be touched, so the final check uses only this.
    rt::Ref<rt::GameObject> remainsObject(&remains.gameObject());
    play();

    frames(1);
    EXPECT_FLOAT_EQ(body.velocity().y, 20.0f);
    EXPECT_FALSE(remains.getup);
    float previous = 20.0f;
    // Subtracting the time already played ends the loop at 1.95 s on the game clock, just short of
    // the two seconds. The upward speed may only fall from 20, so any rise counts as another jump.
    eachFrameFor(1.95f - rt::Time::time(), [&] {
        EXPECT_LE(body.velocity().y, previous) << "a second jump at " << rt::Time::time();
        previous = body.velocity().y;
    });
    EXPECT_TRUE(remainsObject);
    runFor(0.1f);
    EXPECT_FALSE(remainsObject);
}

TEST_F(WatcherTest, AKilledWatcherLeavesItsRemains) {
    TikiEnemy_Mobile& watcher = watcherAt(0.0f);
    play();
    frames(2);
    auto& health = component<Quillmoor::EnemyHealthManager_Mobile>(watcher.gameObject());
    // Damage equal to the full health is enough to kill, and the frames that follow give the
    // watcher time to go and its remains to appear.
    health.giveDamage(health.enemyHealth);
    frames(3);
    EXPECT_EQ(countLive("Watcher"), 0);
    ASSERT_EQ(countLive("WatcherRemains"), 1);
    runFor(2.1f);
    EXPECT_EQ(countLive("WatcherRemains"), 0);
}

} // namespace
} // namespace enemytest
