#include "weapons/WeaponCore.hpp"

#include "level/Shake_Mobile.hpp"
#include "options/Options.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/render/Particles.hpp"

namespace Quillmoor::weapons {
namespace {

constexpr float kShakePower = 0.4f;
constexpr float kShakeDuration = 0.1f;

void setActive(const rt::Ref<rt::GameObject>& object, bool active) { object->setActive(active); }

bool ownedAndSelected(const Ownership& own) { return own.got && own.selected; }

} // namespace

void loadAmmunition(const WeaponTable& table, const Ownership& own) {
    own.ammo = table.ammoKey.read();
    own.got = true;
}

void stepOwnership(rt::GameObject& weaponObject, const WeaponTable& table, const Ownership& own,
                   PlayerController_Mobile& player, const OtherSelections& others) {
    table.levelAmmo = own.ammo;
    table.itemAmmo = own.ammo;

    if (own.selected) {
        player.canShot = false;
        for (bool* other : others) *other = false;
    }

    // Each weapon looks at the others as they are when its own step runs, so one "SWR" press
    // deselects the current weapon and selects the next owned one stepped after it.
    if (player.controllerActive && own.got && rt::OnScreen::getButtonDown("SWR")) {
        const bool otherSelected = *others[0] || *others[1] || *others[2];
        if (!otherSelected) own.selected = !own.selected;
    }
    // The hand shows exactly the weapon the HUD and the trigger use: a weapon deselected by
    // "SWR", by another weapon's pickup or across a respawn must not stay drawn in the hand.
    rt::require(weaponObject.findChild(table.visualName), table.visualName.data())->setActive(ownedAndSelected(own));

    if (own.ammo <= 0) {
        own.got = false;
        own.selected = false;
        setActive(own.ammoBar, false);
    }
}

void showHud(const Ownership& own) {
    const bool shown = ownedAndSelected(own);
    setActive(own.ammoBar, shown);
    setActive(own.gui, shown);
}

bool heldTrigger(const PlayerController_Mobile& player, float timestamp, const Ownership& own) {
    const bool held = rt::OnScreen::getButton("Fire1") || rt::Input::getKey(rt::Key::F);
    return player.controllerActive && rt::Time::time() >= timestamp && ownedAndSelected(own) && held;
}

bool pressTrigger(const PlayerController_Mobile& player, float timestamp, const Ownership& own, bool& triggerInUse) {
    if (player.controllerActive && rt::OnScreen::getButtonUp("Fire1") && triggerInUse) triggerInUse = false;
    const bool ready = player.controllerActive && rt::Time::time() >= timestamp && ownedAndSelected(own);
    if (!ready) return false;
    if (rt::Input::getKeyDown(rt::Key::F)) return true;
    return !triggerInUse && rt::OnScreen::getButton("Fire1");
}

void spawnAtFirePoint(const rt::Template& original, const ShotKit& kit) {
    rt::instantiate(original, kit.firePoint->position(), kit.firePoint->rotation());
}

void spawnMuzzleFlash(const ShotKit& kit, bool facingRight) {
    const rt::Template& flash = facingRight ? kit.muzzleFlashRight : kit.muzzleFlashLeft;
    rt::GameObject* spawned = rt::instantiate(flash, kit.firePoint->position(), kit.firePoint->rotation());
    const float brightness = Options::flashScale();
    if (brightness >= 1.0f || !spawned) return;
    if (auto* particles = spawned->getComponent<rt::ParticleEffect>()) {
        particles->startColor.a *= brightness;
        particles->endColor.a *= brightness;
    }
}

void soundAndShake(const ShotKit& kit) {
    rt::require(kit.weaponObject.getComponent<rt::SoundSource>(), "SoundSource")
        ->playOneShot(kit.shotSfx, kit.shotSfxVolume);
    if (kit.shootShake) kit.shake->ShakeCamera(kShakePower, kShakeDuration);
}

void RepeatingShot::fire(bool facingRight) const {
    spawnAtFirePoint(facingRight ? fireBall : fireBallRight, kit);
    spawnMuzzleFlash(kit, facingRight);
    timestamp = rt::Time::time() + timeBetweenShots;
    shotDelayCounter = shotDelay;
    --ammo;
    soundAndShake(kit);
}

} // namespace Quillmoor::weapons
