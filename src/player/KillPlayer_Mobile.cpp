/*
 * Looks up the level manager at start and asks it for a respawn when an object tagged "Player"
 * enters the zone; other objects pass without effect.
 */
#include "player/KillPlayer_Mobile.hpp"

#include "level/LevelManager_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

void KillPlayer_Mobile::start() {
    levelManager = gameObject().scene().findObjectOfType<LevelManager_Mobile>();
}

void KillPlayer_Mobile::onZoneEnter(rt::Collider& other) {
    if (other.gameObject().compareTag("Player")) levelManager->RespawnPlayer();
}

void KillPlayer_Mobile::reflect(rt::Reflect<KillPlayer_Mobile>& r) {
    r.field("levelManager", &KillPlayer_Mobile::levelManager);
}

} // namespace Quillmoor
