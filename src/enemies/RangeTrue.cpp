#include "enemies/RangeTrue.hpp"

#include "enemies/EnemySenses.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor {

void RangeTrue::awake() { player = gameObject().scene().findObjectOfType<PlayerController_Mobile>(); }

void RangeTrue::update() {
    playerInRange = enemies::probe(gameObject().position(), playerRange, playerLayer);
    // Raised in every step, not only on crossing, so the bound operations hold their state.
    if (playerInRange) {
        OnEnter.raise();
    } else {
        OnExit.raise();
    }
}

void RangeTrue::reflect(rt::Reflect<RangeTrue>& r) {
    using R = RangeTrue;
    r.field("player", &R::player).field("playerLayer", &R::playerLayer).field("playerInRange", &R::playerInRange)
     .field("playerRange", &R::playerRange).field("OnEnter", &R::OnEnter).field("OnExit", &R::OnExit);
}

} // namespace Quillmoor
