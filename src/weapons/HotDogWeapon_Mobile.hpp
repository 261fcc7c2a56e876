#pragma once
/// Works out whether the character stands on the ground holding weapon 1 (hotDogIdle).
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class PlayerController_Mobile;
class Weapon1_Mobile;

class HotDogWeapon_Mobile : public rt::Component {
private:
    rt::Ref<Weapon1_Mobile> weapon;
    rt::Ref<PlayerController_Mobile> player;

public:
    /// Grounded with weapon 1 owned and selected, as of this frame step.
    bool hotDogIdle = false;

    void start() override;
    void update() override;

    static void reflect(rt::Reflect<HotDogWeapon_Mobile>& r);
};

} // namespace Quillmoor
