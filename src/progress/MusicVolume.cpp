/*
 * Fetches the sound source in awake, so that start can set its volume, and then mirrors that
 * volume every frame.
 */
#include "progress/MusicVolume.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/GameObject.hpp"

using namespace Quillmoor;

void MusicVolume::awake() { Music = gameObject().getComponent<rt::SoundSource>(); }

void MusicVolume::start() {
    const float saved = ProgressKeys::SVolumeM.read();
    // The exact comparison works because 0.0 is the key's own default for "not set".
    if (saved != 0.0f) Music->volume = saved;
}

void MusicVolume::update() { VolumeM = Music->volume; }

void MusicVolume::reflect(rt::Reflect<MusicVolume>& r) {
    r.field("Music", &MusicVolume::Music).field("VolumeM", &MusicVolume::VolumeM);
}
