#include "mechanisms/Rotate.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Time.hpp"

void Rotate::start() {
    if (Delay) invoke("OfDelay", DelayTime);
}

void Rotate::update() {
    if (Delay) return;
    const float step = SpeedRotate * rt::Time::deltaTime();
    gameObject().rotate({0.0f, 0.0f, RotateRight ? -step : step});
}

void Rotate::OfDelay() { Delay = false; }

void Rotate::reflect(rt::Reflect<Rotate>& r) {
    r.field("SpeedRotate", &Rotate::SpeedRotate)
        .field("Delay", &Rotate::Delay)
        .field("DelayTime", &Rotate::DelayTime)
        .field("RotateRight", &Rotate::RotateRight)
        .op("OfDelay", &Rotate::OfDelay);
}
