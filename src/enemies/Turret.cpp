#include "enemies/Turret.hpp"

#include "enemies/EnemySenses.hpp"
#include "enemies/TurretBull.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Quillmoor {

void Turret::awake() { player = gameObject().scene().findObjectOfType<PlayerController_Mobile>(); }

void Turret::update() {
    const rt::Vec3 at = gameObject().position();
    const rt::Vec3 target = player->gameObject().position();
    playerInRange = enemies::probe(at, playerRange, playerLayer);
    if (!(target.y > at.y - TopRange && target.y < at.y + TopRange)) return;

    const bool due = rt::Time::time() >= timestamp;
    const bool onItsSide = Left ? target.x > at.x : target.x < at.x;
    if (onItsSide && playerInRange && due) shoot(Left);
}

void Turret::shoot(bool flyRight) {
    // The flag goes onto the template, so the copy carries it from its first step.
    rt::GameObject* original = rt::require(arrow.prototype(), "arrow template");
    rt::require(original->getComponent<TurretBull>(), "TurretBull on the arrow template")->Left = flyRight;
    rt::instantiate(arrow, firePoint->position(), firePoint->rotation());
    timestamp = rt::Time::time() + timeBetweenShots;
}

void Turret::reflect(rt::Reflect<Turret>& r) {
    using T = Turret;
    r.field("playerRange", &T::playerRange).field("playerLayer", &T::playerLayer)
     .field("playerInRange", &T::playerInRange).field("firePoint", &T::firePoint).field("shotDelay", &T::shotDelay)
     .field("timeBetweenShots", &T::timeBetweenShots).field("timestamp", &T::timestamp).field("arrow", &T::arrow)
     .field("player", &T::player).field("Left", &T::Left).field("TopRange", &T::TopRange).field("ok", &T::ok);
}

} // namespace Quillmoor
