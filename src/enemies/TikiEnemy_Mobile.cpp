/*
 * One probe per step decides the rest of update: whether the watcher turns, how its view sprite is
 * tinted and which event is raised. The result stays in playerInRange, where FaceLeft and
 * FaceRight read it, so outside calls can't undo the turn towards the character.
 */
#include "enemies/TikiEnemy_Mobile.hpp"

#include "enemies/EnemySenses.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor {

// Goes by the latest probe; before the first update the flag still has its initial or loaded
// value.
void TikiEnemy_Mobile::FaceLeft() {
    if (!playerInRange) gameObject().setLocalScale(enemies::kFaceLeft);
}

void TikiEnemy_Mobile::FaceRight() {
    if (!playerInRange) gameObject().setLocalScale(enemies::kFaceRight);
}

void TikiEnemy_Mobile::awake() {
    anim = gameObject().getComponent<rt::AnimationController>();
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
}

void TikiEnemy_Mobile::start() { DronViev->color = enemies::viewTint(false); }

void TikiEnemy_Mobile::update() {
    rt::GameObject& self = gameObject();
    const rt::Vec3 at = self.position();
    playerInRange = enemies::probe(at, playerRange, playerLayer);

    if (playerInRange) {
        // The probe only tells that something on playerLayer is near; the side comes from the
        // player found in awake.
        const float playerX = player->gameObject().position().x;
        // With the watcher at x = 4, a character at 3 gives kFaceLeft and one at 5 kFaceRight; at
        // exactly 4 neither test holds and the last facing stays.
        if (playerX < at.x) self.setLocalScale(enemies::kFaceLeft);
        if (playerX > at.x) self.setLocalScale(enemies::kFaceRight);
        targetScale = rt::Vec3(maxScale);
    }
    DronViev->color = enemies::viewTint(playerInRange);

    // Raised in every step, not only when sight changes, so the bound operations keep running
    // for as long as the state lasts.
    if (playerInRange) {
        OnEnter.raise();
    } else {
        OnExit.raise();
    }
}

void TikiEnemy_Mobile::reflect(rt::Reflect<TikiEnemy_Mobile>& r) {
    using T = TikiEnemy_Mobile;
    r.field("maxScale", &T::maxScale).field("minScale", &T::minScale).field("scaleSpeed", &T::scaleSpeed)
     .field("targetScale", &T::targetScale).field("anim", &T::anim).field("facingRight", &T::facingRight)
     .field("playerRange", &T::playerRange).field("playerLayer", &T::playerLayer)
     .field("playerInRange", &T::playerInRange).field("player", &T::player).field("OnEnter", &T::OnEnter)
     .field("OnExit", &T::OnExit).field("Detekt", &T::Detekt).field("DronViev", &T::DronViev)
     .op("FaceLeft", &T::FaceLeft).op("FaceRight", &T::FaceRight);
}

} // namespace Quillmoor
