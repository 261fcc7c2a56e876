#include "enemies/FlyingEnemyMove_Mobile.hpp"

#include "enemies/EnemySenses.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Quillmoor {

void FlyingEnemyMove_Mobile::awake() {
    myAnim = gameObject().getComponent<rt::AnimationController>();
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
    if (player) playerGraphics_ = player->gameObject().findChild("PlayerGraphics");
}

void FlyingEnemyMove_Mobile::update() {
    rt::GameObject& self = gameObject();
    const rt::Vec3 at = self.position();
    const rt::Vec3 target = player->gameObject().position();
    const float step = moveSpeed * rt::Time::deltaTime();
    playerInRange = enemies::probe(at, playerRange, playerLayer);

    if (!followOnLookAway && playerInRange) {
        self.moveTowards(target, step);
        return;
    }
    // The character's own object never mirrors; its art does, so that is where it looks.
    const float looking = playerGraphics_->localScale().x;
    facingAway = (target.x < at.x && looking < 0.0f) || (target.x > at.x && looking > 0.0f);
    if (playerInRange && facingAway) {
        self.moveTowards(target, step);
        myAnim->setTrigger("Attack");
    }
    if (target.x < at.x) self.setLocalScale(enemies::kFaceLeft);
    if (target.x > at.x) self.setLocalScale(enemies::kFaceRight);
}

void FlyingEnemyMove_Mobile::reflect(rt::Reflect<FlyingEnemyMove_Mobile>& r) {
    using F = FlyingEnemyMove_Mobile;
    r.field("player", &F::player).field("moveSpeed", &F::moveSpeed).field("playerRange", &F::playerRange)
     .field("playerLayer", &F::playerLayer).field("playerInRange", &F::playerInRange)
     .field("facingAway", &F::facingAway).field("followOnLookAway", &F::followOnLookAway).field("myAnim", &F::myAnim);
}

} // namespace Quillmoor
