#include "enemies/RotateGun.hpp"

#include "enemies/EnemySenses.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor {

void RotateGun::awake() { player = gameObject().scene().findObjectOfType<PlayerController_Mobile>(); }

void RotateGun::update() { enemies::aimRightAxisAt(gameObject(), player->gameObject().position()); }

void RotateGun::reflect(rt::Reflect<RotateGun>& r) { r.field("player", &RotateGun::player); }

} // namespace Quillmoor
