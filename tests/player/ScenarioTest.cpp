// A scripted run through the test level: walk, get hurt by spikes, jump and double jump, pick
// up health.
#include "PlayerLevelFixture.hpp"

#include "Headless.hpp"
#include "rt/input/Script.hpp"

namespace {

// The test plays a scripted input file against the level and checks the character at fixed frame
// numbers, from standing at frame 19 to the healed end after frame 340. Those numbers and the
// timing in the script belong together, so a change to one calls for a change to the other. The
// hurt is the exception: it is found by watching health and only has to fall between frames 21 and
// 79.
class PlayerScenario : public playertest::PlayerLevel {};

TEST_F(PlayerScenario, WalkHurtJumpDoubleJumpAndHeal) {
    rt::InputScript script;
    std::string error;
    ASSERT_TRUE(script.load(QUILLMOOR_TEST_DATA "/content-player/scenario.input", error)) << error;
    load();
    // The script is moved into the service and must not be used afterwards. The service is added
    // right before the loop, once the level is loaded.
    rt::Engine::instance().addService(app::makeScriptedInput(std::move(script)));
    using Quillmoor::HealthManager_Mobile;

    int hurtFrame = 0;
    float startY = 0.0f, peakY = 0.0f;
    for (int frame = 1; frame <= 340; ++frame) {
        frames(1);
        Quillmoor::PlayerController_Mobile& p = player();
        const rt::Vec3 at = playerObject().position();
        if (frame == 19) {
            ASSERT_TRUE(p.isGrounded);
            ASSERT_TRUE(p.controllerActive);
            EXPECT_EQ(HealthManager_Mobile::currentHealth, 5);
        }
        if (frame == 40) {
            EXPECT_TRUE(p.walking);
            EXPECT_EQ(graphics().localScale().x, -1.0f);
            EXPECT_LT(at.x, -1.5f);
        }
        // Zero means not hurt yet, which works because frames count from 1. The checks run once,
        // on the first frame that shows 4, while the knockback is still counting down.
        if (!hurtFrame && HealthManager_Mobile::currentHealth == 4) {
            hurtFrame = frame;
            EXPECT_GT(p.knockbackCounter, 0.0f);
            EXPECT_FALSE(p.knockFromRight) << "the spikes are to the left";
        }
        if (frame == 149) {
            EXPECT_TRUE(p.isGrounded);
            startY = at.y;
        }
        if (frame == 150) {
            EXPECT_FLOAT_EQ(body().velocity().y, p.jumpHeight);
            EXPECT_FALSE(p.doubleJumped);
        }
        if (frame == 165) {
            EXPECT_FLOAT_EQ(body().velocity().y, p.DoublejumpHeight);
            EXPECT_TRUE(p.doubleJumped);
        }
        // The window spans take-off at 150 up to the landing check at 229, so the peak comes from
        // the two jumps alone.
        if (frame > 150 && frame < 230) peakY = std::max(peakY, at.y);
        if (frame == 229) {
            EXPECT_TRUE(p.isGrounded);
            EXPECT_FALSE(p.doubleJumped);
        }
    }
    EXPECT_GT(hurtFrame, 20);
    EXPECT_LT(hurtFrame, 80);
    // A single jump rises jumpHeight^2 / (2 g); the double jump adds to that.
    const float gravity = -rt::Physics::gravity().y * body().gravityScale();
    const float singleJump = player().jumpHeight * player().jumpHeight / (2.0f * gravity);
    EXPECT_GT(peakY - startY, singleJump);
    EXPECT_EQ(HealthManager_Mobile::currentHealth, 5) << "the heart made up for the spikes";
    EXPECT_EQ(scene().findPath("Heart"), nullptr);
    EXPECT_EQ(lives().lifeCounter, 3);
}

} // namespace
