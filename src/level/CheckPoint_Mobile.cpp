/*
 * Turns a zone entry by the object named "Player" into a new respawn point by writing this object
 * into the level manager's currentCheckPoint, which the respawn routine reads. Going back through
 * an earlier checkpoint makes that one current again.
 */
#include "level/CheckPoint_Mobile.hpp"

#include "level/LevelManager_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

void CheckPoint_Mobile::awake() { levelManager = gameObject().scene().findObjectOfType<LevelManager_Mobile>(); }

void CheckPoint_Mobile::onZoneEnter(rt::Collider& other) {
    if (other.gameObject().name() != "Player") return;
    levelManager->currentCheckPoint = &gameObject();
    desactivatedCheck->setActive(false);
}

void CheckPoint_Mobile::reflect(rt::Reflect<CheckPoint_Mobile>& r) {
    r.field("levelManager", &CheckPoint_Mobile::levelManager)
        .field("desactivatedCheck", &CheckPoint_Mobile::desactivatedCheck);
}

} // namespace Quillmoor
