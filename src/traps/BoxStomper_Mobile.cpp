#include "traps/BoxStomper_Mobile.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/physics/Physics.hpp"
#include "traps/BoxScript_Mobile.hpp"

namespace Quillmoor {

void BoxStomper_Mobile::onZoneEnter(rt::Collider& other) {
    rt::GameObject& box = other.gameObject();
    if (!box.compareTag("Boxes")) return;
    rt::require(box.getComponent<BoxScript_Mobile>(), "BoxScript_Mobile")->giveForce(forceToGive);
    rt::GameObject* parent = rt::require(gameObject().parent(), "parent");
    rt::Body& body = *rt::require(parent->getComponent<rt::Body>(), "Body");
    body.setVelocity({body.velocity().x, bounceOnBox});
}

void BoxStomper_Mobile::reflect(rt::Reflect<BoxStomper_Mobile>& r) {
    r.field("forceToGive", &BoxStomper_Mobile::forceToGive).field("bounceOnBox", &BoxStomper_Mobile::bounceOnBox);
}

} // namespace Quillmoor
