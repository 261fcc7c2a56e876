#pragma once
/// The settings panel's music slider: shows the saved music volume ("SVolumeM") and saves the
/// slider's value with SawM. A saved 0.0 counts as never saved and leaves the designer position.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Selectable.hpp"

class VolumeMusic : public rt::Component {
public:
    /// The slider on the same object.
    rt::Ref<rt::Slider> Music;
    /// The slider value as last read.
    float VolumeM = 0.2f;

    void awake() override;
    void start() override;
    void update() override;

    /// Saves the slider's value under "SVolumeM".
    void SawM();

    static void reflect(rt::Reflect<VolumeMusic>& r);
};
