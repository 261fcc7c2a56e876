// The four weapons: loading, dropping, "SWR" switching, the held and once-per-press triggers and
// the charged shot of weapon 3 under slow motion.
#include "WeaponLevelTest.hpp"
#include "weapons/WeaponItems.hpp"
#include "options/OptionKeys.hpp"
#include "rt/render/Particles.hpp"

namespace weapontest {
namespace {

using Quillmoor::Weapon3_Mobile;

/// Does what the pause menu does for the charged shot: 0.1 time scale while it charges.
class SlowMotionStandIn : public rt::Component {
public:
    // Has to be set before the first frame that steps this component, because update() reads
    // through it unconditionally.
    rt::Ref<Weapon3_Mobile> weapon;
    // Written again in every step, so the scale goes back to 1 only when this component next runs
    // after slowMo clears. That is why a test runs a few more frames before it expects 1.0.
    void update() override { rt::Time::setTimeScale(weapon->slowMo ? 0.1f : 1.0f); }
};

class WeaponTest : public WeaponLevel {
protected:
    // Reloads the scene and gives it two frames, so the stored counts have reached the weapons
    // before a test looks at them. It may be called repeatedly within one test, which then starts
    // from a fresh scene.
    void loadWith(int a1, int a2, int a3, int a4) {
        load(a1, a2, a3, a4);
        frames(2);
    }
    // Writes the four flags together, so one weapon at most is selected, and a number outside 1..4
    // selects none. This bypasses the SWR button; callers run a frame afterwards so that the
    // weapons can react.
    void select(int n) {
        weapon1().wp1Selected = n == 1;
        weapon2().wp2Selected = n == 2;
        weapon3().wp3Selected = n == 3;
        weapon4().wp4Selected = n == 4;
    }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
};

TEST_F(WeaponTest, AmmunitionLoadsOnStartAndAnEmptyWeaponIsDropped) {
    loadWith(12, 0, 3, 7);
    EXPECT_EQ(weapon1().weapon1AmmoAmount, 12);
    EXPECT_TRUE(weapon1().gotWeapon1);
    EXPECT_FALSE(weapon2().gotWeapon2);
    EXPECT_EQ(weapon3().weapon3AmmoAmount, 3);
    // Weapon 4's count is also expected in two class-level values, so a change to its loading has
    // to keep both in step.
    EXPECT_EQ(LevelControlScript::wp4Ammo, 7);
    EXPECT_EQ(Quillmoor::Weapon4Item_Mobile::wp4Ammo, 7);

    // With weapons 1, 3 and 4 owned the presses give 1, 3, 4, 0, 1, 3, so six of them step over
    // the place of weapon 2 twice.
    for (int press = 0; press < 6; ++press) {
        tapButton("SWR");
        EXPECT_FALSE(weapon2().wp2Selected) << "an empty weapon is never selected";
        EXPECT_FALSE(shown("HUD/WeaponHud/Weapon2Bar"));
        EXPECT_FALSE(shown("HUD/WeaponHud/Weapon2Gui"));
    }
}

TEST_F(WeaponTest, SwrCyclesOverTheOwnedWeaponsInSteppingOrder) {
    loadWith(10, 10, 0, 10);
    std::vector<int> seen;
    for (int press = 0; press < 5; ++press) {
        tapButton("SWR");
        seen.push_back(selectedWeapon());
    }
    // The cycle starts from no weapon. Weapon 3 has no ammunition and is skipped, and after weapon
    // 4 comes the empty hand (0) before the fifth press reaches weapon 1 again.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 0, 1}));
    EXPECT_TRUE(shown("Player/Weapons/Weapon1/Weapon_01"));
    EXPECT_TRUE(shown("HUD/WeaponHud/Weapon1Bar"));
    EXPECT_TRUE(shown("HUD/WeaponHud/Weapon1Gui"));
    // Weapon 4 was selected on the third press, so this proves that its bar was hidden again and
    // not merely never shown.
    EXPECT_FALSE(shown("HUD/WeaponHud/Weapon4Bar"));
    EXPECT_FALSE(player().canShot);
}

TEST_F(WeaponTest, TheHandShowsOnlyTheSelectedWeapon) {
    loadWith(10, 10, 0, 10);
    const char* visuals[] = {"Player/Weapons/Weapon1/Weapon_01", "Player/Weapons/Weapon2/Weapon_02",
                             "Player/Weapons/Weapon3/Weapon_03", "Player/Weapons/Weapon4/Weapon_04"};
    // Two presses more than a cycle: the visual of a weapon switched away from must go.
    for (int press = 0; press < 6; ++press) {
        tapButton("SWR");
        // tapButton() has already run the frame that changes the selection; the visuals get one
        // more step to follow it.
        frames(1);
        const int selected = selectedWeapon();
        SCOPED_TRACE("press " + std::to_string(press) + ", weapon " + std::to_string(selected) + " selected");
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(shown(visuals[n - 1]), n == selected) << visuals[n - 1];
    }
}

TEST_F(WeaponTest, NoSwitchingWithoutControl) {
    loadWith(10, 10, 0, 10);
    player().controllerActive = false;
    tapButton("SWR");
    EXPECT_EQ(selectedWeapon(), 0);
}

TEST_F(WeaponTest, HeldFireEmptiesWeaponOneAndDropsItTheStepAfterItsLastShot) {
    loadWith(5, 0, 0, 0);
    select(1);
    frames(1);
    button("Fire1", true);
    std::vector<float> shotTimes;
    int lastAmmo = weapon1().weapon1AmmoAmount;
    bool droppedWithLastShot = false;
    // A flash is gone long before the next shot, so each shot's frame shows exactly its own.
    std::vector<int> flashesAtShots;
    for (int frame = 0; frame < 180 && weapon1().gotWeapon1; ++frame) {
        frames(1);
        EXPECT_FALSE(player().canShot);
        if (weapon1().weapon1AmmoAmount != lastAmmo) {
            shotTimes.push_back(rt::Time::time());
            flashesAtShots.push_back(countLive("MuzzleFlashRight"));
            lastAmmo = weapon1().weapon1AmmoAmount;
            droppedWithLastShot = !weapon1().gotWeapon1;
        }
    }
    button("Fire1", false);
    ASSERT_EQ(shotTimes.size(), 5u);
    for (size_t i = 1; i < shotTimes.size(); ++i) EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], 0.3333f, kFrame);
    EXPECT_FALSE(droppedWithLastShot) << "the last shot is fired normally";
    EXPECT_EQ(weapon1().weapon1AmmoAmount, 0);
    EXPECT_FALSE(weapon1().gotWeapon1);
    EXPECT_FALSE(weapon1().wp1Selected);
    EXPECT_FALSE(shown("HUD/WeaponHud/Weapon1Bar"));
    frames(1);
    EXPECT_FALSE(shown("Player/Weapons/Weapon1/Weapon_01")) << "the visual goes in the following step";
    EXPECT_EQ(countLive("Weapon1ShotRight"), 5);
    EXPECT_EQ(flashesAtShots, std::vector<int>(5, 1));
}

