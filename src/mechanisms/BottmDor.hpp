#pragma once
/// A trapdoor: on PlayTrue its platform's body turns dynamic and the platform falls.
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"

class BottmDor : public rt::Component {
public:
    /// The trapdoor platform, with a body.
    rt::Ref<rt::GameObject> DorPlatform;

    void PlayTrue();

    static void reflect(rt::Reflect<BottmDor>& r);
};
