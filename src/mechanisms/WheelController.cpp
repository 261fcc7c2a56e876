#include "mechanisms/WheelController.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Time.hpp"

void WheelController::start() {
    rb = gameObject().getComponent<rt::Body>();
    target = rb->rotation();
}

void WheelController::update() {
    target = rt::wrapAngle(target + rt::Time::deltaTime() * Speed);
    rb->moveRotation(target);
}

void WheelController::reflect(rt::Reflect<WheelController>& r) {
    r.field("Speed", &WheelController::Speed).field("rb", &WheelController::rb).field("target", &WheelController::target);
}
