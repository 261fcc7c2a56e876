#include "traps/BoxScript_Mobile.hpp"

#include "level/PickupEffects.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

void BoxScript_Mobile::update() {
    if (boxStrength > 0) return;
    spawnHere(crateEffects);
    if (!post) spawnHere(coinBox);
    playAtMainCamera(crateSfx, crateSfxVolume);
    ScoreManager_Mobile::AddPoints(pointsOnBreak);
    gameObject().scene().destroy(&gameObject());
}

void BoxScript_Mobile::onZoneEnter(rt::Collider& other) {
    if (!other.gameObject().compareTag("Fireball")) return;
    playAtMainCamera(crateSfx, crateSfxVolume);
    ScoreManager_Mobile::AddPoints(pointsOnBreak);
    if (!post) spawnHere(coinBox);
    spawnHere(crateEffects);
    gameObject().scene().destroy(&gameObject());
}

void BoxScript_Mobile::giveForce(int force) {
    boxStrength -= force;
    if (More) spawnHere(coinBoxMore);
}

void BoxScript_Mobile::spawnHere(const rt::Template& what) {
    rt::instantiate(what, gameObject().position(), gameObject().rotation());
}

void BoxScript_Mobile::reflect(rt::Reflect<BoxScript_Mobile>& r) {
    using B = BoxScript_Mobile;
    r.field("coinBox", &B::coinBox)
     .field("coinBoxMore", &B::coinBoxMore)
     .field("boxStrength", &B::boxStrength)
     .field("crateEffects", &B::crateEffects)
     .field("pointsOnBreak", &B::pointsOnBreak)
     .field("crateSfx", &B::crateSfx)
     .field("crateSfxVolume", &B::crateSfxVolume)
     .field("post", &B::post)
     .field("More", &B::More)
     .op("giveForce", &B::giveForce);
}

} // namespace Quillmoor
