#include "traps/Bounce_Mobile.hpp"

#include "level/PickupEffects.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"

namespace Quillmoor {

void Bounce_Mobile::awake() {
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
    myAnim = gameObject().getComponent<rt::AnimationController>();
}

void Bounce_Mobile::onContactEnter(rt::GameObject& other) {
    if (!other.compareTag("Player")) return;
    // The pad throws the character it found on creation, whatever touched it.
    rt::Body& body = *rt::require(player->gameObject().getComponent<rt::Body>(), "Body");
    body.setVelocity({body.velocity().x, jumpHeight});
    playAtMainCamera(bounceSfx, bounceSfxVolume);
    myAnim->setTrigger("Bounce");
}

void Bounce_Mobile::reflect(rt::Reflect<Bounce_Mobile>& r) {
    r.field("player", &Bounce_Mobile::player)
     .field("jumpHeight", &Bounce_Mobile::jumpHeight)
     .field("bounceSfx", &Bounce_Mobile::bounceSfx)
     .field("bounceSfxVolume", &Bounce_Mobile::bounceSfxVolume)
     .field("myAnim", &Bounce_Mobile::myAnim);
}

} // namespace Quillmoor
