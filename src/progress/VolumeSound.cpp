#include "progress/VolumeSound.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/GameObject.hpp"

using namespace Quillmoor;

void VolumeSound::awake() { Sound = gameObject().getComponent<rt::Slider>(); }

void VolumeSound::start() {
    VolumeS = ProgressKeys::SVolumeS.read();
    if (VolumeS != 0.0f) Sound->setValue(VolumeS);
}

void VolumeSound::update() { VolumeS = Sound->value(); }

void VolumeSound::SawS() {
    // As for the music slider: the change event comes before the frame step's copy.
    VolumeS = Sound->value();
    ProgressKeys::SVolumeS.write(VolumeS);
}

void VolumeSound::reflect(rt::Reflect<VolumeSound>& r) {
    r.field("Sound", &VolumeSound::Sound).field("VolumeS", &VolumeSound::VolumeS).op("SawS", &VolumeSound::SawS);
}
