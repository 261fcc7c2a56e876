#pragma once
/// What the four weapons share. Each weapon class keeps its own numbered fields (gotWeapon1,
/// wp2Selected, weapon4AmmoAmount ...); the steps that are the same for all of them live here
/// once and work on views that point at those fields, with the per-weapon numbers in a table.
#include "progress/ProgressKeys.hpp"
#include "rt/audio/Audio.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Template.hpp"

#include <array>
#include <string_view>

namespace Quillmoor {

class PlayerController_Mobile;
class Shake_Mobile;

namespace weapons {

/// What tells one weapon from another apart from its field names.
struct WeaponTable {
    /// Settings key the ammunition is loaded from on start.
    const ProgressKeys::IntKey& ammoKey;
    /// Child of the weapon's object shown while the weapon is owned and selected.
    std::string_view visualName;
    /// Class-wide copies of the ammunition published every frame step: the level result's
    /// (saved on a win) and the pickup's (tested when topping up).
    int& levelAmmo;
    int& itemAmmo;
};

/// A weapon's ownership, selection and HUD fields.
struct Ownership {
    bool& got;
    bool& selected;
    int& ammo;
    rt::Ref<rt::GameObject>& ammoBar;
    rt::Ref<rt::GameObject>& gui;
};

/// What spawning, hearing and feeling a shot needs.
struct ShotKit {
    rt::GameObject& weaponObject;
    const rt::Template& muzzleFlashRight;
    const rt::Template& muzzleFlashLeft;
    const rt::Ref<rt::GameObject>& firePoint;
    const rt::SoundClip& shotSfx;
    float shotSfxVolume;
    bool shootShake;
    const rt::Ref<Shake_Mobile>& shake;
};

/// The selected flags of the other three weapons.
using OtherSelections = std::array<bool*, 3>;

/// On start: load the ammunition from the store and own the weapon (an empty one is dropped by
/// the first frame step).
void loadAmmunition(const WeaponTable& table, const Ownership& own);

/// Frame steps 1 to 5: publish the ammunition, keep the selection exclusive (and the basic shot
/// off), switch on "SWR", show the weapon's visual exactly while owned and selected, drop the weapon when it is empty.
void stepOwnership(rt::GameObject& weaponObject, const WeaponTable& table, const Ownership& own,
                   PlayerController_Mobile& player, const OtherSelections& others);

/// Frame step 7: the ammunition bar and HUD panel are shown exactly while owned and selected.
void showHud(const Ownership& own);

/// Trigger of weapons 1 and 2: "Fire1" or F held, the interval over, owned and selected.
bool heldTrigger(const PlayerController_Mobile& player, float timestamp, const Ownership& own);

/// Trigger of weapons 3 and 4: F pressed this frame, or "Fire1" held while the trigger is
/// released; a release of "Fire1" frees the trigger first.
bool pressTrigger(const PlayerController_Mobile& player, float timestamp, const Ownership& own, bool& triggerInUse);

/// Spawns a copy of a template at the fire point's position and rotation.
void spawnAtFirePoint(const rt::Template& original, const ShotKit& kit);

/// The muzzle flash for the facing.
void spawnMuzzleFlash(const ShotKit& kit, bool facingRight);

/// The shot sound on the weapon's own sound source and, when wanted, the camera shake.
void soundAndShake(const ShotKit& kit);

/// One shot of weapons 1 and 2, all of whose steps are the same.
struct RepeatingShot {
    const ShotKit& kit;
    const rt::Template& fireBall;      ///< spawned when facing right
    const rt::Template& fireBallRight; ///< spawned when facing left
    float shotDelay;
    float& shotDelayCounter;
    float timeBetweenShots;
    float& timestamp;
    int& ammo;

    void fire(bool facingRight) const;
};

} // namespace weapons
} // namespace Quillmoor
