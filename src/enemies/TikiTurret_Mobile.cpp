#include "enemies/TikiTurret_Mobile.hpp"

#include "enemies/EnemySenses.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Quillmoor {

void TikiTurret_Mobile::awake() { player = gameObject().scene().findObjectOfType<PlayerController_Mobile>(); }

void TikiTurret_Mobile::update() {
    playerInRange = enemies::probe(gameObject().position(), playerRange, playerLayer);
    if (!playerInRange) return;
    if (Turret) enemies::aimRightAxisAt(*Turret, enemies::bodyCentre(player->gameObject()));

    const float now = rt::Time::time();
    if (now < timestamp) return;
    rt::instantiate(arrow, firePoint->position(), firePoint->rotation());
    timestamp = now + timeBetweenShots;
}

void TikiTurret_Mobile::reflect(rt::Reflect<TikiTurret_Mobile>& r) {
    using T = TikiTurret_Mobile;
    r.field("playerRange", &T::playerRange).field("playerLayer", &T::playerLayer)
     .field("playerInRange", &T::playerInRange).field("firePoint", &T::firePoint).field("shotDelay", &T::shotDelay)
     .field("timeBetweenShots", &T::timeBetweenShots).field("timestamp", &T::timestamp).field("arrow", &T::arrow)
     .field("B3", &T::B3).field("TurretStand", &T::TurretStand).field("Turret", &T::Turret)
     .field("player", &T::player);
}

} // namespace Quillmoor
