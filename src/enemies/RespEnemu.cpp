#include "enemies/RespEnemu.hpp"

#include "enemies/EnemySenses.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor {

void RespEnemu::Respaun() {
    rt::GameObject& self = gameObject();
    rt::instantiate(Objekt, self.position(), self.rotation());
    if (TwoEnemu) rt::instantiate(Objekt, Point2->position(), Point2->rotation());
}

void RespEnemu::awake() { player = gameObject().scene().findObjectOfType<PlayerController_Mobile>(); }

void RespEnemu::update() {
    rt::GameObject& self = gameObject();
    playerInRange = enemies::probe(self.position(), playerRange, playerLayer);
    if (!playerInRange) return;
    Respaun();
    self.scene().destroy(&self);
}

void RespEnemu::reflect(rt::Reflect<RespEnemu>& r) {
    using R = RespEnemu;
    r.field("Objekt", &R::Objekt).field("Point2", &R::Point2).field("TwoEnemu", &R::TwoEnemu)
     .field("player", &R::player).field("playerLayer", &R::playerLayer).field("playerInRange", &R::playerInRange)
     .field("playerRange", &R::playerRange).op("Respaun", &R::Respaun);
}

} // namespace Quillmoor
