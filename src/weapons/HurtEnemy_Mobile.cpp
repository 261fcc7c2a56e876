/*
 * Turns a trigger contact into a stomp by filtering in steps: the player's motion flags, then the
 * target's tag or name, then its health component. A contact that passes them all deals damage and
 * bounces the parent object.
 */
#include "weapons/HurtEnemy_Mobile.hpp"

#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"

namespace Quillmoor {

void HurtEnemy_Mobile::start() {
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
}

void HurtEnemy_Mobile::onZoneEnter(rt::Collider& other) {
    rt::GameObject& target = other.gameObject();
    // Both flags are read at the moment of contact, and goUp blocks the stomp even while falling
    // is set.
    if (!player->falling || player->goUp) return;
    if (!target.compareTag("Enemy") && target.name() != "FlyingEnemies") return;
    // Something that looks like an enemy but has no health is not stomped: no damage, no bounce.
    auto* health = target.getComponent<EnemyHealthManager_Mobile>();
    if (!health) return;
    health->giveDamage(damageToGive);
    rt::GameObject* character = rt::require(gameObject().parent(), "stomp zone parent");
    rt::Body& body = *rt::require(character->getComponent<rt::Body>(), "parent Body");
    // Replaces the vertical speed instead of adding to it: with the default 18, falls at -5 and
    // -25 both end at +18.
    body.setVelocity({body.velocity().x, bounceOnEnemy});
}

void HurtEnemy_Mobile::reflect(rt::Reflect<HurtEnemy_Mobile>& r) {
    r.field("damageToGive", &HurtEnemy_Mobile::damageToGive)
     .field("bounceOnEnemy", &HurtEnemy_Mobile::bounceOnEnemy)
     .field("player", &HurtEnemy_Mobile::player);
}

} // namespace Quillmoor
