#include "boss/ThornBullet.hpp"

#include "rt/core/Random.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

#include <string>

namespace Quillmoor {
namespace {
constexpr float kLifetime = 3.0f;
constexpr float kDrift = 1.5f;
constexpr float kRainEnds = 2.5f;
}

void ThornBullet::update() {
    if (Resp) return;
    rt::GameObject& thorn = gameObject();
    const rt::Vec3 at = thorn.position();
    thorn.setPosition({at.x, at.y + Speed * rt::Time::deltaTime(), 0.0f});
    // Asked for anew on every step; the first request, three seconds after the first step, wins.
    thorn.scene().destroy(&thorn, kLifetime);
}

void ThornBullet::Respaun() {
    const rt::Vec3 spawner = gameObject().position();
    for (const auto& point : RespBULL) {
        point->setPosition({point->position().x + rt::Random::range(-kDrift, kDrift), spawner.y, spawner.z});
    }
    for (const auto& point : RespBULL) rt::instantiate(Bull, point->position(), point->rotation());
    invoke("ObjFalse", kRainEnds);
}

void ThornBullet::ObjFalse() { OnExit.raise(); }

void ThornBullet::reflect(rt::Reflect<ThornBullet>& r) {
    r.field("Speed", &ThornBullet::Speed).field("Resp", &ThornBullet::Resp);
    for (size_t i = 0; i < 4; ++i) r.element("RespBULL_" + std::to_string(i + 1), &ThornBullet::RespBULL, i);
    r.field("Bull", &ThornBullet::Bull)
     .field("OnExit", &ThornBullet::OnExit)
     .op("Respaun", &ThornBullet::Respaun)
     .op("ObjFalse", &ThornBullet::ObjFalse);
}

} // namespace Quillmoor
