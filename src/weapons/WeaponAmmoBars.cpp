/*
 * Turns each weapon's cartridge count into a smoothly moving fill and a low-ammunition flag for
 * the animation. The four bar classes run the same frame step through the shared helpers
 * easeFill() and judgeAmmo(), and differ in the weapon they read and in their warning count. Data
 * flows from the weapon's count into the static currentAmmo and, one step later, from there into
 * the image. awake() has to find the image and the weapon before the first update() dereferences
 * them.
 */
#include "weapons/WeaponAmmoBars.hpp"

#include "rt/core/Math.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"

namespace Quillmoor {
namespace {

// Scales the distance from inMin and shifts it to outMin: 15 on a range of 0 to 60 becomes 15 * 1
// / 60 = 0.25 on 0 to 1. Nothing is clamped, so 75 on the same range gives 1.25.
float mapValues(float x, float inMin, float inMax, float outMin, float outMax) {
    // A bar whose full count is 0 would divide by zero and poison the fill with NaN; it shows
    // empty instead.
    if (inMax == inMin) return outMin;
    return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

void easeFill(rt::Image& image, int currentAmmo, int maxWeaponAmmo, float barSpeed) {
    const float target = mapValues(static_cast<float>(currentAmmo), 0.0f, static_cast<float>(maxWeaponAmmo), 0.0f, 1.0f);
    // Each step covers a share of the remaining gap, so the bar slows down as it nears the target.
    // With a 0.02 s frame and a speed of 5 the share is 0.1, which moves a fill of 0.5 to 0.55
    // when the target is 1.
    image.fillAmount = rt::lerp(image.fillAmount, target, rt::Time::deltaTime() * barSpeed);
}

/// Steps 2 to 4 of a bar's frame step: remember the count, judge it, tell the animation.
void judgeAmmo(int weaponAmmo, int warnAt, int& currentAmmo, bool& outAmmo, rt::AnimationController& anim) {
    currentAmmo = weaponAmmo;
    // The limit itself counts as low: with a limit of 10, a count of 11 leaves the flag off and 10
    // sets it.
    outAmmo = currentAmmo <= warnAt;
    anim.setBool("OutAmmo", outAmmo);
}

} // namespace

// Being static, the count outlives a single bar object, so a bar created later in the same run
// first eases towards the value the previous one left.
int Weapon1AmmoBar_Mobile::currentAmmo = 0;

float Weapon1AmmoBar_Mobile::MapValues(float x, float inMin, float inMax, float outMin, float outMax) {
    return mapValues(x, inMin, inMax, outMin, outMax);
}

void Weapon1AmmoBar_Mobile::HandleAmmoBar() { easeFill(*wp1VisualAmmo, currentAmmo, maxWeaponAmmo, wp1BarSpeed); }

void Weapon1AmmoBar_Mobile::awake() {
    // Replaces whatever image was set before. The anim reference is not looked up here, yet
    // update() dereferences it, so it has to be set by other means.
    wp1VisualAmmo = gameObject().getComponent<rt::Image>();
    wp1 = gameObject().scene().findObjectOfType<Weapon1_Mobile>();
}

void Weapon1AmmoBar_Mobile::update() {
    // The fill runs before the new count is stored, so it trails by one step: when the weapon
    // drops from 20 to 19, this step still eases towards 20 while the warning already judges 19.
    HandleAmmoBar();
    judgeAmmo(wp1->weapon1AmmoAmount, 10, currentAmmo, outAmmo, *anim);
}

void Weapon1AmmoBar_Mobile::reflect(rt::Reflect<Weapon1AmmoBar_Mobile>& r) {
    using B = Weapon1AmmoBar_Mobile;
    r.field("maxWeaponAmmo", &B::maxWeaponAmmo).field("wp1BarSpeed", &B::wp1BarSpeed)
     .field("wp1VisualAmmo", &B::wp1VisualAmmo).field("wp1", &B::wp1).field("outAmmo", &B::outAmmo)
     .field("anim", &B::anim).op("HandleAmmoBar", &B::HandleAmmoBar);
}

int Weapon2AmmoBar_Mobile::currentAmmo = 0;

float Weapon2AmmoBar_Mobile::MapValues(float x, float inMin, float inMax, float outMin, float outMax) {
    return mapValues(x, inMin, inMax, outMin, outMax);
}

void Weapon2AmmoBar_Mobile::HandleAmmoBar() { easeFill(*wp2VisualAmmo, currentAmmo, maxWeaponAmmo, wp2BarSpeed); }

void Weapon2AmmoBar_Mobile::awake() {
    wp2VisualAmmo = gameObject().getComponent<rt::Image>();
    wp2 = gameObject().scene().findObjectOfType<Weapon2_Mobile>();
}

void Weapon2AmmoBar_Mobile::update() {
    HandleAmmoBar();
    judgeAmmo(wp2->weapon2AmmoAmount, 5, currentAmmo, outAmmo, *anim);
}

void Weapon2AmmoBar_Mobile::reflect(rt::Reflect<Weapon2AmmoBar_Mobile>& r) {
    using B = Weapon2AmmoBar_Mobile;
    r.field("maxWeaponAmmo", &B::maxWeaponAmmo).field("wp2BarSpeed", &B::wp2BarSpeed)
     .field("wp2VisualAmmo", &B::wp2VisualAmmo).field("wp2", &B::wp2).field("outAmmo", &B::outAmmo)
     .field("anim", &B::anim).op("HandleAmmoBar", &B::HandleAmmoBar);
}

int Weapon3AmmoBar_Mobile::currentAmmo = 0;

float Weapon3AmmoBar_Mobile::MapValues(float x, float inMin, float inMax, float outMin, float outMax) {
    return mapValues(x, inMin, inMax, outMin, outMax);
}

void Weapon3AmmoBar_Mobile::HandleAmmoBar() { easeFill(*wp3VisualAmmo, currentAmmo, maxWeaponAmmo, wp3BarSpeed); }

void Weapon3AmmoBar_Mobile::awake() {
    wp3VisualAmmo = gameObject().getComponent<rt::Image>();
    wp3 = gameObject().scene().findObjectOfType<Weapon3_Mobile>();
}

void Weapon3AmmoBar_Mobile::update() {
    HandleAmmoBar();
    // The warning follows the raw count, not the bar's length, so changing maxWeaponAmmo does not
    // move the point where it starts.
    judgeAmmo(wp3->weapon3AmmoAmount, 3, currentAmmo, outAmmo, *anim);
}

void Weapon3AmmoBar_Mobile::reflect(rt::Reflect<Weapon3AmmoBar_Mobile>& r) {
    using B = Weapon3AmmoBar_Mobile;
    r.field("maxWeaponAmmo", &B::maxWeaponAmmo).field("wp3BarSpeed", &B::wp3BarSpeed)
     .field("wp3VisualAmmo", &B::wp3VisualAmmo).field("wp3", &B::wp3).field("outAmmo", &B::outAmmo)
     .field("anim", &B::anim).op("HandleAmmoBar", &B::HandleAmmoBar);
}

int Weapon4AmmoBar_Mobile::currentAmmo = 0;

float Weapon4AmmoBar_Mobile::MapValues(float x, float inMin, float inMax, float outMin, float outMax) {
    return mapValues(x, inMin, inMax, outMin, outMax);
}

void Weapon4AmmoBar_Mobile::HandleAmmoBar() { easeFill(*wp4VisualAmmo, currentAmmo, maxWeaponAmmo, wp4BarSpeed); }

void Weapon4AmmoBar_Mobile::awake() {
    wp4VisualAmmo = gameObject().getComponent<rt::Image>();
    wp4 = gameObject().scene().findObjectOfType<Weapon4_Mobile>();
}

void Weapon4AmmoBar_Mobile::update() {
    HandleAmmoBar();
    judgeAmmo(wp4->weapon4AmmoAmount, 5, currentAmmo, outAmmo, *anim);
}

void Weapon4AmmoBar_Mobile::reflect(rt::Reflect<Weapon4AmmoBar_Mobile>& r) {
    using B = Weapon4AmmoBar_Mobile;
    r.field("maxWeaponAmmo", &B::maxWeaponAmmo).field("wp4BarSpeed", &B::wp4BarSpeed)
     .field("wp4VisualAmmo", &B::wp4VisualAmmo).field("wp4", &B::wp4).field("outAmmo", &B::outAmmo)
     .field("anim", &B::anim).op("HandleAmmoBar", &B::HandleAmmoBar);
}

} // namespace Quillmoor
