#include "mechanisms/PlatformRotate.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Time.hpp"

#include <cmath>

namespace {
// The turn about z read from where the object's x axis points: Euler angles of a half turn can
// come back as (180, 180, 0), which would read as no turn at all.
float zAngle(const rt::GameObject& object) {
    const rt::Vec3 x = object.localRotation() * rt::Vec3(1.0f, 0.0f, 0.0f);
    float degrees = std::atan2(x.y, x.x) * rt::kRadToDeg;
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees >= 360.0f ? 0.0f : degrees;
}
}

void PlatformRotate::update() {
    if (Play) {
        gameObject().rotate({0.0f, 0.0f, SpeedRotate * rt::Time::deltaTime()});
        angle = zAngle(gameObject());
    }
    if (angle >= 178.0f && S2 && Play) {
        S2 = false;
        stopAt(180.0f);
    } else if (angle >= 358.0f && !S2 && Play) {
        S2 = true;
        stopAt(0.0f);
    }
}

void PlatformRotate::PlayOn() { Play = true; }

void PlatformRotate::stopAt(float degrees) {
    Play = false;
    gameObject().setLocalEulerAngles({0.0f, 0.0f, degrees});
    invoke("PlayOn", Delay);
    angle = degrees;
}

void PlatformRotate::reflect(rt::Reflect<PlatformRotate>& r) {
    r.field("SpeedRotate", &PlatformRotate::SpeedRotate)
        .field("Delay", &PlatformRotate::Delay)
        .field("Play", &PlatformRotate::Play)
        .field("S2", &PlatformRotate::S2)
        .field("angle", &PlatformRotate::angle)
        .op("PlayOn", &PlatformRotate::PlayOn);
}
