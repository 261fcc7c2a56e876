/*
 * Hands a weapon and its cartridges to the character on contact. Each pickup class looks up all
 * four weapons in awake(); onZoneEnter() then filters out other colliders, packs references to its
 * weapon's fields into a Grant, lets collect() apply it, and starts the routine that removes the
 * pickup. The classes differ in the weapon they target and in the numbers they pass. The static
 * counts are the link back from the weapons, whose frame steps publish their ammunition there.
 */
#include "weapons/WeaponItems.hpp"

#include "level/PickupEffects.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"

#include <array>

namespace Quillmoor {

int Weapon1Item_Mobile::wp1Ammo = 0;
int Weapon2Item_Mobile::wp2Ammo = 0;
int Weapon3Item_Mobile::wp3Ammo = 0;
// Written by Weapon4_Mobile's frame step through its WeaponTable, so it does not yet include a
// shot fired later in that same step.
int Weapon4Item_Mobile::wp4Ammo = 0;

namespace {

constexpr float kDestroyDelay = 0.1f;
constexpr const char* kRoutineName = "WaitToDestroy";

/// What one pickup does to its weapon.
struct Grant {
    // These references point into the weapon component itself, so collect() changes the weapon
    // directly. The struct is filled by position, and swapping the two flags or two of the numbers
    // would still compile.
    bool& got;
    bool& selected;
    int& ammo;
    /// The class-wide count the cap is tested on.
    int published;
    /// Above this the count becomes capTo; otherwise it grows by add.
    int limit;
    // This value is applied only above the limit and does not bound the adding branch. Weapons 1,
    // 2 and 4 choose numbers where limit plus add equals it, such as 40 + 20 = 60, so a count
    // exactly at the limit also ends at the cap.
    int capTo;
    int add;
    std::array<bool*, 3> otherSelections;
};

// Tells the character from anything else that enters the zone by the controller component, so
// other colliders neither collect nor remove the pickup.
bool isCharacter(const rt::Collider& other) {
    return other.gameObject().getComponent<PlayerController_Mobile>() != nullptr;
}

void collect(const Grant& grant, const rt::SoundClip& reloadSfx, float reloadSfxVolume) {
    // An emptied weapon has lost this flag in its frame step, so a pickup has to set it again and
    // not just add cartridges.
    grant.got = true;
    grant.selected = true;
    // A count above the limit, even one far above the cap, is set to the cap.
    grant.ammo = grant.published > grant.limit ? grant.capTo : grant.ammo + grant.add;
    playAtMainCamera(reloadSfx, reloadSfxVolume);
    // Clearing the others at once matters because a selected weapon deselects the rest in its own
    // frame step: an old weapon stepped first would otherwise undo the selection made here.
    for (bool* other : grant.otherSelections) *other = false;
}

// The routine keeps a reference to the pickup across the wait, so the object has to exist until
// the delay is over.
rt::Routine destroyLater(rt::GameObject& pickup) {
    co_await rt::waitSeconds(kDestroyDelay);
    pickup.scene().destroy(&pickup);
}

// Fills the caller's own references. Collecting dereferences all four, not just the granted
// weapon, because the selected flags of the other three are cleared too.
void findWeapons(rt::Scene& scene, rt::Ref<Weapon1_Mobile>& w1, rt::Ref<Weapon2_Mobile>& w2,
                 rt::Ref<Weapon3_Mobile>& w3, rt::Ref<Weapon4_Mobile>& w4) {
    w1 = scene.findObjectOfType<Weapon1_Mobile>();
    w2 = scene.findObjectOfType<Weapon2_Mobile>();
    w3 = scene.findObjectOfType<Weapon3_Mobile>();
    w4 = scene.findObjectOfType<Weapon4_Mobile>();
}

} // namespace

// Weapon 1: above 40 the count becomes 60, otherwise it grows by 20.
void Weapon1Item_Mobile::awake() { findWeapons(gameObject().scene(), weapon, weapon2, weapon3, weapon4); }

void Weapon1Item_Mobile::onZoneEnter(rt::Collider& other) {
    if (!isCharacter(other)) return;
    // The numbers are limit, cap and amount to add, in that order: a count of 35 becomes 55, while
    // 41 becomes 60.
    collect({weapon->gotWeapon1, weapon->wp1Selected, weapon->weapon1AmmoAmount, wp1Ammo, 40, 60, 20,
             {&weapon2->wp2Selected, &weapon3->wp3Selected, &weapon4->wp4Selected}},
            reloadSfx, reloadSfxVolume);
    startRoutine(WaitToDestroy(), kRoutineName);
}

rt::Routine Weapon1Item_Mobile::WaitToDestroy() { return destroyLater(gameObject()); }

void Weapon1Item_Mobile::reflect(rt::Reflect<Weapon1Item_Mobile>& r) {
    using I = Weapon1Item_Mobile;
    r.field("reloadSfx", &I::reloadSfx).field("reloadSfxVolume", &I::reloadSfxVolume).field("weapon", &I::weapon)
     .field("weapon2", &I::weapon2).field("weapon3", &I::weapon3).field("weapon4", &I::weapon4)
     .op("WaitToDestroy", &I::WaitToDestroy);
}

// Weapon 2: above 30 the count becomes 40, otherwise it grows by 10.
void Weapon2Item_Mobile::awake() { findWeapons(gameObject().scene(), weapon1, weapon2, weapon3, weapon4); }

void Weapon2Item_Mobile::onZoneEnter(rt::Collider& other) {
    if (!isCharacter(other)) return;
    collect({weapon2->gotWeapon2, weapon2->wp2Selected, weapon2->weapon2AmmoAmount, wp2Ammo, 30, 40, 10,
             {&weapon1->wp1Selected, &weapon3->wp3Selected, &weapon4->wp4Selected}},
            reloadSfx, reloadSfxVolume);
    startRoutine(WaitToDestroy(), kRoutineName);
}

rt::Routine Weapon2Item_Mobile::WaitToDestroy() { return destroyLater(gameObject()); }

void Weapon2Item_Mobile::reflect(rt::Reflect<Weapon2Item_Mobile>& r) {
    using I = Weapon2Item_Mobile;
    r.field("reloadSfx", &I::reloadSfx).field("reloadSfxVolume", &I::reloadSfxVolume).field("weapon1", &I::weapon1)
     .field("weapon2", &I::weapon2).field("weapon3", &I::weapon3).field("weapon4", &I::weapon4)
     .op("WaitToDestroy", &I::WaitToDestroy);
}

// Weapon 3: above 15 the count becomes 20, otherwise it grows by Number_Cartridges.
void Weapon3Item_Mobile::awake() { findWeapons(gameObject().scene(), weapon1, weapon2, weapon3, weapon4); }

void Weapon3Item_Mobile::onZoneEnter(rt::Collider& other) {
    if (!isCharacter(other)) return;
    // With Number_Cartridges at 5, a count of 12 becomes 17 and 16 becomes 20. At its default of 0
    // the pickup adds nothing up to a count of 15, and a weapon still at 0 is dropped again by its
    // next frame step.
    collect({weapon3->gotWeapon3, weapon3->wp3Selected, weapon3->weapon3AmmoAmount, wp3Ammo, 15, 20,
             Number_Cartridges, {&weapon1->wp1Selected, &weapon2->wp2Selected, &weapon4->wp4Selected}},
            reloadSfx, reloadSfxVolume);
    startRoutine(WaitToDestroy(), kRoutineName);
}

rt::Routine Weapon3Item_Mobile::WaitToDestroy() { return destroyLater(gameObject()); }

void Weapon3Item_Mobile::reflect(rt::Reflect<Weapon3Item_Mobile>& r) {
    using I = Weapon3Item_Mobile;
    r.field("reloadSfx", &I::reloadSfx).field("reloadSfxVolume", &I::reloadSfxVolume).field("weapon1", &I::weapon1)
     .field("weapon2", &I::weapon2).field("weapon3", &I::weapon3).field("weapon4", &I::weapon4)
     .field("Number_Cartridges", &I::Number_Cartridges)
     .op("WaitToDestroy", &I::WaitToDestroy);
}

// Weapon 4: above 20 the count becomes 30, otherwise it grows by 10.
void Weapon4Item_Mobile::awake() { findWeapons(gameObject().scene(), weapon1, weapon2, weapon3, weapon4); }

void Weapon4Item_Mobile::onZoneEnter(rt::Collider& other) {
    if (!isCharacter(other)) return;
    // Starting from an empty weapon, this gives 10 cartridges; 18 becomes 28, and 25 becomes 30.
    collect({weapon4->gotWeapon4, weapon4->wp4Selected, weapon4->weapon4AmmoAmount, wp4Ammo, 20, 30, 10,
             {&weapon1->wp1Selected, &weapon2->wp2Selected, &weapon3->wp3Selected}},
            reloadSfx, reloadSfxVolume);
    startRoutine(WaitToDestroy(), kRoutineName);
}

rt::Routine Weapon4Item_Mobile::WaitToDestroy() { return destroyLater(gameObject()); }

void Weapon4Item_Mobile::reflect(rt::Reflect<Weapon4Item_Mobile>& r) {
    using I = Weapon4Item_Mobile;
    r.field("reloadSfx", &I::reloadSfx).field("reloadSfxVolume", &I::reloadSfxVolume).field("weapon1", &I::weapon1)
     .field("weapon2", &I::weapon2).field("weapon3", &I::weapon3).field("weapon4", &I::weapon4)
     .op("WaitToDestroy", &I::WaitToDestroy);
}

} // namespace Quillmoor
