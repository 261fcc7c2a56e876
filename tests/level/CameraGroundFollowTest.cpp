// The camera's vertical follow of the ground the character stands on: hops do not move the view,
// drops and jumps higher than the allowance do. Played on the character test level (ground top
// at y = 0 up to x = 5, a lower ground 6 below it further right).
#include "player/PlayerLevelFixture.hpp"

#include "level/CameraController_Mobile.hpp"

#include <algorithm>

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

} // namespace
