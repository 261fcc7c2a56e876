#pragma once
/// Sets its object's animation playback speed once, when it starts: lets copies of one animated
/// decoration run at different paces.
#include "rt/core/Reflect.hpp"

namespace rt {
class AnimationController;
}

class AnimSpeed : public rt::Component {
public:
    rt::Ref<rt::AnimationController> animator;
    float Anim_Speed = 0.0f;

    void awake() override;
    void start() override;

    static void reflect(rt::Reflect<AnimSpeed>& r);
};
