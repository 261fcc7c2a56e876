#pragma once
/// Switches an object on at start.
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"

class False : public rt::Component {
public:
    /// The object activated on start.
    rt::Ref<rt::GameObject> Tru;

    void start() override;

    static void reflect(rt::Reflect<False>& r);
};
