#include "mechanisms/ActionButton.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/SpriteRenderer.hpp"

namespace {
bool holdsButton(const rt::GameObject& other) { return other.compareTag("ActionButton") || other.compareTag("Player"); }
}

void ActionButton::onContactStay(rt::GameObject& other) {
    if (!ButoonBottom || !holdsButton(other)) return;
    show(0);
    OnEnter.raise();
}

void ActionButton::onContactExit(rt::GameObject& other) {
    if (!ButoonBottom || !holdsButton(other)) return;
    show(1);
    OnExit.raise();
}

void ActionButton::onZoneEnter(rt::Collider& other) {
    if (ButoonBottom || !Active || !other.gameObject().compareTag("Fireball")) return;
    OnEnter.raise();
    show(0);
    if (OnDisable) invoke("Disable", Timer);
    Active = false;
}

void ActionButton::Disable() {
    OnExit.raise();
    show(1);
    Active = true;
}

void ActionButton::show(size_t look) {
    rt::SpriteRenderer& renderer = *rt::require(gameObject().getComponent<rt::SpriteRenderer>(), "SpriteRenderer");
    renderer.sprite = look < sprites.size() ? sprites[look] : rt::Sprite();
}

void ActionButton::reflect(rt::Reflect<ActionButton>& r) {
    r.field("sprites", &ActionButton::sprites)
        .field("ButoonBottom", &ActionButton::ButoonBottom)
        .field("OnDisable", &ActionButton::OnDisable)
        .field("Timer", &ActionButton::Timer)
        .field("OnEnter", &ActionButton::OnEnter)
        .field("OnExit", &ActionButton::OnExit)
        .field("Active", &ActionButton::Active)
        .op("Disable", &ActionButton::Disable);
}
