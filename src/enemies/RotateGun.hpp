#pragma once
/// Turns its object in every frame so that its right-hand axis points at the character.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class RotateGun : public rt::Component {
private:
    rt::Ref<PlayerController_Mobile> player;

public:
    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<RotateGun>& r);
};

} // namespace Quillmoor
