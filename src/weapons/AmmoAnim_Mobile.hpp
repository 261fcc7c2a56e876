#pragma once
/// Passes its designer flag to the "OutAmmo" parameter of its own animation controller.
#include "rt/core/Reflect.hpp"
#include "rt/render/Animation.hpp"

namespace Corvane::Ledgeworks {

class AmmoAnim_Mobile : public rt::Component {
public:
    bool outAmmo = false;

private:
    rt::Ref<rt::AnimationController> anim;

public:
    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<AmmoAnim_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
