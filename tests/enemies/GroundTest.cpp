// Ground enemies on chain-loop ground: when the walker notices the character, how it chases and
// stops, how it patrols and turns, its lunge rhythm, and the plain patroller.
#include "EnemyTestSupport.hpp"
#include "player/HurtPlayerOnContact_Mobile.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace enemytest {
namespace {

using Corvane::Ledgeworks::EnemyPatrol_Mobile;
using Quillmoor::Enemy;
using leveltest::fieldOf;

// Walkers and patrollers are built on simple chain-loop terrain and stepped through real physics,
// while their flags, speed, facing and height are compared with what each terrain or character
// position should cause. Terrain and enemy go into the scene before it starts, and tuning fields
// are set there too; the character is moved afterwards to trigger a chase or a lunge. Tables whose
// rows need different terrain restart the level for each row, while the others reuse one walker
// and move only the character. Unless a test moves it, the character stays far away where the
// fixture parked it, so the enemies patrol undisturbed.
constexpr const char* kWalker = "templates/enemies/walker.json";
constexpr const char* kPatroller = "templates/enemies/patroller.json";

class WalkerTest : public EnemyLevel {
protected:
    /// The walker template standing at x on ground whose top is y = 0, its touch damage off so
    /// that only its movement is under test.
    Enemy& walkerAt(float x) {
        rt::GameObject& walker = build(kWalker, {x, 0.0f});
        component<Quillmoor::HurtPlayerOnContact_Mobile>(walker).setEnabled(false);
        return component<Enemy>(walker);
    }
    static rt::Body& bodyOf(Enemy& enemy) { return component<rt::Body>(enemy.gameObject()); }
    static rt::AnimationController& animOf(Enemy& enemy) { return component<rt::AnimationController>(enemy.gameObject()); }
    static float scaleX(const rt::Component& c) { return c.gameObject().localScale().x; }
};

TEST_F(WalkerTest, OnlyACharacterInsideTheBandAndNotHurtIsNoticed) {
    struct Case {
        const char* name;
        float x;
        float height; ///< of the character's centre, or of the band edge it sits on
        bool atBandEdge;
        bool hurt;
        float sight;
        // Outside the band, or hurt, the sight radius drops from 6 to -24 and nothing can be
        // noticed. A sight of 40 still leaves 10, so the last row notices a character 3 units
        // away, but without an attack.
        bool hidden; ///< 30 taken off both radii
        bool noticed;
        bool attack;
    };
    // The rows that put the character within reach come last: there the walker starts to move.
    const Case cases[] = {
        {"level", 3.0f, 0.5f, false, false, 6.0f, false, true, false},
        {"just inside the top", 3.0f, 1.45f, false, false, 6.0f, false, true, false},
        {"on the top edge", 3.0f, 1.5f, true, false, 6.0f, true, false, false},
        {"on the bottom edge", 3.0f, -1.5f, true, false, 6.0f, true, false, false},
        {"above the band", 3.0f, 2.5f, false, false, 6.0f, true, false, false},
        {"below the band", 3.0f, -2.5f, false, false, 6.0f, true, false, false},
        {"hurt inside the band", 3.0f, 0.5f, false, true, 6.0f, true, false, false},
        {"hurt and close", 1.0f, 0.5f, false, true, 6.0f, true, false, false},
        {"close", 1.0f, 0.5f, false, false, 6.0f, false, true, true},
        {"above the band, sight beyond 30", 3.0f, 2.5f, false, false, 40.0f, true, true, false},
    };
    block(-20.0f, 20.0f, -8.0f, 0.0f);
    Enemy& walker = walkerAt(0.0f);
    walker.MoveSpeed = 0.0f; // stands still, so its height is steady to the last bit
    play();
    // The walker settles on the ground first, because the band is measured from its height.
    frames(30);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        walker.playerRange = c.sight;
        const float walkerY = walker.gameObject().position().y;
        // Edge rows use the walker's real height, so the character sits exactly on the limit. The
        // edge itself is outside: 1.45 is noticed, 1.5 is not.
        placeCharacter({c.x, c.atBandEdge ? walkerY + c.height : c.height});
        for (int i = 0; i < 3; ++i) {
            // The hurt flag is written again before every frame, so it holds for all three
            // whatever the level does to it in between.
            frame_.manager->OnDamage = c.hurt;
            frames(1);
        }
        EXPECT_EQ(walker.playerInRange, c.noticed);
        EXPECT_EQ(walker.AttackInRange, c.attack);
        EXPECT_FLOAT_EQ(fieldOf(walker, "StDamage").get<float>(), c.hidden ? 30.0f : 0.0f);
    }
}

