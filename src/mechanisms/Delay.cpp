#include "mechanisms/Delay.hpp"

#include "rt/core/GameObject.hpp"

void Delay::awake() { animator = gameObject().getComponent<rt::AnimationController>(); }

void Delay::start() {
    animator->speed = 0.0f;
    invoke("Play", Time);
}

void Delay::Play() { animator->speed = Anim_Speed; }

void Delay::reflect(rt::Reflect<Delay>& r) {
    r.field("animator", &Delay::animator).field("Time", &Delay::Time).field("Anim_Speed", &Delay::Anim_Speed).op("Play", &Delay::Play);
}