TEST_F(WeaponTest, FacingPicksTheProjectile) {
    struct Case {
        int weapon;
        bool facingRight;
        const char* projectile;
        const char* flash;
    };
    // Weapon 3 is not in the table because it charges before it fires; ChargedShotTest covers both
    // of its directions.
    const Case cases[] = {
        {1, true, "Weapon1ShotRight", "MuzzleFlashRight"}, {1, false, "Weapon1ShotLeft", "MuzzleFlashLeft"},
        {2, false, "Weapon2ShotLeft", "MuzzleFlashLeft"},  {4, true, "Weapon4ShotRight", "MuzzleFlashRight"},
        {4, false, "Weapon4ShotLeft", "MuzzleFlashLeft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weapon) + (c.facingRight ? " right" : " left"));
        // A fresh scene for each case keeps earlier shots out of the counts: MuzzleFlashRight, for
        // one, is expected exactly once in two different cases.
        loadWith(10, 10, 10, 10);
        player().facingRight = c.facingRight;
        select(c.weapon);
        frames(1);
        tapButton("Fire1");
        frames(1);
        EXPECT_EQ(countLive(c.projectile), 1);
        EXPECT_EQ(countLive(c.flash), 1);
        auto shots = live(c.projectile);
        ASSERT_EQ(shots.size(), 1u);
        // The sign of the speed is the direction of flight: positive to the right, negative to the
        // left.
        EXPECT_EQ(shots[0]->getComponent<Quillmoor::FireballController_Mobile>()->speed > 0, c.facingRight);
    }
}

TEST_F(WeaponTest, ReducedFlashesDrawTheMuzzleFlashFainter) {
    float alpha[2] = {0.0f, 0.0f};
    for (const int choice : {Quillmoor::OptionKeys::kFlashesFull, Quillmoor::OptionKeys::kFlashesReduced}) {
        Quillmoor::OptionKeys::Flashes.write(choice);
        loadWith(10, 0, 0, 0);
        select(1);
        frames(1);
        tapButton("Fire1");
        auto flashes = live("MuzzleFlashRight");
        ASSERT_EQ(flashes.size(), 1u);
        const auto* particles = flashes[0]->getComponent<rt::ParticleEffect>();
        alpha[choice] = particles->startColor.a;
        EXPECT_EQ(particles->endColor.a, 0.0f) << "still fades out";
    }
    EXPECT_EQ(alpha[0], 1.0f);
    EXPECT_NEAR(alpha[1], 0.35f, 1e-6f);
}

TEST_F(WeaponTest, WeaponFourFiresOncePerPress) {
    loadWith(0, 0, 0, 10);
    select(4);
    frames(1);
    button("Fire1", true);
    frames(30);
    EXPECT_EQ(weapon4().weapon4AmmoAmount, 9) << "a held button fires once";
    EXPECT_TRUE(weapon4().triggerInUse);
    button("Fire1", false);
    // The weapon needs a step with the button up to clear triggerInUse; without it the next tap
    // would still count as the same press.
    frames(1);
    EXPECT_FALSE(weapon4().triggerInUse);
    tapButton("Fire1");
    EXPECT_EQ(weapon4().weapon4AmmoAmount, 8);
    EXPECT_EQ(countLive("Weapon4ShotRight"), 2);
}

TEST_F(WeaponTest, WeaponFourWaitsItsIntervalAfterTheFirstShot) {
    loadWith(0, 0, 0, 10);
    select(4);
    frames(1);
    tapButton("Fire1");
    const float firstShot = rt::Time::time();
    // This frame runs with the button up, so the press below is a new one and only the interval
    // can delay the shot.
    frames(1);
    // Pressed again at once: the interval holds the second shot back until 0.1 s have passed.
    button("Fire1", true);
    // The count is 9 after the first shot, so any other value ends the wait. If no shot comes
    // within 60 frames, the check for 8 below fails.
    framesUntil([&] { return weapon4().weapon4AmmoAmount != 9; }, 60);
    EXPECT_GE(rt::Time::time() - firstShot, 0.1f - 1e-4f);
    EXPECT_EQ(weapon4().weapon4AmmoAmount, 8);
}

// The key is already up for a frame when triggerInUse is checked, yet the flag is still expected
// to be set. After a Fire1 shot the same frame clears it.
TEST_F(WeaponTest, KeyFFiresWeaponFourOncePerKeyPress) {
    loadWith(0, 0, 0, 10);
    select(4);
    frames(1);
    rt::InputFeed::setKey(rt::Key::F, true);
    frames(20);
    rt::InputFeed::setKey(rt::Key::F, false);
    frames(1);
    EXPECT_EQ(weapon4().weapon4AmmoAmount, 9);
    EXPECT_TRUE(weapon4().triggerInUse) << "a shot by key also holds the trigger";
}

class ChargedShotTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        loadWith(0, 0, 3, 0);
        auto& standIn = *scene().createObject("PauseMenu")->addComponent<SlowMotionStandIn>();
        standIn.weapon = &weapon3();
        select(3);
        frames(2);
    }
};

