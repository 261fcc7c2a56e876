// Weapon pickups with their caps, the ammunition bars with their low-ammunition warning, and the
// weapon icons.
#include "WeaponLevelTest.hpp"
#include "weapons/HotDogWeapon_Mobile.hpp"
#include "weapons/WeaponAmmoBars.hpp"
#include "weapons/WeaponItems.hpp"
#include "weapons/WeaponScalers.hpp"

namespace weapontest {
namespace {

class WeaponPickupTest : public WeaponLevel {
protected:
    int ammoOf(int n) {
        switch (n) {
        case 1: return weapon1().weapon1AmmoAmount;
        case 2: return weapon2().weapon2AmmoAmount;
        case 3: return weapon3().weapon3AmmoAmount;
        default: return weapon4().weapon4AmmoAmount;
        }
    }
    /// Walks the character into a pickup of weapon n lying at x.
    void pickUp(int n, float x) {
        spawn("templates/weapons/weapon" + std::to_string(n) + "_pickup.json", {x, 0.75f, 0.0f});
        frames(1);
        object("Player").setPosition({x, 0.0f, 0.0f});
        frames(3);
    }
};

TEST_F(WeaponPickupTest, PickupsTopUpToTheirCaps) {
    struct Case {
        int weapon;
        int before;
        int after;
    };
    // Each weapon has its own gain and cap: 20 up to 60, 10 up to 40, 5 up to 20 and 10 up to 30.
    // So weapon 1 goes from 40 to exactly 60, while 41 + 20 = 61 is cut to 60. A count already
    // above the cap, such as 100, is brought down to it.
    const Case cases[] = {
        {1, 0, 20}, {1, 40, 60}, {1, 41, 60}, {1, 100, 60}, {2, 30, 40}, {2, 31, 40}, {2, 5, 15},
        {3, 15, 20}, {3, 16, 20}, {3, 2, 7}, {4, 20, 30}, {4, 21, 30}, {4, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon) + " at " + std::to_string(c.before));
        // The other three weapons get 9 rounds, so whichever one is selected before the pickup is
        // owned and has ammunition.
        const int stored[4] = {c.weapon == 1 ? c.before : 9, c.weapon == 2 ? c.before : 9, c.weapon == 3 ? c.before : 9,
                               c.weapon == 4 ? c.before : 9};
        load(stored[0], stored[1], stored[2], stored[3]);
        frames(2);
        // Another weapon is selected before the pickup.
        const int other = c.weapon == 1 ? 2 : 1;
        (other == 1 ? weapon1().wp1Selected : weapon2().wp2Selected) = true;
        frames(1);
        pickUp(c.weapon, 6.0f);
        EXPECT_EQ(ammoOf(c.weapon), c.after);
        // The pickup must also move the selection to its own weapon.
        EXPECT_EQ(selectedWeapon(), c.weapon);
    }
}

TEST_F(WeaponPickupTest, ADroppedWeaponComesBackWithItsBarAndPanel) {
    // Loading zero ammunition leaves the weapon not owned, which is the state a dropped weapon is
    // in.
    load(0, 0, 0, 0);
    frames(2);
    EXPECT_FALSE(weapon1().gotWeapon1);
    pickUp(1, 6.0f);
    EXPECT_TRUE(weapon1().gotWeapon1);
    EXPECT_TRUE(object("HUD/WeaponHud/Weapon1Bar").activeSelf());
    EXPECT_TRUE(object("HUD/WeaponHud/Weapon1Gui").activeSelf());
    EXPECT_TRUE(object("Player/Weapons/Weapon1/Weapon_01").activeSelf());
    // With a weapon in hand the character's own shot is switched off.
    EXPECT_FALSE(player().canShot);
}

TEST_F(WeaponPickupTest, APickupTakesTheHandFromTheWeaponItDeselects) {
    load(10, 10, 0, 0);
    frames(2);
    weapon2().wp2Selected = true;
    frames(1);
    // Weapon 2 must really be in hand first, or its absence at the end would prove nothing.
    ASSERT_TRUE(object("Player/Weapons/Weapon2/Weapon_02").activeSelf());
    pickUp(1, 6.0f);
    frames(1);
    EXPECT_TRUE(object("Player/Weapons/Weapon1/Weapon_01").activeSelf());
    EXPECT_FALSE(object("Player/Weapons/Weapon2/Weapon_02").activeSelf()) << "weapon 2 is owned but no longer in use";
}

TEST_F(WeaponPickupTest, APickupIsRemovedATenthOfASecondLater) {
    load(0, 0, 0, 0);
    frames(2);
    // A Ref is kept because the pickup is destroyed during the test; it then reads as empty.
    rt::Ref<rt::GameObject> pickup(&spawn("templates/weapons/weapon2_pickup.json", {6.0f, 0.75f, 0.0f}));
    frames(1);
    object("Player").setPosition({6.0f, 0.0f, 0.0f});
    // The clock is read right after the move, so the measured time includes the frames until the
    // contact is noticed; the tolerance of 0.05 s covers them.
    const float reached = rt::Time::time();
    EXPECT_TRUE(framesUntil([&] { return !pickup; }, 60));
    EXPECT_NEAR(rt::Time::time() - reached, 0.1f, 0.05f);
    // The pickup lies under the character for the whole delay, yet its 10 rounds are added once.
    EXPECT_EQ(weapon2().weapon2AmmoAmount, 10);
}

TEST_F(WeaponPickupTest, OnlyTheCharacterPicksUp) {
    load(0, 0, 0, 0);
    frames(2);
    spawn("templates/weapons/weapon1_pickup.json", {6.0f, 0.75f, 0.0f});
    // The enemy has a body and lies on the pickup without falling away, so contact alone is not
    // enough to collect it.
    spawn("templates/enemies/test_enemy.json", {6.0f, 0.2f, 0.0f}).getComponent<rt::Body>()->setGravityScale(0.0f);
    frames(5);
    EXPECT_EQ(weapon1().weapon1AmmoAmount, 0);
    EXPECT_EQ(countLive("Weapon1Pickup"), 1);
}

TEST_F(WeaponPickupTest, BarsWarnAtTheirLowMarks) {
    struct Case {
        int weapon;
        int warnAt;
    };
    for (const Case c : {Case{1, 10}, Case{2, 5}, Case{3, 3}, Case{4, 5}}) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon));
        // Tests both sides of the mark: for weapon 1, 11 rounds give no warning and 10 do, so the
        // mark itself counts as low.
        for (int ammo : {c.warnAt + 1, c.warnAt}) {
            load(ammo, ammo, ammo, ammo);
            // Exactly one weapon is selected, since the bar under test has to be visible for its
            // animation to be checked.
            weapon1().wp1Selected = c.weapon == 1;
            weapon2().wp2Selected = c.weapon == 2;
            weapon3().wp3Selected = c.weapon == 3;
            weapon4().wp4Selected = c.weapon == 4;
            frames(4);
            rt::GameObject& bar = object("HUD/WeaponHud/Weapon" + std::to_string(c.weapon) + "Bar");
            ASSERT_TRUE(bar.activeInHierarchy());
            const bool low = ammo <= c.warnAt;
            EXPECT_EQ(bar.getComponent<rt::AnimationController>()->getBool("OutAmmo"), low) << ammo;
        }
    }
}

