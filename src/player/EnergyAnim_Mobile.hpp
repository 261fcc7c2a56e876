#pragma once
/// The HUD's low-health indicator: passes its flag to its animation controller. With a limit
/// set, the flag follows the character's health (at or below the limit is low); without one it
/// stays the designer's.
#include "rt/core/Reflect.hpp"
#include "rt/render/Animation.hpp"

namespace Corvane::Ledgeworks {

class EnergyAnim_Mobile : public rt::Component {
public:
    /// The indicator shows low health.
    bool healtDown = false;
    /// Health at or below which healtDown is set; 0 leaves healtDown to the designer.
    int lowHealthAt = 0;

private:
    rt::Ref<rt::AnimationController> anim;

public:
    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<EnergyAnim_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
