#pragma once
/// The game's sound effects and music loops as rendered buffers.

#include <string>
#include <vector>

namespace sfxgen {

inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 22050;

/// A mono effect at kEffectRate, normalised.
struct Clip {
    std::string name;
    std::vector<float> samples;
};

/// A stereo loop at kMusicRate; `samples` is interleaved left/right and ends exactly at the
/// loop point, so playing it on repeat is seamless.
struct MusicLoop {
    std::string name;
    double bpm = 0;
    int bars = 0;
    std::vector<float> samples;
};

std::vector<Clip> renderEffects();
std::vector<MusicLoop> renderMusic();

}  // namespace sfxgen
