#pragma once
/// Makes an object passable once the character touches it: the circle collider of theObject
/// turns into a trigger on the first solid contact with the player.
#include "rt/core/Reflect.hpp"

namespace Corvane::Ledgeworks {

class DisableCollider_Mobile : public rt::Component {
public:
    /// The object whose circle collider becomes passable.
    rt::Ref<rt::GameObject> theObject;

    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<DisableCollider_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