TEST_F(WeaponPickupTest, BarSettlesAtTheShareOfItsFullCount) {
    load(30, 0, 0, 0);
    weapon1().wp1Selected = true;
    // The fill approaches its target over time, so the bar gets many frames to settle at 30 / 60 =
    // 0.5.
    frames(240);
    auto& bar = *object("HUD/WeaponHud/Weapon1Bar").getComponent<Quillmoor::Weapon1AmmoBar_Mobile>();
    ASSERT_EQ(bar.maxWeaponAmmo, 60);
    EXPECT_NEAR(bar.wp1VisualAmmo->fillAmount, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(bar.MapValues(30.0f, 0.0f, 60.0f, 0.0f, 1.0f), 0.5f);
    // Ranges need not start at 0: 5 is halfway from 0 to 10, and halfway from 2 to 4 is 3.
    EXPECT_FLOAT_EQ(bar.MapValues(5.0f, 0.0f, 10.0f, 2.0f, 4.0f), 3.0f);
}

TEST_F(WeaponPickupTest, ABarWithoutAFullCountShowsEmptyRatherThanNaN) {
    load(30, 0, 0, 0);
    weapon1().wp1Selected = true;
    auto& bar = *object("HUD/WeaponHud/Weapon1Bar").getComponent<Quillmoor::Weapon1AmmoBar_Mobile>();
    // A full count of 0 would make the share 30 / 0, so the bar has to handle it before dividing.
    // It is set before any frame runs, so no earlier fill is left over.
    bar.maxWeaponAmmo = 0;
    frames(30);
    EXPECT_FLOAT_EQ(bar.wp1VisualAmmo->fillAmount, 0.0f);
}

TEST_F(WeaponPickupTest, IconGrowsWhileItsWeaponIsSelected) {
    load(10, 10, 0, 0);
    weapon2().wp2Selected = true;
    frames(10);
    rt::GameObject& icon = object("HUD/WeaponHud/Weapon2Gui/Icon");
    EXPECT_FLOAT_EQ(icon.localScale().x, 1.0f);
    // From weapon 2, two presses of the switch button lead to weapon 1.
    tapButton("SWR");
    tapButton("SWR");
    EXPECT_EQ(selectedWeapon(), 1);
    // Weapon 2's panel is hidden now, so its icon keeps its last scale; weapon 1's has grown.
    frames(3);
    EXPECT_FLOAT_EQ(object("HUD/WeaponHud/Weapon1Gui/Icon").localScale().y, 1.0f);
}

TEST_F(WeaponPickupTest, HotDogIdleNeedsGroundAndWeaponOne) {
    load(10, 0, 0, 0);
    auto& hotDog = *scene().createObject("HotDog")->addComponent<Quillmoor::HotDogWeapon_Mobile>();
    frames(2);
    // Goes through all four combinations; the idle flag must be true in the last one alone, and
    // must be worked out anew each frame.
    for (bool grounded : {false, true}) {
        for (bool selected : {false, true}) {
            player().isGrounded = grounded;
            weapon1().wp1Selected = selected;
            frames(1);
            EXPECT_EQ(hotDog.hotDogIdle, grounded && selected);
        }
    }
}

} // namespace
} // namespace weapontest
