#include "progress/VolumeMusic.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/GameObject.hpp"

using namespace Quillmoor;

void VolumeMusic::awake() { Music = gameObject().getComponent<rt::Slider>(); }

void VolumeMusic::start() {
    VolumeM = ProgressKeys::SVolumeM.read();
    if (VolumeM != 0.0f) Music->setValue(VolumeM);
}

void VolumeMusic::update() { VolumeM = Music->value(); }

void VolumeMusic::SawM() {
    // Bound to the slider's change event, this runs before the frame step copies the new value,
    // so read the slider here or the save would lag one change behind.
    VolumeM = Music->value();
    ProgressKeys::SVolumeM.write(VolumeM);
}

void VolumeMusic::reflect(rt::Reflect<VolumeMusic>& r) {
    r.field("Music", &VolumeMusic::Music).field("VolumeM", &VolumeMusic::VolumeM).op("SawM", &VolumeMusic::SawM);
}
