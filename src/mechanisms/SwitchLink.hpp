#pragma once
/// Wires a switch to another object without writing event lists by hand: on creation it binds
/// the operation named in pressed to the switch's OnEnter and the one named in released to its
/// OnExit, on whichever component of target has that operation. It sits on the switch or on a
/// child of it, one link per target. In Tiled, target is an object property.
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"

#include <string>

class SwitchLink : public rt::Component {
public:
    /// The object whose operations the switch calls.
    rt::Ref<rt::GameObject> target;
    /// Operation called when the switch is pressed ("Unlock1", "MoveTru").
    std::string pressed;
    /// Operation called when the switch is released ("Lock1", "MoveFals").
    std::string released;

    void awake() override;

    static void reflect(rt::Reflect<SwitchLink>& r);
};
