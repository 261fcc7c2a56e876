#pragma once
/// A zone that raises a designer event when the character enters it.
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/Reflect.hpp"

class logDanger : public rt::Component {
public:
    /// Raised when an object tagged "Player" enters the zone.
    rt::DesignerEvent OnEnter;

    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<logDanger>& r);
};
