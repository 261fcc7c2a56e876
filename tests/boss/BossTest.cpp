// The boss on its own: which attack the character's distance calls for, the gun's stand and
// reload rhythm, the lunge's wind-up and its stop at walls, the thorn attack's run, volley and
// rain side, and the way back to the post when the fight is reset.
#include "BossFixture.hpp"

#include "mechanisms/ExtendableGround.hpp"
#include "rt/audio/Audio.hpp"
#include "rt/core/Time.hpp"

#include <cmath>
#include <optional>

namespace bosstest {
namespace {

using Quillmoor::ExtendableGround;
using test::kFrame;

TEST_F(BossLevel, TheCharactersDistanceChoosesLungeRunOrShot) {
    struct Case {
        const char* name;
        float characterX;
        bool lunges, runs, shoots;
    };
    const Case cases[] = {
        {"inside AttackRange", -1.8f, true, true, false},
        {"inside RunAttackRange only", -3.8f, false, true, false},
        {"inside ShotRange only", -8.0f, false, false, true},
        {"out of every range", -20.0f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        characterAtX(c.characterX);
        play();
        boss->StartBoos();
        boss->ShotR();
        frames(3);

        EXPECT_EQ(!boss->Attack, c.lunges);
        EXPECT_EQ(!boss->Shot, c.shoots);
        EXPECT_EQ(boss->Stand, c.shoots);
        EXPECT_EQ(boss->Speed, c.runs ? boss->RunSpeed : boss->MoveSpeed);
        EXPECT_EQ(shown(boss->ShildLeft), !c.runs && !c.shoots) << "the front shield drops to run and to shoot";
        if (c.lunges) {
            EXPECT_NEAR(bossX(), 0.0f, 0.05f) << "the boss stands through the wind-up";
            runFor(boss->lungeWindUp + 0.05f);
            EXPECT_LT(bossX(), -1.2f) << "then lunges towards the character";
        }
        if (c.runs && !c.lunges) {
            EXPECT_FLOAT_EQ(bossBody().velocity().x, -boss->RunSpeed);
        }
    }
}

TEST_F(BossLevel, AShotStandsOneSecondAndTheGunIsReadyAgainOneAndAHalfSecondsLater) {
    characterAtX(-9.0f);
    play();
    boss->StartBoos();
    boss->ShotR();
    std::optional<float> decided, fired, walks, ready;
    const float start = rt::Time::time();
    ASSERT_TRUE(framesUntil([&] {
        const float t = rt::Time::time() - start;
        if (!decided && boss->Stand) decided = t;
        if (decided && !fired && arrows() > 0) fired = t;
        if (decided && !walks && boss->Walk) walks = t;
        if (decided && !ready && boss->Shot) {
            ready = t;
            EXPECT_TRUE(shown(boss->ShildLeft)) << "the shield comes back with the gun";
        }
        if (decided && !ready) EXPECT_FALSE(shown(boss->ShildLeft));
        return ready.has_value();
    }, 300));
    ASSERT_TRUE(fired && walks);
    EXPECT_NEAR(*fired - *decided, 0.51f, 3 * kFrame);
    EXPECT_NEAR(*walks - *decided, 1.01f, 3 * kFrame);
    EXPECT_NEAR(*ready - *decided, 2.51f, 3 * kFrame);
}

TEST_F(BossLevel, ALungeStopsAtAWallOrAClosedGateInItsWay) {
    struct Case {
        const char* name;
        const char* gate;  ///< a gate template in the way, or none
        float wallRight;   ///< the right face of a wall or door in the way; NAN for open floor
    };
    const Case cases[] = {
        {"open floor", nullptr, NAN},
        {"a wall", nullptr, -2.2f},
        {"a wall touching the boss", nullptr, -1.6f},
        {"a closed gate", "templates/mechanisms/gate.json", -2.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.gate) {
            build(c.gate, {c.wallRight - 0.425f, 0.0f});
        } else if (!std::isnan(c.wallRight)) {
            block(c.wallRight - 1.0f, c.wallRight, 0.0f, 4.0f);
        }
        // Far off on the left, so that only the wall can stop the boss.
        characterAtX(-20.0f);
        play();
        frames(2);
        const int sounding = rt::Audio::playingCount();
        boss->TruAttack();
        // A build without generated sound has only silent stand-ins to play.
        if (boss->lungeWarning.length() > 0.0f) EXPECT_EQ(rt::Audio::playingCount(), sounding + 1) << "the warning growl";
        runFor(boss->lungeWindUp + 0.3f);
        if (std::isnan(c.wallRight)) {
            EXPECT_NEAR(bossX(), -2.0f, 0.05f) << "the full lunge";
        } else {
            // The front shield is the boss's leading edge.
            const float front = component<rt::BoxCollider>(*boss->ShildLeft).bounds().min.x;
            EXPECT_GE(front, c.wallRight - 0.02f) << "stopped before the wall's face";
            EXPECT_LE(front, c.wallRight + 0.4f) << "and close to it";
        }
    }
}

TEST_F(BossLevel, AThornAttackRunsAwayFromTheCharacterAndRainsOnTheSideItStandsOnThen) {
    struct Case {
        const char* name;
        float characterX;
        float movedTo; ///< where the character goes during the volley; NAN to stay
        bool runsRight;
        bool rainLeft;
    };
    const Case cases[] = {
        {"character left", -6.0f, NAN, true, true},
        {"character right", 6.0f, NAN, false, false},
        {"character crosses over during the volley", -6.0f, 20.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        characterAtX(c.characterX);
        play();
        frames(2);
        boss->OnThornAttack();
        frames(5);
        EXPECT_TRUE(boss->PositionThornAttack);
        EXPECT_FLOAT_EQ(bossBody().velocity().x, c.runsRight ? 8.0f : -8.0f);

        ASSERT_TRUE(framesUntil([&] { return !boss->PositionThornAttack; }, 600));
        EXPECT_TRUE(c.runsRight ? bossX() > kArenaRight : bossX() < kArenaLeft) << bossX();
        EXPECT_TRUE(boss->ThornAttack && boss->Stand && !boss->Walk);
        EXPECT_TRUE(shown(boss->ShildLeft) && shown(boss->ShildRight)) << "both shields up for the volley";
        EXPECT_FALSE(shown(boss->Thorn));
        EXPECT_TRUE(shown(boss->ThornFirePoint));
        EXPECT_TRUE(ExtendableGround::Off);
        EXPECT_FLOAT_EQ(bossObject->localScale().x, c.runsRight ? 1.0f : -1.0f) << "turned back to face the character";

        if (!std::isnan(c.movedTo)) characterAtX(c.movedTo);
        runFor(7.1f);
        EXPECT_EQ(rainLeft->counter, c.rainLeft ? 1 : 0);
        EXPECT_EQ(rainRight->counter, c.rainLeft ? 0 : 1);
        EXPECT_TRUE(shown(c.rainLeft ? boss->RespThornLeft : boss->RespThornRight));
        EXPECT_TRUE(shown(boss->Thorn));
        EXPECT_FALSE(shown(boss->ThornFirePoint));

        runFor(3.8f);
        EXPECT_TRUE(boss->ThornAttack) << "the attack lasts eleven seconds from the arrival";
        runFor(0.2f);
        EXPECT_FALSE(boss->ThornAttack);
        EXPECT_TRUE(boss->Walk && !boss->Stand);
        EXPECT_TRUE(shown(boss->ShildLeft));
        EXPECT_FALSE(shown(boss->ShildRight));
        EXPECT_FALSE(shown(boss->RespThornLeft) || shown(boss->RespThornRight));
    }
}

TEST_F(BossLevel, OnThornAttackDuringAThornAttackChangesNothing) {
    characterAtX(-6.0f);
    play();
    frames(2);
    boss->OnThornAttack();
    frames(10);
    boss->OnThornAttack();
    frames(1);
    EXPECT_FLOAT_EQ(bossBody().velocity().x, 8.0f) << "still on its way";

    ASSERT_TRUE(framesUntil([&] { return !boss->PositionThornAttack; }, 600));
    const float arrivedAt = bossX();
    boss->OnThornAttack();
    frames(30);
    EXPECT_FALSE(boss->PositionThornAttack) << "a second call must not send the boss running during the volley";
    EXPECT_NEAR(bossX(), arrivedAt, 0.05f);
    EXPECT_FLOAT_EQ(bossBody().velocity().x, 0.0f);
    runFor(11.0f);
    EXPECT_FALSE(boss->ThornAttack);
    EXPECT_EQ(rainLeft->counter + rainRight->counter, 1) << "one rain for one attack";
}

TEST_F(BossLevel, AFlyingThornRisesAndIsGoneThreeSecondsAfterItsFirstStep) {
    characterAtX(-20.0f);
    play();
    rt::GameObject& thorn = spawn("templates/boss/thorn.json", {20.0f, 3.0f, 0.0f});
    const float speed = component<ThornBullet>(thorn).Speed;
    runFor(1.0f);
    EXPECT_NEAR(thorn.position().y, 3.0f + speed, speed * 2 * kFrame);
    EXPECT_FLOAT_EQ(thorn.position().x, 20.0f);
    runFor(1.9f);
    EXPECT_EQ(countLive("Thorn"), 1);
    runFor(0.2f);
    EXPECT_EQ(countLive("Thorn"), 0);
}

} // namespace
} // namespace bosstest
