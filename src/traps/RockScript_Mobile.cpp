#include "traps/RockScript_Mobile.hpp"

#include "level/PickupEffects.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"
#include "traps/Spawning.hpp"

namespace Quillmoor {

void RockScript_Mobile::update() {
    if (rockStrength > 0) return;
    spawnAt(rockEffects, gameObject());
    spawnAt(gemRock, gameObject());
    playAtMainCamera(rockSfx, rockSfxVolume);
    ScoreManager_Mobile::AddPoints(pointsOnRockBreak);
    gameObject().scene().destroy(&gameObject());
}

void RockScript_Mobile::onZoneEnter(rt::Collider& other) {
    if (!other.gameObject().compareTag("Fireball")) return;
    playAtMainCamera(rockSfx, rockSfxVolume);
    spawnAt(gemRock, gameObject());
    spawnAt(rockEffects, gameObject());
    gameObject().scene().destroy(&gameObject());
}

void RockScript_Mobile::giveForce(int force) { rockStrength -= force; }

void RockScript_Mobile::reflect(rt::Reflect<RockScript_Mobile>& r) {
    using R = RockScript_Mobile;
    r.field("gemRock", &R::gemRock)
     .field("rockStrength", &R::rockStrength)
     .field("rockEffects", &R::rockEffects)
     .field("pointsOnRockBreak", &R::pointsOnRockBreak)
     .field("rockSfx", &R::rockSfx)
     .field("rockSfxVolume", &R::rockSfxVolume)
     .op("giveForce", &R::giveForce);
}

} // namespace Quillmoor
