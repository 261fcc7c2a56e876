// The character's input, ground test, jumps, facing, skins, knockback and basic shot, on the
// test level with real physics.
#include "PlayerLevelFixture.hpp"

#include "weapons/Weapon1_Mobile.hpp"

namespace {

using playertest::PlayerLevel;

// The tests feed keys, on-screen buttons and axis values to the character, step frames and compare
// its velocity, facing, flags, animation and shots with its own tuning fields. Input stays held
// until it is released, so tests that run several cases on one level put the axis or key back
// before the next case. Parameterised suites repeat one test body over input kinds or skins.
// Velocities are mostly read straight after the frame that should set them, before gravity or
// further input changes them.
class PlayerMovement : public PlayerLevel {
protected:
    // Either input is held for exactly one frame, so each call counts as a single press and the
    // resulting velocity can be read as soon as it returns.
    void pressJump(bool onScreen) {
        if (onScreen) {
            rt::InputFeed::setButton("Jump", true);
            frames(1);
            rt::InputFeed::setButton("Jump", false);
        } else {
            tapKey(rt::Key::Space);
        }
    }
    int shotsFired() {
        int count = 0;
        // The comparison adds 0 or 1 per object. Effects already on their way out are skipped, so
        // this counts the shots still present, not those fired since the level began.
        for (const auto& o : scene().objects()) count += o->name() == "HitEffect" && !o->destroying();
        return count;
    }
};

// The parameter picks the input: true for the on-screen button, false for the Space key.
class PlayerJump : public PlayerMovement, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerJump, OnePressJumpsOnceSecondDoubleJumpsThirdDoesNothing) {
    const bool onScreen = GetParam();
    load();
    settle();
    Quillmoor::PlayerController_Mobile& p = player();

    pressJump(onScreen);
    // The ground test has not run since the press, so the same frame cannot also double jump.
    EXPECT_FLOAT_EQ(body().velocity().y, p.jumpHeight);
    EXPECT_FALSE(p.doubleJumped);

    // The frames let the ground test notice that the character has left the ground. Until it does,
    // a press would not be the airborne press this step is about.
    frames(4);
    ASSERT_FALSE(p.isGrounded);
    pressJump(onScreen);
    EXPECT_FLOAT_EQ(body().velocity().y, p.DoublejumpHeight);
    EXPECT_TRUE(p.doubleJumped);

    frames(3);
    // Taken just before the third press: if the press has no effect, gravity alone makes the
    // velocity lower one frame later, while another jump would raise it.
    const float before = body().velocity().y;
    pressJump(onScreen);
    EXPECT_LT(body().velocity().y, before) << "a third press in the same airborne phase does nothing";
    EXPECT_TRUE(p.doubleJumped);

    for (int i = 0; i < 120 && !p.isGrounded; ++i) frames(1);
    // The flag is checked one frame after the ground test turns true, not in the same frame.
    frames(1);
    EXPECT_FALSE(p.doubleJumped) << "landing gives the double jump back";
}

INSTANTIATE_TEST_SUITE_P(SpaceAndOnScreenButton, PlayerJump, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "OnScreenButton" : "Space"); });

TEST_F(PlayerMovement, JumpAfterWalkingOffALedgeIsTheDoubleJump) {
    // Starts the character close enough to the ledge that 60 frames at full axis carry it over the
    // edge.
    load([](rt::Scene& s) { s.findPath("Player")->setPosition({4.2f, 0.05f, 0.0f}); });
    settle();
    axis(1.0f);
    // Waits for the fall without pressing anything, so the press that follows comes in the air
    // with no ground jump before it. It must use DoublejumpHeight and mark the double jump as
    // spent, leaving no second one.
    for (int i = 0; i < 60 && !player().falling; ++i) frames(1);
    ASSERT_TRUE(player().falling);
    EXPECT_FALSE(player().isGrounded);
    tapKey(rt::Key::Space);
    EXPECT_FLOAT_EQ(body().velocity().y, player().DoublejumpHeight);
    EXPECT_TRUE(player().doubleJumped);
}

struct SkinCase {
    int skin;
    const char* stand; ///< trigger expected while idle, or nullptr for none
    const char* run;
};

// googletest finds this by argument-dependent lookup, and PrintToStringParamName turns its text
// into the test name. The text therefore has to stay free of spaces and punctuation, as in
// "Skin2".
void PrintTo(const SkinCase& c, std::ostream* out) { *out << "Skin" << c.skin; }