TEST_F(ChargedShotTest, ChargesInSlowMotionThenFiresWithRecoil) {
    tapButton("Fire1");
    EXPECT_TRUE(weapon3().slowMo);
    EXPECT_FALSE(player().controllerActive);
    EXPECT_TRUE(object("Player/Weapons/Weapon3/Distortion").getComponent<rt::ParticleEffect>()->isPlaying());

    // Measured in unscaled time because the scaled clock itself runs at a tenth during the charge.
    const float pulled = rt::Time::unscaledTime();
    int slowFrames = 0;
    while (weapon3().slowMo && slowFrames < 120) {
        frames(1);
        ++slowFrames;
        // The frame that ends the charge has already spawned the projectile, so the two checks
        // below hold only while slowMo is set.
        if (!weapon3().slowMo) break;
        EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.1f);
        EXPECT_EQ(countLive("Weapon3ShotRight"), 0) << "nothing flies while charging";
    }
    // 0.05 s of scaled time at scale 0.1 takes 0.05 / 0.1 = 0.5 s of unscaled time.
    EXPECT_NEAR(rt::Time::unscaledTime() - pulled, 0.5f, 0.05f) << "0.05 s of scaled time at a tenth";
    EXPECT_TRUE(player().controllerActive);
    EXPECT_EQ(countLive("Weapon3ShotRight"), 1);
    EXPECT_EQ(weapon3().weapon3AmmoAmount, 2);
    EXPECT_FALSE(object("Player/Weapons/Weapon3/Distortion").getComponent<rt::ParticleEffect>()->isEmitting());

    // The recoil pushes the facing-right character to the left for one physics step.
    frames(3);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_LT(playerBody().velocity().x, -30.0f);
}

