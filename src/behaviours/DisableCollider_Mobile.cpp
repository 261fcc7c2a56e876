#include "behaviours/DisableCollider_Mobile.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/physics/Physics.hpp"

namespace Corvane::Ledgeworks {

void DisableCollider_Mobile::onContactEnter(rt::GameObject& other) {
    if (!other.compareTag("Player")) return;
    // Contacts reach only enabled components, so this is always true here: the collider stops
    // being solid.
    rt::require(theObject->getComponent<rt::CircleCollider>(), "CircleCollider")->setTrigger(enabled());
}

void DisableCollider_Mobile::reflect(rt::Reflect<DisableCollider_Mobile>& r) {
    r.field("theObject", &DisableCollider_Mobile::theObject);
}

} // namespace Corvane::Ledgeworks
