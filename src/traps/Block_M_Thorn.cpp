#include "traps/Block_M_Thorn.hpp"

#include "rt/core/GameObject.hpp"

namespace {
// Each half step of a poke: the upward one is shorter than the other three.
constexpr float kUpStep = 0.315f;
constexpr float kSideStep = 0.36f;
constexpr float kHalfStepWait = 0.1f;
constexpr float kQuarterTurn = -90.0f;
}

void Block_M_Thorn::start() {
    if (Delay) invoke("OnDelay", TemerDelay);
    else OnDelay();
}

void Block_M_Thorn::OnDelay() { startRoutine(thornCycle(), "thornCycle"); }

rt::Routine Block_M_Thorn::thornCycle() {
    // Up, right, down, left: each poke goes out in two half steps, stays out, comes back the
    // same way, turns the thorn a quarter clockwise and stays in.
    static constexpr float kPokes[4][2] = {{0.0f, kUpStep}, {kSideStep, 0.0f}, {0.0f, -kSideStep}, {-kSideStep, 0.0f}};
    co_await rt::waitSeconds(blinkTime);
    for (;;) {
        for (const auto& [dx, dy] : kPokes) {
            nudge(dx, dy);
            co_await rt::waitSeconds(kHalfStepWait);
            nudge(dx, dy);
            co_await rt::waitSeconds(blinkTime);
            nudge(-dx, -dy);
            co_await rt::waitSeconds(kHalfStepWait);
            nudge(-dx, -dy);
            Thorn->rotate({0.0f, 0.0f, kQuarterTurn});
            co_await rt::waitSeconds(blinkTime);
        }
    }
}

void Block_M_Thorn::nudge(float dx, float dy) {
    const rt::Vec3 at = Thorn->localPosition();
    Thorn->setLocalPosition({at.x + dx, at.y + dy, 0.0f});
}

void Block_M_Thorn::reflect(rt::Reflect<Block_M_Thorn>& r) {
    r.field("Thorn", &Block_M_Thorn::Thorn)
     .field("blinkTime", &Block_M_Thorn::blinkTime)
     .field("TemerDelay", &Block_M_Thorn::TemerDelay)
     .field("Delay", &Block_M_Thorn::Delay)
     .op("OnDelay", &Block_M_Thorn::OnDelay);
}
