#include "mechanisms/Platform_I.hpp"

#include "rt/core/GameObject.hpp"

void Platform_I::start() { show(NoFalse ? 1 : 0); }

void Platform_I::onEnable() { show(1); }

void Platform_I::onDisable() { show(0); }

void Platform_I::TurnOn() { setEnabled(true); }

void Platform_I::TurnOff() { setEnabled(false); }

void Platform_I::show(size_t look) {
    // A list too short for the look shows nothing rather than a stale look.
    render->sprite = look < sprite.size() ? sprite[look] : rt::Sprite();
}

void Platform_I::reflect(rt::Reflect<Platform_I>& r) {
    r.field("sprite", &Platform_I::sprite).field("render", &Platform_I::render).field("NoFalse", &Platform_I::NoFalse)
        .op("TurnOn", &Platform_I::TurnOn)
        .op("TurnOff", &Platform_I::TurnOff);
}
