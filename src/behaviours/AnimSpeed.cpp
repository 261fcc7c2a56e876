#include "behaviours/AnimSpeed.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/render/Animation.hpp"

void AnimSpeed::awake() { animator = gameObject().getComponent<rt::AnimationController>(); }

void AnimSpeed::start() { animator->speed = Anim_Speed; }

void AnimSpeed::reflect(rt::Reflect<AnimSpeed>& r) {
    r.field("animator", &AnimSpeed::animator).field("Anim_Speed", &AnimSpeed::Anim_Speed);
}
