#pragma once
/// The stomp zone at the character's feet: landing on an enemy from above damages it and bounces
/// the character up. Sits on a child of the character's object.
#include "rt/core/Reflect.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class HurtEnemy_Mobile : public rt::Component {
public:
    /// Damage of one stomp.
    int damageToGive = 5;
    /// Vertical speed the character gets after a stomp, world units per second.
    float bounceOnEnemy = 18.0f;

private:
    rt::Ref<PlayerController_Mobile> player;

public:
    void start() override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<HurtEnemy_Mobile>& r);
};

} // namespace Quillmoor
