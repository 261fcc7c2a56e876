#include "mechanisms/ExtendableGround.hpp"

namespace Quillmoor {

bool ExtendableGround::Off = false;

void ExtendableGround::start() {
    Render = Extendable->getComponent<rt::SpriteRenderer>();
    if (Delay) invoke("GoCoroutine", DelayTime);
    else startRoutine(Play(), "Play");
}

void ExtendableGround::update() {
    if (!Off) return;
    stopRoutines("Play");
    show(0);
    Collider->setEnabled(false);
}

rt::Routine ExtendableGround::Play() {
    co_await rt::waitSeconds(TimeOn);
    show(1);
    Collider->setEnabled(true);
    co_await rt::waitSeconds(TimeAnim);
    show(2);
    co_await rt::waitSeconds(TimeOf);
    show(1);
    co_await rt::waitSeconds(TimeAnim);
    show(0);
    Collider->setEnabled(false);
    GoCoroutine();
}

void ExtendableGround::GoCoroutine() {
    if (!Off) startRoutine(Play(), "Play");
}

void ExtendableGround::OnCoroutine() {
    Off = false;
    if (Delay) invoke("GoCoroutine", DelayTime);
    else startRoutine(Play(), "Play");
}

void ExtendableGround::show(size_t look) {
    // A list too short for the look shows nothing rather than a stale look.
    Render->sprite = look < Sprites.size() ? Sprites[look] : rt::Sprite();
}

void ExtendableGround::reflect(rt::Reflect<ExtendableGround>& r) {
    r.field("Render", &ExtendableGround::Render)
        .field("Extendable", &ExtendableGround::Extendable)
        .field("Sprites", &ExtendableGround::Sprites)
        .field("Collider", &ExtendableGround::Collider)
        .field("TimeOn", &ExtendableGround::TimeOn)
        .field("TimeOf", &ExtendableGround::TimeOf)
        .field("TimeAnim", &ExtendableGround::TimeAnim)
        .field("Delay", &ExtendableGround::Delay)
        .field("DelayTime", &ExtendableGround::DelayTime)
        .op("Play", &ExtendableGround::Play)
        .op("GoCoroutine", &ExtendableGround::GoCoroutine)
        .op("OnCoroutine", &ExtendableGround::OnCoroutine);
}

} // namespace Quillmoor
