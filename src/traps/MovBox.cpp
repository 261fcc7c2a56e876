#include "traps/MovBox.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/physics/Physics.hpp"

namespace {
rt::Body& bodyOf(rt::GameObject& object) { return *rt::require(object.getComponent<rt::Body>(), "Body"); }
}

void MovBox::onContactStay(rt::GameObject& other) {
    if (!other.compareTag("Ground")) return;
    rt::Body& body = bodyOf(gameObject());
    rt::BodyConstraints free = body.constraints();
    free.freezeX = false;
    free.freezeRotation = true;
    body.setConstraints(free);
}

void MovBox::onContactExit(rt::GameObject& other) {
    if (!other.compareTag("Ground")) return;
    bodyOf(gameObject()).setConstraints({.freezeX = true, .freezeY = false, .freezeRotation = true});
}

void MovBox::reflect(rt::Reflect<MovBox>&) {}
