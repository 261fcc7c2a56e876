#include "mechanisms/ConvMove.hpp"

#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor {

void ConvMove::awake() { player = gameObject().scene().findObjectOfType<PlayerController_Mobile>(); }

void ConvMove::update() {
    // On every frame, carried or not: a turning carrier never tilts the character.
    player->gameObject().setRotation(rt::fromEuler(rt::Vec3(0.0f)));
}

void ConvMove::onContactEnter(rt::GameObject& other) {
    if (other.compareTag("Player")) other.setParent(&gameObject());
}

void ConvMove::onContactExit(rt::GameObject& other) {
    if (other.compareTag("Player")) other.setParent(nullptr);
}

void ConvMove::DeletP() { player->gameObject().setParent(nullptr); }

void ConvMove::reflect(rt::Reflect<ConvMove>& r) { r.field("player", &ConvMove::player).op("DeletP", &ConvMove::DeletP); }

} // namespace Quillmoor