class PlayerSkin : public PlayerMovement, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(PlayerSkin, FiresOnlyTheTriggersOfTheSelectedSkin) {
    const SkinCase c = GetParam();
    rt::settings().setInt("skinsSelektor", c.skin);
    load();
    // With the controller off, fired triggers stay set and can be read back.
    rt::AnimationController& anim = *graphics().getComponent<rt::AnimationController>();
    // Has to come before settle(), whose frames are the ones that fire the stand trigger.
    anim.setEnabled(false);
    settle();
    const std::vector<std::string> all = {"Run", "Stand", "GoUp", "Run_2", "Stand_2", "GoUp_2", "Run_3", "Stand_3", "GoUp_3"};
    // Returns the set triggers in the order of the list and clears each one, so the next call
    // reports only what fired since. Asking for all nine names also catches another skin's trigger
    // firing beside the right one.
    auto fired = [&] {
        std::vector<std::string> out;
        for (const auto& name : all) {
            if (anim.getTrigger(name)) out.push_back(name);
            anim.resetTrigger(name);
        }
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(fired(), c.stand ? Names{c.stand} : Names{});
    axis(1.0f);
    frames(3);
    EXPECT_EQ(fired(), c.run ? Names{c.run} : Names{});
}

// The worn skin shows from the first frame, before the player has control, and when the
// character runs from the start without ever standing.
class PlayerSkinLook : public PlayerMovement, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerSkinLook, ShowsTheWornSkinFromTheFirstFrameAndWhenRunningFromTheStart) {
    const int skin = GetParam();
    // Skin 0 uses the bare state names and the others append their number: skin 2 runs in "Run_2".
    const std::string suffix = skin == 0 ? "" : "_" + std::to_string(skin);
    rt::settings().setInt("skinsSelektor", skin);
    // The vortex intro holds the character without control for its first second.
    load([](rt::Scene& s) { s.findPath("Player")->getComponent<Quillmoor::PlayerController_Mobile>()->vortexIntro = true; });
    frames(3);
    ASSERT_FALSE(player().controllerActive);
    // Whatever the state (standing, falling, landing), it belongs to the worn skin.
    auto wornSkin = [&](const std::string& state) {
        // For skin 0 an underscore would mean another skin's state. For the others the name must
        // end in the suffix and be longer than it, so "Run_2" passes for skin 2 while "Run" and a
        // bare "_2" do not.
        return suffix.empty() ? state.find('_') == std::string::npos
                              : state.size() > suffix.size() && state.ends_with(suffix);
    };
    rt::AnimationController& anim = *graphics().getComponent<rt::AnimationController>();
    EXPECT_TRUE(wornSkin(anim.currentState())) << "before control: " << anim.currentState();

    rt::settings().setInt("skinsSelektor", skin);
    // Set before load(), so the axis is already held when the character gains control; setting it
    // later would let a stand state come first.
    axis(1.0f);
    load();
    settle();
    frames(10);
    // Looked up again because the second load replaced the level; the earlier reference belongs to
    // the old one.
    rt::AnimationController& running = *graphics().getComponent<rt::AnimationController>();
    EXPECT_EQ(running.currentState(), "Run" + suffix) << "running from the start";
}

INSTANTIATE_TEST_SUITE_P(Skins, PlayerSkinLook, ::testing::Values(0, 2, 3),
                         [](const auto& info) { return "Skin" + std::to_string(info.param); });

// Skins 1 and 7 have no triggers of their own. Nothing may fire for them, so a fallback to the
// triggers of skin 0 would fail here.
INSTANTIATE_TEST_SUITE_P(Skins, PlayerSkin,
                         ::testing::Values(SkinCase{0, "Stand", "Run"}, SkinCase{2, "Stand_2", "Run_2"},
                                           SkinCase{3, "Stand_3", "Run_3"}, SkinCase{1, nullptr, nullptr},
                                           SkinCase{7, nullptr, nullptr}),
                         ::testing::PrintToStringParamName());

