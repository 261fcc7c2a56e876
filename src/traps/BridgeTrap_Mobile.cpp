#include "traps/BridgeTrap_Mobile.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/physics/Physics.hpp"

namespace Corvane::Ledgeworks {

void BridgeTrap_Mobile::onContactEnter(rt::GameObject& other) {
    if (!other.compareTag("Player")) return;
    rt::require(gameObject().getComponent<rt::Body>(), "Body")->setConstraints({});
}

void BridgeTrap_Mobile::reflect(rt::Reflect<BridgeTrap_Mobile>&) {}

} // namespace Corvane::Ledgeworks
