#include "enemies/TikiDead_Mobile.hpp"

#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

namespace Corvane::Ledgeworks {
namespace {
constexpr float kJumpSpeed = 20.0f;
constexpr float kLifetime = 2.0f;
}

void TikiDead_Mobile::update() {
    if (!getup) return;
    rt::Body& body = *rt::require(gameObject().getComponent<rt::Body>(), "Body");
    body.setVelocity({body.velocity().x, kJumpSpeed});
    // The routine clears getup before its first wait, so one setting gives one jump.
    startRoutine(TikiDie(), "TikiDie");
}

rt::Routine TikiDead_Mobile::TikiDie() {
    getup = false;
    co_await rt::waitSeconds(kLifetime);
    gameObject().scene().destroy(&gameObject());
}

void TikiDead_Mobile::reflect(rt::Reflect<TikiDead_Mobile>& r) {
    r.field("getup", &TikiDead_Mobile::getup).op("TikiDie", &TikiDead_Mobile::TikiDie);
}

} // namespace Corvane::Ledgeworks
