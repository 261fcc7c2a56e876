#include "traps/BoxScript_Mobile.hpp"

#include "level/PickupEffects.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"
#include "traps/Spawning.hpp"

namespace Quillmoor {

void BoxScript_Mobile::update() {
    if (boxStrength > 0) return;
    spawnAt(crateEffects, gameObject());
    if (!post) spawnAt(coinBox, gameObject());
    playAtMainCamera(crateSfx, crateSfxVolume);
    ScoreManager_Mobile::AddPoints(pointsOnBreak);
    gameObject().scene().destroy(&gameObject());
}

void BoxScript_Mobile::onZoneEnter(rt::Collider& other) {
    if (!other.gameObject().compareTag("Fireball")) return;
    playAtMainCamera(crateSfx, crateSfxVolume);
    ScoreManager_Mobile::AddPoints(pointsOnBreak);
    if (!post) spawnAt(coinBox, gameObject());
    spawnAt(crateEffects, gameObject());
    gameObject().scene().destroy(&gameObject());
}

void BoxScript_Mobile::giveForce(int force) {
    boxStrength -= force;
    if (More) spawnAt(coinBoxMore, gameObject());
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
