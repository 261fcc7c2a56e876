// The character on the moving ground with real physics: it rides a loop platform through every
// turn of its path without sliding or being left behind, at 60 and 144 frames per second and in
// slow motion; it jumps off cleanly; the carrier takes it round upright.
#include "mechanisms/MechanismFixture.hpp"

#include "mechanisms/MovingPlatform.hpp"
#include "mechanisms/PlatformRotate.hpp"
#include "progress/PauseMenu_Mobile.hpp"

#include <ostream>
#include <string>

namespace {

struct RideCase {
    float fps;
    float timeScale;
};

void PrintTo(const RideCase& c, std::ostream* out) { *out << c.fps << " fps at time scale " << c.timeScale; }

class Riding : public mechtest::MechanismFixture {
protected:
    leveltest::Frame f;

    void startLevel() {
        f = buildFrame();
        play();
        // The tests set the time scale themselves; the pause menu would write it back every frame.
        scene().findObjectOfType<Quillmoor::PauseMenu_Mobile>()->setEnabled(false);
        frames(2);
    }

    // A platform travelling a rectangle: right, up, left, down, 4 by 2.5 units.
    MovingPlatform& loopPlatform(rt::Vec3 at) {
        rt::GameObject& holder = spawn("templates/mechanisms/moving_platform.json", at);
        auto& mover = *holder.getComponent<MovingPlatform>();
        mover.points.clear();
        for (rt::Vec3 corner : {rt::Vec3(0, 0, 0), rt::Vec3(4, 0, 0), rt::Vec3(4, 2.5f, 0), rt::Vec3(0, 2.5f, 0)}) {
            mover.points.push_back(&place("Corner", at + corner));
        }
        mover.pointSelection = 0;
        mover.currentPoint = mover.points[0];
        mover.MoveFals();
        return mover;
    }

    // Puts the character on top of the platform and waits until it rides as a child of carrier
    // (the platform's zone unless said otherwise).
    bool standOn(rt::GameObject& platform, const rt::GameObject* carrier = nullptr) {
        if (!carrier) carrier = platform.findChild("Zone");
        f.player->setPosition(platform.position() + rt::Vec3(0.0f, 1.0f, 0.0f));
        return framesUntil([&] { return f.player->parent() == carrier; }, 120) && (frames(30), f.player->parent() == carrier);
    }
};

class RidingAtRate : public Riding, public ::testing::WithParamInterface<RideCase> {};

TEST_P(RidingAtRate, TheCharacterRidesAFullLoopWithoutSlidingOrBeingLeftBehind) {
    const RideCase c = GetParam();
    startLevel();
    MovingPlatform& mover = loopPlatform({2, 1.5f, 0});
    rt::GameObject& platform = *mover.platform;
    ASSERT_TRUE(standOn(platform));
    EXPECT_EQ(f.player->getComponent<rt::Body>()->interpolation(), rt::Interpolation::None);

    rt::Time::setTimeScale(c.timeScale);
    const rt::Vec3 offset = f.player->position() - platform.position();
    mover.MoveTru();
    // The perimeter of 13 units at 3 per second, in scaled seconds, and a little more.
    const int frameCount = static_cast<int>(4.6f / c.timeScale * c.fps);
    float drift = 0.0f;
    int corners = 0;
    int last = mover.pointSelection;
    for (int i = 0; i < frameCount; ++i) {
        frames(1, 1.0f / c.fps);
        drift = std::max(drift, rt::length(f.player->position() - platform.position() - offset));
        if (mover.pointSelection != last) {
            last = mover.pointSelection;
            ++corners;
        }
    }
    rt::Time::setTimeScale(1.0f);
    EXPECT_GE(corners, 4) << "a full loop";
    EXPECT_LT(drift, 0.03f) << "the character's place on the platform";
    RecordProperty("drift", std::to_string(drift));
    EXPECT_EQ(f.player->parent(), platform.findChild("Zone"));
}

INSTANTIATE_TEST_SUITE_P(Rates, RidingAtRate,
                         ::testing::Values(RideCase{60, 1}, RideCase{144, 1}, RideCase{60, 0.1f}, RideCase{144, 0.1f}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.fps)) + "fps" +
                                    (info.param.timeScale < 1 ? "Slow" : "");
                         });

