#pragma once
/// Weapon pickups: entering one with the character makes its weapon owned and selected, tops up
/// its ammunition (up to a cap), deselects the other weapons and removes the pickup 0.1 s later.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"

namespace Quillmoor {

class Weapon1_Mobile;
class Weapon2_Mobile;
class Weapon3_Mobile;
class Weapon4_Mobile;

/// Pickup of weapon 1.
class Weapon1Item_Mobile : public rt::Component {
public:
    rt::SoundClip reloadSfx;
    float reloadSfxVolume = 1.0f;

private:
    rt::Ref<Weapon1_Mobile> weapon;
    rt::Ref<Weapon2_Mobile> weapon2;
    rt::Ref<Weapon3_Mobile> weapon3;
    rt::Ref<Weapon4_Mobile> weapon4;

public:
    /// Class-wide: weapon 1's ammunition as of its last frame step.
    static int wp1Ammo;

    /// Waits 0.1 s, then removes the pickup.
    rt::Routine WaitToDestroy();

    void awake() override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<Weapon1Item_Mobile>& r);
};

/// Pickup of weapon 2.
class Weapon2Item_Mobile : public rt::Component {
public:
    rt::SoundClip reloadSfx;
    float reloadSfxVolume = 1.0f;

private:
    rt::Ref<Weapon1_Mobile> weapon1;
    rt::Ref<Weapon2_Mobile> weapon2;
    rt::Ref<Weapon3_Mobile> weapon3;
    rt::Ref<Weapon4_Mobile> weapon4;

public:
    /// Class-wide: weapon 2's ammunition as of its last frame step.
    static int wp2Ammo;

    /// Waits 0.1 s, then removes the pickup.
    rt::Routine WaitToDestroy();

    void awake() override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<Weapon2Item_Mobile>& r);
};

/// Pickup of weapon 3.
class Weapon3Item_Mobile : public rt::Component {
public:
    rt::SoundClip reloadSfx;
    float reloadSfxVolume = 1.0f;

private:
    rt::Ref<Weapon1_Mobile> weapon1;
    rt::Ref<Weapon2_Mobile> weapon2;
    rt::Ref<Weapon3_Mobile> weapon3;
    rt::Ref<Weapon4_Mobile> weapon4;

public:
    /// Class-wide: weapon 3's ammunition as of its last frame step.
    static int wp3Ammo;
    /// Cartridges one pickup adds while the count is at or below its limit.
    int Number_Cartridges = 0;

    /// Waits 0.1 s, then removes the pickup.
    rt::Routine WaitToDestroy();

    void awake() override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<Weapon3Item_Mobile>& r);
};

/// Pickup of weapon 4.
class Weapon4Item_Mobile : public rt::Component {
public:
    rt::SoundClip reloadSfx;
    float reloadSfxVolume = 1.0f;

private:
    rt::Ref<Weapon1_Mobile> weapon1;
    rt::Ref<Weapon2_Mobile> weapon2;
    rt::Ref<Weapon3_Mobile> weapon3;
    rt::Ref<Weapon4_Mobile> weapon4;

public:
    /// Class-wide: weapon 4's ammunition as of its last frame step.
    static int wp4Ammo;

    /// Waits 0.1 s, then removes the pickup.
    rt::Routine WaitToDestroy();

    void awake() override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<Weapon4Item_Mobile>& r);
};

} // namespace Quillmoor
