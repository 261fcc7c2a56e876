/*
 * Passes a settings control's value straight to the engine's listener volume; nothing here clamps
 * or stores it.
 */
#include "progress/AudioControl_Mobile.hpp"

#include "rt/audio/Audio.hpp"

namespace Quillmoor {

void AudioControl_Mobile::AdjustVolume(float newVolume) { rt::Audio::setListenerVolume(newVolume); }

void AudioControl_Mobile::reflect(rt::Reflect<AudioControl_Mobile>& r) {
    r.op("AdjustVolume", &AudioControl_Mobile::AdjustVolume);
}

} // namespace Quillmoor