TEST_F(Riding, JumpingLeavesThePlatformCleanly) {
    startLevel();
    MovingPlatform& mover = loopPlatform({2, 1.5f, 0});
    rt::GameObject& platform = *mover.platform;
    ASSERT_TRUE(standOn(platform));
    mover.MoveTru();
    runFor(0.3f);
    rt::InputFeed::setButton("Jump", true);
    frames(1);
    rt::InputFeed::setButton("Jump", false);
    ASSERT_TRUE(framesUntil([&] { return f.player->parent() == nullptr; }, 30));
    EXPECT_EQ(f.player->getComponent<rt::Body>()->interpolation(), rt::Interpolation::Interpolate);
    const float leftAt = f.player->position().x;
    runFor(0.3f);
    EXPECT_NEAR(f.player->position().x, leftAt, 0.02f) << "in the air it no longer travels with the platform";
    EXPECT_GT(f.player->position().y, platform.position().y + 0.5f);
}

TEST_F(Riding, TheCarrierTakesTheCharacterRoundUprightThroughItsTurn) {
    startLevel();
    rt::GameObject& carrier = spawn("templates/mechanisms/carrier.json", {6, 4, 0});
    rt::GameObject& cradle = *carrier.findChild("Cradle");
    f.player->setPosition(cradle.position() + rt::Vec3(0.0f, 0.8f, 0.0f));
    ASSERT_TRUE(framesUntil([&] { return f.player->parent() == &cradle || f.player->parent() == cradle.findChild("Zone"); }, 120));
    frames(10);
    const rt::Vec3 offset = f.player->position() - cradle.position();
    const rt::Vec3 startedAt = f.player->position();
    float drift = 0.0f;
    float tilt = 0.0f;
    // A quarter turn at 30 degrees per second carries the cradle from below the hub to its side.
    eachFrameFor(3.0f, [&] {
        drift = std::max(drift, rt::length(f.player->position() - cradle.position() - offset));
        tilt = std::max(tilt, std::abs(rt::wrapAngle(mechtest::zTurn(*f.player))));
        tilt = std::max(tilt, std::abs(rt::wrapAngle(mechtest::zTurn(cradle))));
    });
    EXPECT_GT(rt::length(f.player->position() - startedAt), 1.5f) << "carried round with the arm";
    EXPECT_LT(drift, 0.05f);
    EXPECT_LT(tilt, 0.1f) << "character and cradle stay upright";
}

TEST_F(Riding, AHalfTurnPlankCarriesTheCharacterUprightAsItTipsAndLetsItGo) {
    startLevel();
    rt::GameObject& plank = spawn("templates/mechanisms/turning_platform.json", {6, 2, 0});
    plank.getComponent<PlatformRotate>()->SpeedRotate = 0.0f;
    ASSERT_TRUE(standOn(plank, &plank));
    f.player->setPosition(f.player->position() + rt::Vec3(1.2f, 0.0f, 0.0f));
    frames(10);
    plank.getComponent<PlatformRotate>()->SpeedRotate = 30.0f;
    const rt::Vec3 startedAt = f.player->position();
    float tilt = 0.0f;
    eachFrameFor(0.5f, [&] { tilt = std::max(tilt, std::abs(rt::wrapAngle(mechtest::zTurn(*f.player)))); });
    EXPECT_EQ(f.player->parent(), &plank) << "still carried early in the turn";
    EXPECT_GT(f.player->position().y - startedAt.y, 0.02f) << "lifted with the plank's rising side";
    eachFrameFor(6.0f, [&] { tilt = std::max(tilt, std::abs(rt::wrapAngle(mechtest::zTurn(*f.player)))); });
    EXPECT_LT(tilt, 0.1f);
    EXPECT_EQ(f.player->parent(), nullptr) << "tipped off by the half turn, it is let go";
}

} // namespace
