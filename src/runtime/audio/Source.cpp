/*
 * Plays through Audio and keeps only voice handles: one for clip and a ring of eight for
 * one-shots. Disabling or destroying the source stops the sounds it still tracks, while update
 * compares volume with the value last applied and passes a change on. Audio ignores handles that
 * have gone stale, so finished sounds need no cleanup here.
 */
#include "rt/audio/Audio.hpp"

namespace rt {

void SoundSource::play() {
    Audio::stop(voice_);
    appliedVolume_ = volume;
    voice_ = Audio::play(clip, volume, loop, music);
}

void SoundSource::stop() {
    Audio::stop(voice_);
    voice_ = {};
    for (OneShot& shot : oneShots_) {
        Audio::stop(shot.voice);
        shot.voice = {};
    }
}

bool SoundSource::isPlaying() const { return Audio::isPlaying(voice_); }

void SoundSource::playOneShot(const SoundClip& oneShot, float volumeScale) {
    // The oldest tracked one-shot makes room; it plays on, only out of reach of stop.
    OneShot& shot = oneShots_[nextOneShot_];
    // After slot 7 comes slot 0, so the ninth one-shot takes the first one's place.
    nextOneShot_ = (nextOneShot_ + 1) % kTrackedOneShots;
    shot.scale = volumeScale;
    shot.voice = Audio::play(oneShot, volume * volumeScale, false);
}

void SoundSource::onEnable() {
    appliedVolume_ = volume;
    if (playOnAwake && !clip.empty()) play();
}

void SoundSource::onDisable() { stop(); }

void SoundSource::update() {
    if (volume == appliedVolume_) return;
    appliedVolume_ = volume;
    Audio::setVolume(voice_, volume);
    // A one-shot of scale 0.8 on a source turned to 0.5 is set to 0.4.
    for (const OneShot& shot : oneShots_) Audio::setVolume(shot.voice, volume * shot.scale);
}

SoundSource::~SoundSource() { stop(); }

void SoundSource::reflect(Reflect<SoundSource>& r) {
    r.field("clip", &SoundSource::clip)
        .field("volume", &SoundSource::volume)
        .field("loop", &SoundSource::loop)
        .field("playOnAwake", &SoundSource::playOnAwake)
        .field("music", &SoundSource::music)
        .op("play", &SoundSource::play)
        .op("stop", &SoundSource::stop);
}

void registerAudio(Registry& registry) { registry.add<SoundSource>("rt::SoundSource"); }

} // namespace rt