TEST_F(WalkerTest, AChaseStopsAtAWallOrAnEdgeFacingTheCharacter) {
    struct Case {
        const char* name;
        // Terrain is a function because it has to be built after the restart, in the fresh scene.
        // Blocks made while the table is filled would be lost with the old level.
        std::function<void()> terrain;
        // The character waits beyond the obstacle, at 6.5 past an edge at x = 5 or at 7.5 behind a
        // wall from 5 to 6, so the walker can never reach it and has to stop short.
        float characterX;
        float stopMin, stopMax;
    };
    const Case cases[] = {
        {"edge", [this] { block(-20.0f, 5.0f, -8.0f, 0.0f); }, 6.5f, 4.3f, 4.8f},
        {"wall", [this] { block(-20.0f, 20.0f, -8.0f, 0.0f); block(5.0f, 6.0f, 0.0f, 3.0f); }, 7.5f, 4.2f, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.terrain();
        Enemy& walker = walkerAt(1.5f);
        play();
        placeCharacter({c.characterX, 0.5f});
        frames(180);

        const rt::Vec3 at = walker.gameObject().position();
        EXPECT_TRUE(walker.playerInRange);
        EXPECT_GT(at.x, c.stopMin);
        // The range must stay above where the walker could give up early and below x = 5, where it
        // would fall or touch the wall.
        EXPECT_LT(at.x, c.stopMax);
        EXPECT_NEAR(at.y, 0.0f, 0.05f) << "still on the ground";
        // Zero speed with the character still in range shows a chase that is blocked, not one that
        // ended because sight was lost.
        EXPECT_FLOAT_EQ(walker.Speed, 0.0f);
        EXPECT_TRUE(animOf(walker).isInState("Idle"));
        EXPECT_FLOAT_EQ(scaleX(walker), -1.0f) << "still facing right, towards the character";
    }
}

TEST_F(WalkerTest, APatrolTurnsAtWallsAndEdgesOnlyWhileStandingOnGround) {
    struct Case {
        const char* name;
        std::function<void()> terrain;
        int seconds;
        // Rows without turns end in a fall: ground tagged Rocks does not make the walker turn at
        // its ledge, and in the air there is nothing to stand on.
        bool turns;
    };
    const Case cases[] = {
        {"ledge", [this] { block(-3.0f, 3.0f, -8.0f, 0.0f); }, 8, true},
        {"walls", [this] { block(-20.0f, 20.0f, -8.0f, 0.0f); block(-4.0f, -3.0f, 0.0f, 3.0f); block(3.0f, 4.0f, 0.0f, 3.0f); }, 8, true},
        {"ledge tagged Rocks", [this] { block(-3.0f, 3.0f, -8.0f, 0.0f, "Rocks"); }, 3, false},
        {"in the air", [] {}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.terrain();
        Enemy& walker = walkerAt(0.0f);
        play();
        int turns = 0;
        // The starting direction is read after the level starts, so only changes made while
        // running are counted.
        bool direction = walker.moveRight;
        float lowest = 0.0f;
        for (int i = 0; i < c.seconds * 60; ++i) {
            frames(1);
            turns += walker.moveRight != direction;
            direction = walker.moveRight;
            // The lowest point of the whole run is kept, since a check at the end alone would miss
            // a brief drop over the edge.
            lowest = std::min(lowest, walker.gameObject().position().y);
            EXPECT_FLOAT_EQ(scaleX(walker), walker.moveRight ? -1.0f : 1.0f);
        }
        EXPECT_FALSE(walker.playerInRange);
        EXPECT_TRUE(animOf(walker).isInState("Walk"));
        if (c.turns) {
            EXPECT_GE(turns, 3) << "back and forth";
            EXPECT_GT(lowest, -0.05f) << "never left the ledge";
            EXPECT_LT(std::abs(walker.gameObject().position().x), 3.0f);
        } else {
            EXPECT_EQ(turns, 0);
            EXPECT_LT(walker.gameObject().position().y, -1.0f) << "walked off or fell";
        }
    }
}

TEST_F(WalkerTest, ACharacterLevelInXLeavesFacingAndVelocityAlone) {
    struct Case {
        float dx;
        float startScale;
        // With dx 0 either starting scale is kept and the velocity is 0. With dx -0.5 the walker
        // starts at -1, turns to 1 and moves at -3.5; the starting scale is the wrong one on
        // purpose, so the turn is visible.
        float scale;
        float velocity;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, 0.0f},
        {0.0f, -1.0f, -1.0f, 0.0f},
        {-0.5f, -1.0f, 1.0f, -3.5f},
        {0.5f, 1.0f, -1.0f, 3.5f},
    };
    block(-20.0f, 20.0f, -8.0f, 0.0f);
    Enemy& walker = walkerAt(0.0f);
    // Held in x so the character can be put exactly level with it; the band is raised so the
    // character floats clear of the walker's head.
    walker.TopRange = 3.0f;
    // A short attack range keeps the lunge out of this test, as its speed of 6 would replace the
    // chase speed of 3.5.
    walker.AttackRange = 0.2f;
    bodyOf(walker).setConstraints({true, false, true});
    play();
    frames(20);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        walker.gameObject().setLocalScale({c.startScale, 1.0f, 1.0f});
        // The offset is added to the walker's real position, so a dx of 0 is exactly level and not
        // just close to it.
        placeCharacter({walker.gameObject().position().x + c.dx, 2.0f});
        frames(3);
        EXPECT_TRUE(walker.playerInRange);
        // Speed stays 3.5 even when the velocity is 0: it is the chosen pace, while the side the
        // character is on decides the direction.
        EXPECT_FLOAT_EQ(walker.Speed, 3.5f);
        EXPECT_FLOAT_EQ(scaleX(walker), c.scale);
        EXPECT_FLOAT_EQ(bodyOf(walker).velocity().x, c.velocity);
    }
}

