#pragma once
/// Holds the own animation still for a time after start, then plays it at a set speed.
#include "rt/core/Reflect.hpp"
#include "rt/render/Animation.hpp"

class Delay : public rt::Component {
public:
    /// The own animation controller, fetched on creation.
    rt::Ref<rt::AnimationController> animator;
    /// Seconds before the animation starts.
    float Time = 0.0f;
    /// The animation speed set when it starts.
    float Anim_Speed = 0.0f;

    void awake() override;
    void start() override;

    void Play();

    static void reflect(rt::Reflect<Delay>& r);
};
