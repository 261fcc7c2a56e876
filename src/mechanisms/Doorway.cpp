#include "mechanisms/Doorway.hpp"

#include "rt/core/Time.hpp"
#include "rt/render/SpriteRenderer.hpp"

bool Doorway::PrClose = false;

namespace {
// The door is a child of the Doorway and placed through a matrix inverse, so it may miss the
// open point by rounding; closer than this counts as there, and as at the open height.
constexpr float kArrived = 1e-4f;

const rt::Color kGreen(10.0f / 255.0f, 225.0f / 255.0f, 0.0f, 1.0f);
const rt::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

void tint(rt::GameObject& lamp, const rt::Color& color) {
    rt::require(lamp.getComponent<rt::SpriteRenderer>(), "SpriteRenderer")->color = color;
}
}

void Doorway::update() {
    if (PrClose) {
        FinallyOpen = false;
        Time_Close = true;
    }
    const rt::Vec3 open = currentPoint->position();
    if (One) {
        if (Open_1) slideTowards(open);
        else if (belowOpenHeight(open)) closeStep();
        indicator_2->setActive(false);
        // Below the open height this is a second closing step in the same frame.
        if (Time_Close && !Open_1) closeStep();
    } else {
        if (Open_1 && Open_2) slideTowards(open);
        else if (belowOpenHeight(open)) closeStep();
        indicator_2->setActive(true);
    }
    if (rt::length(Dor->position() - currentPoint->position()) < kArrived && !PrClose && !Time_Close) FinallyOpen = true;
}

void Doorway::Unlock1() {
    Open_1 = true;
    tint(*indicator_1, kGreen);
}

void Doorway::Unlock2() {
    Open_2 = true;
    tint(*indicator_2, kGreen);
}

void Doorway::Lock1() {
    Open_1 = false;
    if (!FinallyOpen) tint(*indicator_1, kRed);
}

void Doorway::Lock2() {
    Open_2 = false;
    if (!FinallyOpen) tint(*indicator_2, kRed);
}

bool Doorway::belowOpenHeight(const rt::Vec3& open) const { return Dor->position().y < open.y - kArrived; }

void Doorway::slideTowards(const rt::Vec3& target) {
    rt::GameObject& door = *Dor;
    door.setPosition(rt::moveTowards(door.position(), target, moveSpeed * rt::Time::deltaTime()));
}

void Doorway::closeStep() { slideTowards(gameObject().position()); }

void Doorway::reflect(rt::Reflect<Doorway>& r) {
    r.field("Open_1", &Doorway::Open_1)
        .field("Open_2", &Doorway::Open_2)
        .field("moveSpeed", &Doorway::moveSpeed)
        .field("Dor", &Doorway::Dor)
        .field("currentPoint", &Doorway::currentPoint)
        .field("indicator_1", &Doorway::indicator_1)
        .field("indicator_2", &Doorway::indicator_2)
        .field("One", &Doorway::One)
        .field("FinallyOpen", &Doorway::FinallyOpen)
        .field("Time_Close", &Doorway::Time_Close)
        .op("Unlock1", &Doorway::Unlock1)
        .op("Unlock2", &Doorway::Unlock2)
        .op("Lock1", &Doorway::Lock1)
        .op("Lock2", &Doorway::Lock2);
}
