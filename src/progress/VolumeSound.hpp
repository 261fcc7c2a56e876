#pragma once
/// The settings panel's sound slider: shows the saved sound volume ("SVolumeS") and saves the
/// slider's value with SawS. A saved 0.0 counts as never saved and leaves the designer position.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Selectable.hpp"

class VolumeSound : public rt::Component {
public:
    /// The slider on the same object.
    rt::Ref<rt::Slider> Sound;
    /// The slider value as last read.
    float VolumeS = 1.0f;

    void awake() override;
    void start() override;
    void update() override;

    /// Saves the slider's value under "SVolumeS".
    void SawS();

    static void reflect(rt::Reflect<VolumeSound>& r);
};
