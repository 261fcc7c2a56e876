#pragma once
/// The HUD's low-health indicator: passes its designer flag to its animation controller.
#include "rt/core/Reflect.hpp"
#include "rt/render/Animation.hpp"

namespace Corvane::Ledgeworks {

class EnergyAnim_Mobile : public rt::Component {
public:
    /// The indicator shows low health.
    bool healtDown = false;

private:
    rt::Ref<rt::AnimationController> anim;

public:
    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<EnergyAnim_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
