/*
 * Drives the HUD icons of the four weapons by easing each icon's local scale towards a target.
 * Each component looks up its weapon in start, and update then reads that weapon's owned and
 * selected flags in every step. The easing itself lives in one shared helper; the components
 * differ only in which weapon and which flags they pass to it. The target is kept between steps,
 * so start has to run before the first update and a change of selection reaches the icon one step
 * later.
 */
#include "weapons/WeaponScalers.hpp"

#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Math.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"

namespace Quillmoor {
namespace {

/// Moves the icon towards the target of the previous step, then picks the next target. The
/// factor grows with the time since start, so after 1/scaleSpeed seconds the icon jumps.
void approach(rt::GameObject& icon, rt::Vec3& targetScale, float scaleSpeed, bool shown, float maxScale,
              float minScale) {
    // With scaleSpeed 30, a step at 0.01 s has factor 0.3, so an icon at scale 1 with target 0
    // goes to 0.7. From about 0.033 s on the factor has reached 1.
    icon.setLocalScale(rt::lerp(icon.localScale(), targetScale, rt::Time::time() * scaleSpeed));
    // Set after the move, so a flag that changes in this step first affects the scale in the next
    // one.
    targetScale = rt::Vec3(shown ? maxScale : minScale);
}

} // namespace

void Weapon1Scaler_Mobile::start() {
    rt::Scene& scene = gameObject().scene();
    weapon1 = scene.findObjectOfType<Weapon1_Mobile>();
    player = scene.findObjectOfType<PlayerController_Mobile>();
}

void Weapon1Scaler_Mobile::update() {
    // Both flags must hold: a weapon that is owned but not selected shrinks to minScale.
    approach(gameObject(), targetScale, scaleSpeed, weapon1->gotWeapon1 && weapon1->wp1Selected, maxScale, minScale);
}

void Weapon1Scaler_Mobile::reflect(rt::Reflect<Weapon1Scaler_Mobile>& r) {
    using S = Weapon1Scaler_Mobile;
    // As a static member, reflect may take pointers to the private fields too, so the current
    // target is registered beside the tuning values.
    r.field("maxScale", &S::maxScale).field("minScale", &S::minScale).field("scaleSpeed", &S::scaleSpeed)
     .field("targetScale", &S::targetScale).field("weapon1", &S::weapon1).field("player", &S::player);
}

void Weapon2Scaler_Mobile::start() {
    rt::Scene& scene = gameObject().scene();
    weapon2 = scene.findObjectOfType<Weapon2_Mobile>();
    player = scene.findObjectOfType<PlayerController_Mobile>();
}

void Weapon2Scaler_Mobile::update() {
    approach(gameObject(), targetScale, scaleSpeed, weapon2->gotWeapon2 && weapon2->wp2Selected, maxScale, minScale);
}

void Weapon2Scaler_Mobile::reflect(rt::Reflect<Weapon2Scaler_Mobile>& r) {
    using S = Weapon2Scaler_Mobile;
    r.field("maxScale", &S::maxScale).field("minScale", &S::minScale).field("scaleSpeed", &S::scaleSpeed)
     .field("targetScale", &S::targetScale).field("weapon2", &S::weapon2).field("player", &S::player);
}

void Weapon3Scaler_Mobile::start() {
    rt::Scene& scene = gameObject().scene();
    weapon3 = scene.findObjectOfType<Weapon3_Mobile>();
    player = scene.findObjectOfType<PlayerController_Mobile>();
}

void Weapon3Scaler_Mobile::update() {
    // targetScale goes in by reference, because approach stores the next step's target in it.
    approach(gameObject(), targetScale, scaleSpeed, weapon3->gotWeapon3 && weapon3->wp3Selected, maxScale, minScale);
}

void Weapon3Scaler_Mobile::reflect(rt::Reflect<Weapon3Scaler_Mobile>& r) {
    using S = Weapon3Scaler_Mobile;
    r.field("maxScale", &S::maxScale).field("minScale", &S::minScale).field("scaleSpeed", &S::scaleSpeed)
     .field("targetScale", &S::targetScale).field("weapon3", &S::weapon3).field("player", &S::player);
}

void Weapon4Scaler_Mobile::start() {
    rt::Scene& scene = gameObject().scene();
    weapon4 = scene.findObjectOfType<Weapon4_Mobile>();
    player = scene.findObjectOfType<PlayerController_Mobile>();
}

void Weapon4Scaler_Mobile::update() {
    approach(gameObject(), targetScale, scaleSpeed, weapon4->gotWeapon4 && weapon4->wp4Selected, maxScale, minScale);
}

void Weapon4Scaler_Mobile::reflect(rt::Reflect<Weapon4Scaler_Mobile>& r) {
    using S = Weapon4Scaler_Mobile;
    r.field("maxScale", &S::maxScale).field("minScale", &S::minScale).field("scaleSpeed", &S::scaleSpeed)
     .field("targetScale", &S::targetScale).field("weapon4", &S::weapon4).field("player", &S::player);
}

} // namespace Quillmoor