TEST_F(ChargedShotTest, HoldingFireGivesOneShot) {
    button("Fire1", true);
    // Long enough for several charges of about half a second each, so a held button that fired
    // again would show in the count.
    frames(120);
    EXPECT_EQ(weapon3().weapon3AmmoAmount, 2);
    button("Fire1", false);
    frames(1);
    tapButton("Fire1");
    frames(120);
    EXPECT_EQ(weapon3().weapon3AmmoAmount, 1);
}

TEST_F(ChargedShotTest, ASecondChargeEndsWithoutFiring) {
    tapButton("Fire1");
    frames(5);
    // Something hands control back mid-charge (a respawn, say) and F starts a second charge.
    player().controllerActive = true;
    rt::InputFeed::setKey(rt::Key::F, true);
    frames(1);
    rt::InputFeed::setKey(rt::Key::F, false);
    // Time enough for both charges to run out. Only one of them may spawn a projectile and use a
    // cartridge, so the count goes from 3 to 2, and control must be back at the end.
    frames(150);
    EXPECT_EQ(countLive("Weapon3ShotRight"), 1);
    EXPECT_EQ(weapon3().weapon3AmmoAmount, 2);
    EXPECT_FALSE(weapon3().slowMo);
    EXPECT_TRUE(player().controllerActive);
}

TEST_F(ChargedShotTest, ADeathDuringTheChargeEndsTheSlowMotionAndGivesControlBack) {
    tapButton("Fire1");
    frames(5);
    ASSERT_TRUE(weapon3().slowMo);
    // Dying hides the character until its respawn, which cuts the charge short.
    rt::GameObject& character = object("Player");
    character.setActive(false);
    frames(5);
    EXPECT_FALSE(weapon3().slowMo) << "slow motion would hold the whole level at a tenth";
    character.setActive(true);
    frames(150);
    EXPECT_FALSE(weapon3().slowMo);
    EXPECT_TRUE(player().controllerActive);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(object("Player/Weapons/Weapon3/Distortion").getComponent<rt::ParticleEffect>()->isEmitting());
    EXPECT_EQ(countLive("Weapon3ShotRight"), 0) << "a cut charge fires nothing";
}

TEST_F(ChargedShotTest, TheLastCartridgeFiresAndTheWeaponIsDroppedNextStep) {
    // Set directly after loading, so the weapon is owned and selected in the normal way but has a
    // single cartridge left.
    weapon3().weapon3AmmoAmount = 1;
    tapButton("Fire1");
    ASSERT_TRUE(framesUntil([&] { return !weapon3().slowMo; }, 120)) << "the slow motion ends";
    EXPECT_EQ(countLive("Weapon3ShotRight"), 1);
    EXPECT_TRUE(weapon3().gotWeapon3) << "dropped by the next frame step, not by the shot";
    frames(1);
    EXPECT_FALSE(weapon3().gotWeapon3);
    EXPECT_FALSE(weapon3().wp3Selected);
}

TEST_F(ChargedShotTest, FacingLeftGetsTheLeftProjectileAndAPushToTheRight) {
    player().facingRight = false;
    tapButton("Fire1");
    ASSERT_TRUE(framesUntil([&] { return !weapon3().slowMo; }, 120)) << "the slow motion ends";
    EXPECT_EQ(countLive("Weapon3ShotLeft"), 1);
    EXPECT_EQ(countLive("MuzzleFlashLeft"), 1);
    frames(3);
    // The mirror image of the push to the left in the facing-right test, with the same minimum
    // speed of 30.
    EXPECT_GT(playerBody().velocity().x, 30.0f);
}

} // namespace
} // namespace weapontest
