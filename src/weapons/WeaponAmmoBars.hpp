#pragma once
/// The HUD's ammunition bars: each eases its fill towards its weapon's ammunition over the
/// bar's full count and sets the animation parameter "OutAmmo" while the ammunition is low.
/// The weapon shows and hides its bar; a hidden bar is not stepped.
#include "rt/core/Reflect.hpp"
#include "rt/render/Animation.hpp"
#include "rt/ui/Graphic.hpp"

namespace Quillmoor {

class Weapon1_Mobile;
class Weapon2_Mobile;
class Weapon3_Mobile;
class Weapon4_Mobile;
void registerWeapons(rt::Registry& registry);

/// Ammunition bar of weapon 1; warns at 10 cartridges or fewer.
class Weapon1AmmoBar_Mobile : public rt::Component {
    friend void registerWeapons(rt::Registry& registry);
    /// Class-wide: the weapon's ammunition as of the last frame step.
    static int currentAmmo;

public:
    /// Ammunition that fills the bar.
    int maxWeaponAmmo = 0;
    /// How fast the fill follows, per second.
    float wp1BarSpeed = 0.0f;
    /// The bar image on the own object.
    rt::Ref<rt::Image> wp1VisualAmmo;

private:
    rt::Ref<Weapon1_Mobile> wp1;

public:
    /// The ammunition is low this step.
    bool outAmmo = false;
    rt::Ref<rt::AnimationController> anim;

    /// Maps x linearly from [inMin, inMax] to [outMin, outMax].
    float MapValues(float x, float inMin, float inMax, float outMin, float outMax);
    /// Eases the fill towards the ammunition seen in the previous step.
    void HandleAmmoBar();

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<Weapon1AmmoBar_Mobile>& r);
};

/// Ammunition bar of weapon 2; warns at 5 cartridges or fewer.
class Weapon2AmmoBar_Mobile : public rt::Component {
    friend void registerWeapons(rt::Registry& registry);
    /// Class-wide: the weapon's ammunition as of the last frame step.
    static int currentAmmo;

public:
    /// Ammunition that fills the bar.
    int maxWeaponAmmo = 0;
    /// How fast the fill follows, per second.
    float wp2BarSpeed = 0.0f;
    /// The bar image on the own object.
    rt::Ref<rt::Image> wp2VisualAmmo;

private:
    rt::Ref<Weapon2_Mobile> wp2;

public:
    /// The ammunition is low this step.
    bool outAmmo = false;
    rt::Ref<rt::AnimationController> anim;

    /// Maps x linearly from [inMin, inMax] to [outMin, outMax].
    float MapValues(float x, float inMin, float inMax, float outMin, float outMax);
    /// Eases the fill towards the ammunition seen in the previous step.
    void HandleAmmoBar();

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<Weapon2AmmoBar_Mobile>& r);
};

/// Ammunition bar of weapon 3; warns at 3 cartridges or fewer.
class Weapon3AmmoBar_Mobile : public rt::Component {
    friend void registerWeapons(rt::Registry& registry);
    /// Class-wide: the weapon's ammunition as of the last frame step.
    static int currentAmmo;

public:
    /// Ammunition that fills the bar.
    int maxWeaponAmmo = 0;
    /// How fast the fill follows, per second.
    float wp3BarSpeed = 0.0f;
    /// The bar image on the own object.
    rt::Ref<rt::Image> wp3VisualAmmo;

private:
    rt::Ref<Weapon3_Mobile> wp3;

public:
    /// The ammunition is low this step.
    bool outAmmo = false;
    rt::Ref<rt::AnimationController> anim;

    /// Maps x linearly from [inMin, inMax] to [outMin, outMax].
    float MapValues(float x, float inMin, float inMax, float outMin, float outMax);
    /// Eases the fill towards the ammunition seen in the previous step.
    void HandleAmmoBar();

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<Weapon3AmmoBar_Mobile>& r);
};

/// Ammunition bar of weapon 4; warns at 5 cartridges or fewer.
class Weapon4AmmoBar_Mobile : public rt::Component {
    friend void registerWeapons(rt::Registry& registry);
    /// Class-wide: the weapon's ammunition as of the last frame step.
    static int currentAmmo;

public:
    /// Ammunition that fills the bar.
    int maxWeaponAmmo = 0;
    /// How fast the fill follows, per second.
    float wp4BarSpeed = 0.0f;
    /// The bar image on the own object.
    rt::Ref<rt::Image> wp4VisualAmmo;

private:
    rt::Ref<Weapon4_Mobile> wp4;

public:
    /// The ammunition is low this step.
    bool outAmmo = false;
    rt::Ref<rt::AnimationController> anim;

    /// Maps x linearly from [inMin, inMax] to [outMin, outMax].
    float MapValues(float x, float inMin, float inMax, float outMin, float outMax);
    /// Eases the fill towards the ammunition seen in the previous step.
    void HandleAmmoBar();

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<Weapon4AmmoBar_Mobile>& r);
};

} // namespace Quillmoor
