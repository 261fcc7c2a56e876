#include "traps/logDanger.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/physics/Physics.hpp"

void logDanger::onZoneEnter(rt::Collider& other) {
    if (other.gameObject().compareTag("Player")) OnEnter.raise();
}

void logDanger::reflect(rt::Reflect<logDanger>& r) { r.field("OnEnter", &logDanger::OnEnter); }