TEST_F(WalkerTest, AtCloseRangeItWaitsAFifthOfASecondThenLungesForASecond) {
    block(-20.0f, 20.0f, -8.0f, 0.0f);
    Enemy& walker = walkerAt(0.0f);
    // The range of 3 covers the character 2 units away, so the attack begins without a chase
    // first.
    walker.AttackRange = 3.0f;
    // Holding x keeps the distance fixed. A free lunge at 6 units per second for one second would
    // carry the walker past the character.
    bodyOf(walker).setConstraints({true, false, true});
    play();
    frames(20);
    placeCharacter({-2.0f, 0.5f});

    // The controller steps before the walker on its object, so it shows a trigger one frame later.
    float noticedAt = -1.0f, lungeAt = -1.0f, restAt = -1.0f;
    bool wasLunging = false;
    for (int i = 0; i < 120 && restAt < 0.0f; ++i) {
        frames(1);
        const float now = rt::Time::time();
        if (!walker.AttackInRange) continue;
        if (noticedAt < 0.0f) {
            noticedAt = now;
        } else {
            // The animation is compared with the previous frame's state because of that one-frame
            // delay. The first noticed frame is skipped, as it has no earlier attack frame to
            // compare with.
            EXPECT_TRUE(animOf(walker).isInState(wasLunging ? "Attack" : "Idle")) << now - noticedAt;
        }
        const bool lunging = walker.Speed > 0.0f;
        if (lunging) {
            EXPECT_FLOAT_EQ(walker.Speed, 6.0f);
            EXPECT_FLOAT_EQ(bodyOf(walker).velocity().x, -6.0f) << "towards the character";
            if (lungeAt < 0.0f) lungeAt = now;
        } else if (lungeAt >= 0.0f) {
            // Rest counts only after a lunge was seen; otherwise the waiting time before it, which
            // also has zero speed, would end the loop.
            restAt = now;
        }
        wasLunging = lunging;
    }
    ASSERT_GE(noticedAt, 0.0f);
    ASSERT_GE(lungeAt, 0.0f);
    ASSERT_GE(restAt, 0.0f);
    // One extra frame is expected because a timer is seen to have run out only in the next step.
    // At 60 frames per second the accepted delay is about 0.19 to 0.24 seconds.
    EXPECT_NEAR(lungeAt - noticedAt, 0.2f + kFrame, 1.5f * kFrame);
    EXPECT_NEAR(restAt - lungeAt, 1.0f + kFrame, 1.5f * kFrame);
}

class PatrollerTest : public EnemyLevel {};

TEST_F(PatrollerTest, TurnsAtWallsAndEdgesAndInTheAirInEveryStep) {
    struct Case {
        const char* name;
        std::function<void()> terrain;
        int frames;
        // In the air 20 frames must give 20 turns, one in each frame. On the ground 480 frames at
        // 2.5 per second cover 20 units; the third turn on a ledge 6 wide comes after at most 3 +
        // 6 + 6 = 15.
        int minTurns;
        bool stays;
    };
    const Case cases[] = {
        {"ledge", [this] { block(-3.0f, 3.0f, -8.0f, 0.0f); }, 480, 3, true},
        {"walls", [this] { block(-20.0f, 20.0f, -8.0f, 0.0f); block(-4.0f, -3.0f, 0.0f, 3.0f); block(3.0f, 4.0f, 0.0f, 3.0f); }, 480, 3, true},
        {"in the air", [] {}, 20, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.terrain();
        auto& patroller = component<EnemyPatrol_Mobile>(build(kPatroller, {0.0f, 0.0f}));
        // Touch damage is off here too, leaving only the movement under test.
        component<Quillmoor::HurtPlayerOnContact_Mobile>(patroller.gameObject()).setEnabled(false);
        play();
        int turns = 0;
        bool direction = patroller.moveRight;
        for (int i = 0; i < c.frames; ++i) {
            frames(1);
            turns += patroller.moveRight != direction;
            direction = patroller.moveRight;
            const rt::GameObject& self = patroller.gameObject();
            EXPECT_FLOAT_EQ(self.localScale().x, patroller.moveRight ? -1.0f : 1.0f);
            // Scale and velocity must match the direction in every frame, including the one in
            // which it turns, so neither may lag a step behind.
            EXPECT_FLOAT_EQ(self.getComponent<rt::Body>()->velocity().x, patroller.moveRight ? 2.5f : -2.5f);
        }
        EXPECT_GE(turns, c.minTurns);
        // In the air the patroller simply falls, so height and position are checked only where
        // there is ground to stay on.
        if (c.stays) {
            EXPECT_GT(patroller.gameObject().position().y, -0.05f);
            EXPECT_LT(std::abs(patroller.gameObject().position().x), 3.0f);
        }
    }
}

} // namespace
} // namespace enemytest