TEST_F(PlayerMovement, AxisAtExactlyTheThresholdNeitherTurnsNorWalks) {
    load();
    settle();
    struct Case {
        float startFacing;
        float axis;
        float facingAfter;
        bool walking;
    };
    // Each case starts facing against the axis, so a turn is visible. The threshold is exclusive:
    // at 0.1 the character keeps facing -1, at 0.11 it turns to 1 and walks.
    for (const Case c : {Case{-1, 0.1f, -1, false}, Case{1, -0.1f, 1, false}, Case{-1, 0.11f, 1, true},
                         Case{1, -0.11f, -1, true}}) {
        SCOPED_TRACE(c.axis);
        graphics().setLocalScale({c.startFacing, 1, 1});
        axis(c.axis);
        frames(2);
        EXPECT_EQ(graphics().localScale().x, c.facingAfter);
        EXPECT_EQ(player().walking, c.walking);
        // The threshold gates only turning and walking. Velocity follows the axis below it too:
        // 0.1 still moves the body at a tenth of moveSpeed.
        EXPECT_FLOAT_EQ(body().velocity().x, player().moveSpeed * c.axis);
        axis(0.0f);
        frames(2);
    }
}

TEST_F(PlayerMovement, LeavingASlopeNeedsTheAxisBeyondHalfOrAnArrowKey) {
    load();
    settle();
    struct Case {
        float axis;
        rt::Key key;
        bool leaves;
    };
    // At 0.5 in either direction the character stays held, at 0.51 it leaves. The last case keeps
    // the axis at 0, so only the arrow key can be what releases it.
    for (const Case c : {Case{0.5f, rt::Key::None, false}, Case{-0.5f, rt::Key::None, false},
                         Case{0.51f, rt::Key::None, true}, Case{-0.51f, rt::Key::None, true},
                         Case{0.0f, rt::Key::Left, true}}) {
        SCOPED_TRACE(c.axis);
        // Set by hand instead of by touching a slope, and cleared by hand after the checks, so
        // that a case that stays held does not keep the flag through the closing frames.
        player().inSlope = true;
        axis(c.axis);
        if (c.key != rt::Key::None) rt::InputFeed::setKey(c.key, true);
        frames(1);
        EXPECT_EQ(player().inSlope, !c.leaves);
        EXPECT_EQ(body().constraints().freezeX, !c.leaves) << "a slope holds the character in place";
        if (c.key != rt::Key::None) rt::InputFeed::setKey(c.key, false);
        axis(0.0f);
        player().inSlope = false;
        frames(2);
    }
}

TEST_F(PlayerMovement, BothArrowsHeldMoveAndFaceLeftButDoNotCountAsWalking) {
    load();
    settle();
    // Right goes down first, yet Left decides velocity and facing while both are held.
    rt::InputFeed::setKey(rt::Key::Right, true);
    rt::InputFeed::setKey(rt::Key::Left, true);
    frames(2);
    EXPECT_FLOAT_EQ(body().velocity().x, -player().moveSpeed);
    EXPECT_EQ(graphics().localScale().x, -1.0f);
    EXPECT_FALSE(player().walking);
    // Right is still held, so letting go of Left alone has to send the character the other way.
    rt::InputFeed::setKey(rt::Key::Left, false);
    frames(2);
    EXPECT_FLOAT_EQ(body().velocity().x, player().moveSpeed);
    EXPECT_EQ(graphics().localScale().x, 1.0f);
}

TEST_F(PlayerMovement, KnockbackOverridesVelocityAndFromAboveAlwaysThrowsRightAndDown) {
    load();
    settle();
    Quillmoor::PlayerController_Mobile& p = player();
    struct Case {
        bool fromRight;
        bool fromUp;
        rt::Vec2 direction;
    };
    // Without knockFromUp the side decides: a hit from the right throws left and up. With it, both
    // sides give the same {1, -1}.
    for (const Case c : {Case{true, false, {-1, 1}}, Case{false, false, {1, 1}}, Case{true, true, {1, -1}},
                         Case{false, true, {1, -1}}}) {
        SCOPED_TRACE(testing::Message() << "fromRight " << c.fromRight << " fromUp " << c.fromUp);
        // Ends the previous throw and starts the case at rest on the ground. It must come before
        // the fields are set, because placePlayer() zeroes knockbackCounter.
        placePlayer(0.0f);
        p.knockbackCounter = p.knockbackLength;
        p.knockFromRight = c.fromRight;
        p.knockFromUp = c.fromUp;
        axis(-1.0f); // input cannot move the body during a knockback
        frames(1);
        EXPECT_FLOAT_EQ(body().velocity().x, c.direction.x * p.knockback);
        EXPECT_FLOAT_EQ(body().velocity().y, c.direction.y * p.knockback);
        EXPECT_NEAR(p.knockbackCounter, p.knockbackLength - playertest::kFrame, 1e-5f);
        // Starts at 1 for the frame already run above. The count is then compared with the
        // knockback length in frames, give or take 1.5 for the rounding of repeated subtraction.
        int lasted = 1;
        for (; lasted < 100 && p.knockbackCounter > 0.0f; ++lasted) frames(1);
        EXPECT_NEAR(lasted, p.knockbackLength / playertest::kFrame, 1.5f);
        frames(1);
        EXPECT_FLOAT_EQ(body().velocity().x, -p.moveSpeed) << "control returns when the counter runs out";
        axis(0.0f);
    }
}

