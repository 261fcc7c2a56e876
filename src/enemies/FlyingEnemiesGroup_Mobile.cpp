#include "enemies/FlyingEnemiesGroup_Mobile.hpp"

#include "enemies/EnemySenses.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Quillmoor {

void FlyingEnemiesGroup_Mobile::awake() {
    myAnim = gameObject().getComponent<rt::AnimationController>();
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
}

void FlyingEnemiesGroup_Mobile::update() {
    rt::GameObject& self = gameObject();
    const rt::Vec3 at = self.position();
    const rt::Vec3 target = player->gameObject().position();
    if (!BobmRes) {
        if (target.x < at.x) self.setLocalScale(enemies::kFaceLeft);
        if (target.x > at.x) self.setLocalScale(enemies::kFaceRight);
    }
    playerInRange = enemies::probe(at, playerRange, playerLayer);
    if (playerInRange) self.moveTowards(target, moveSpeed * rt::Time::deltaTime());
}

void FlyingEnemiesGroup_Mobile::reflect(rt::Reflect<FlyingEnemiesGroup_Mobile>& r) {
    using F = FlyingEnemiesGroup_Mobile;
    r.field("player", &F::player).field("moveSpeed", &F::moveSpeed).field("playerRange", &F::playerRange)
     .field("playerLayer", &F::playerLayer).field("playerInRange", &F::playerInRange).field("myAnim", &F::myAnim)
     .field("BobmRes", &F::BobmRes);
}

} // namespace Quillmoor
