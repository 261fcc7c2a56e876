/*
 * Runs a block that crumbles after a "BoxStomper" object enters its zone and can come back later.
 * The contact schedules Des(), which plays the animation and schedules Destrou(), which hides the
 * block. The class-wide Active flag, when 1, makes update() show the block again.
 */
#include "mechanisms/GDES.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/Camera.hpp"
#include "rt/render/SpriteRenderer.hpp"

int GDES::Active = 0;

void GDES::awake() {
    anim = gameObject().getComponent<rt::AnimationController>();
    Sprite = gameObject().getComponent<rt::SpriteRenderer>();
    Box = gameObject().getComponent<rt::BoxCollider>();
}

void GDES::update() {
    if (Active != 1) return;
    Sprite->setEnabled(true);
    Box->setEnabled(true);
}

void GDES::onZoneEnter(rt::Collider& other) {
    // The delays add up: with a Destrou_Time of 0.5, the block disappears about 0.6 after the
    // contact.
    if (other.gameObject().compareTag("BoxStomper")) invoke("Des", 0.1f);
}

void GDES::Des() {
    anim->play("Play");
    invoke("Destrou", Destrou_Time);
}

void GDES::Destrou() {
    anim->setTrigger("Deff");
    rt::GameObject& block = gameObject();
    rt::instantiate(deathEffect, block.position(), block.rotation());
    rt::Audio::playClipAtPoint(knockBackSfx, rt::Camera::main()->gameObject().position(), knockBackSfxVolume);
    // Only the sprite and collider are switched off; the object itself stays, so update() can
    // switch them on again.
    Sprite->setEnabled(false);
    Box->setEnabled(false);
    // Left at 1, the flag would make the next update() bring the block straight back.
    Active = 0;
}

void GDES::reflect(rt::Reflect<GDES>& r) {
    r.field("anim", &GDES::anim)
        .field("Sprite", &GDES::Sprite)
        .field("Box", &GDES::Box)
        .field("deathEffect", &GDES::deathEffect)
        .field("Destrou_Time", &GDES::Destrou_Time)
        .field("knockBackSfx", &GDES::knockBackSfx)
        .field("knockBackSfxVolume", &GDES::knockBackSfxVolume)
        .op("Des", &GDES::Des)
        .op("Destrou", &GDES::Destrou);
}