TEST_F(PlayerMovement, BasicShotsKeepTheFireRateWhicheverInputFires) {
    // Makes the basic shot spawn the hit effect, which shotsFired() recognises by its name.
    load([](rt::Scene& s) {
        s.findPath("Player")->getComponent<Quillmoor::PlayerController_Mobile>()->wp0FireBall =
            rt::Template("templates/player/hit_effect.json");
    });
    settle();
    tapKey(rt::Key::F);
    EXPECT_EQ(shotsFired(), 1);
    EXPECT_TRUE(player().weapon0Shooting);
    // Holds the on-screen button for two frames and then taps F again. Neither may add a shot,
    // because both inputs share one waiting time.
    rt::InputFeed::setButton("Fire1", true);
    frames(2);
    rt::InputFeed::setButton("Fire1", false);
    tapKey(rt::Key::F);
    EXPECT_EQ(shotsFired(), 1) << "within 1 / fireRate of the first shot";
    // 60 / fireRate is the waiting time in frames. The cast rounds down, which the frames already
    // run since the first shot make up for.
    frames(static_cast<int>(60.0f / player().fireRate));
    EXPECT_FALSE(player().weapon0Shooting) << "set for 0.1 s per shot";
    rt::InputFeed::setButton("Fire1", true);
    frames(2);
    rt::InputFeed::setButton("Fire1", false);
    EXPECT_EQ(shotsFired(), 2);
}

TEST_F(PlayerMovement, FireButtonPressInAFrameWithoutPhysicsStepStillFires) {
    load([](rt::Scene& s) {
        s.findPath("Player")->getComponent<Quillmoor::PlayerController_Mobile>()->wp0FireBall =
            rt::Template("templates/player/hit_effect.json");
    });
    settle();
    rt::Engine& engine = rt::Engine::instance();
    // Find a frame in which no physics step runs: a very short one right after a step.
    uint64_t steps = engine.physicsSteps();
    // The button is down only during this one-millisecond frame, so the press has to be remembered
    // until a physics step runs.
    rt::InputFeed::setButton("Fire1", true);
    engine.frame(0.001f);
    rt::InputFeed::setButton("Fire1", false);
    // Guards the premise: had a step run here, the shot could have fired directly and the test
    // would prove nothing about remembered presses.
    ASSERT_EQ(engine.physicsSteps(), steps) << "the frame was meant to run no physics step";
    EXPECT_EQ(shotsFired(), 0);
    frames(2);
    // Two frames have passed, but the one remembered press must give exactly one shot.
    EXPECT_EQ(shotsFired(), 1);
}

TEST_F(PlayerMovement, AnOwnedAndSelectedWeaponTurnsTheBasicShotOff) {
    load([](rt::Scene& s) {
        s.findPath("Player")->getComponent<Quillmoor::PlayerController_Mobile>()->wp0FireBall =
            rt::Template("templates/player/hit_effect.json");
    });
    settle();
    auto& weapon = *object("Player/PlayerGraphics/Weapons/Weapon1").getComponent<Quillmoor::Weapon1_Mobile>();
    // Only the character's gating is under test: the weapon itself must not fire or drop itself.
    weapon.setEnabled(false);
    weapon.gotWeapon1 = true;
    weapon.wp1Selected = true;
    frames(2);
    EXPECT_FALSE(player().canShot);
    EXPECT_FALSE(object("Player/PlayerGraphics/Weapons/Weapon_St").activeSelf());
    tapKey(rt::Key::F);
    rt::InputFeed::setButton("Fire1", true);
    frames(2);
    rt::InputFeed::setButton("Fire1", false);
    EXPECT_EQ(shotsFired(), 0);
    // Owning the weapon is not enough to block the basic shot: gotWeapon1 stays true here, and
    // deselecting alone brings the shot back.
    weapon.wp1Selected = false;
    frames(2);
    EXPECT_TRUE(player().canShot);
    EXPECT_TRUE(object("Player/PlayerGraphics/Weapons/Weapon_St").activeSelf());
}

} // namespace
