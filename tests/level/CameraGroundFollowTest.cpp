// The camera's vertical follow of the ground the character stands on: hops do not move the view,
// drops and jumps higher than the allowance do, and a long fall keeps the character in view.
// Played on the character test level (ground top at y = 0 up to x = 5, a lower ground 6 below it
// further right).
#include "player/PlayerLevelFixture.hpp"

#include "level/CameraController_Mobile.hpp"

#include <algorithm>
#include <vector>

namespace {

using Quillmoor::CameraController_Mobile;

class CameraGroundFollowTest : public playertest::PlayerLevel {
protected:
    /// Loads the level with a camera that snaps vertically (no smoothing, no offset, no box), so
    /// every height it shows is the height it follows.
    CameraController_Mobile& loadSnappingCamera(float airRise) {
        load();
        auto& follow = *object("Main Camera").getComponent<CameraController_Mobile>();
        follow.airRise = airRise;
        follow.smoothTimeY = 0.0f;
        follow.YOffset = 0.0f;
        follow.bounds = false;
        settle();
        return follow;
    }
    float cameraY() { return object("Main Camera").position().y; }

    struct Flight {
        float highestCamera;
        float highestCharacter;
    };
    /// Frames until the character stands again (at most three seconds), recording the peaks.
    Flight flyUntilLanded(float groundCameraY) {
        Flight flight{groundCameraY, playerObject().position().y};
        frames(3);
        for (int i = 0; i < 180 && !player().isGrounded; ++i) {
            frames(1);
            flight.highestCamera = std::max(flight.highestCamera, cameraY());
            flight.highestCharacter = std::max(flight.highestCharacter, playerObject().position().y);
        }
        return flight;
    }
};

TEST_F(CameraGroundFollowTest, AHopMovesTheViewOnlyWithoutAnAllowance) {
    struct Case {
        float airRise;
        bool viewRises;
    };
    const Case cases[] = {{0.0f, true}, {3.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("airRise " + std::to_string(c.airRise));
        loadSnappingCamera(c.airRise);
        const float groundCameraY = cameraY();
        tapKey(rt::Key::Space);
        const Flight flight = flyUntilLanded(groundCameraY);
        ASSERT_GT(flight.highestCharacter, 2.5f) << "the hop went up";
        if (c.viewRises) {
            EXPECT_GT(flight.highestCamera - groundCameraY, 2.5f);
        } else {
            EXPECT_NEAR(flight.highestCamera, groundCameraY, 0.01f) << "the view stays on the ground";
        }
    }
}

TEST_F(CameraGroundFollowTest, ADoubleJumpLiftsTheViewByWhatItRisesPastTheAllowance) {
    constexpr float kAirRise = 2.0f;
    loadSnappingCamera(kAirRise);
    const float groundCameraY = cameraY();
    tapKey(rt::Key::Space);
    frames(12);
    tapKey(rt::Key::Space);
    const Flight flight = flyUntilLanded(groundCameraY);
    ASSERT_GT(flight.highestCharacter, kAirRise + 1.0f) << "the double jump rose past the allowance";
    EXPECT_NEAR(flight.highestCamera, flight.highestCharacter - kAirRise, 0.05f);
}

TEST_F(CameraGroundFollowTest, ADropToLowerGroundIsFollowedDown) {
    loadSnappingCamera(3.5f);
    axis(1.0f);
    ASSERT_TRUE(framesUntil([&] { return playerObject().position().y < -3.0f; }, 180)) << "never walked off the edge";
    EXPECT_NEAR(cameraY(), playerObject().position().y, 0.2f) << "a fall is followed while still in the air";
    axis(0.0f);
    ASSERT_TRUE(framesUntil([&] { return player().isGrounded; }, 120));
    frames(1);
    EXPECT_NEAR(cameraY(), playerObject().position().y, 0.01f);
}

TEST_F(CameraGroundFollowTest, ALongFallKeepsTheCharacterInViewAndAHopIsFollowedAsBefore) {
    // The level camera's values; the lower ground 20 below the upper one.
    constexpr float kYOffset = 2.2f, kFallLag = 1.5f, kHalfView = 5.4f;
    struct Case {
        float fallLag;
        bool jump;
    };
    auto track = [&](const Case& c) {
        load([](rt::Scene& s) {
            s.find("LowerGround")->setPosition({15.0f, -20.5f, 0.0f});
            s.find("KillZone")->setPosition({15.0f, -40.0f, 0.0f});
        });
        auto& follow = *object("Main Camera").getComponent<CameraController_Mobile>();
        follow.airRise = 3.5f;
        follow.smoothTimeY = 0.35f;
        follow.YOffset = kYOffset;
        follow.fallLag = c.fallLag;
        follow.bounds = false;
        settle();
        if (c.jump) tapKey(rt::Key::Space);
        else axis(1.0f);
        std::vector<float> trail;  // how far the view's centre is above the character, frame by frame
        for (int i = 0; i < 150; ++i) {
            frames(1);
            trail.push_back(cameraY() - playerObject().position().y);
        }
        axis(0.0f);
        return trail;
    };

    const std::vector<float> unbounded = track({0.0f, false});
    ASSERT_LT(playerObject().position().y, -19.0f) << "landed on the lower ground";
    EXPECT_GT(*std::max_element(unbounded.begin(), unbounded.end()), kHalfView) << "without a bound the fall leaves the view";
    const std::vector<float> bounded = track({kFallLag, false});
    EXPECT_LE(*std::max_element(bounded.begin(), bounded.end()), kYOffset + kFallLag + 0.01f) << "the character stays in view";
    EXPECT_NEAR(bounded.back(), kYOffset, 0.1f) << "and the view settles on the ground as before";

    const std::vector<float> hop = track({0.0f, true});
    const std::vector<float> hopBounded = track({kFallLag, true});
    for (size_t i = 0; i < hop.size(); ++i) ASSERT_FLOAT_EQ(hopBounded[i], hop[i]) << "frame " << i;
}

} // namespace
