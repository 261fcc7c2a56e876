#pragma once
/// A small subtractive synthesizer: band-limited oscillators and noise, ADSR envelopes,
/// exponential pitch slides, vibrato and a resonant low-pass, rendered into float buffers.

#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay and release in seconds; sustain as a level 0..1.
struct Envelope {
    double attack = 0.002, decay = 0.1, sustain = 0.5, release = 0.08;
    /// Level at time t of a note held for `gate` seconds.
    double at(double t, double gate) const;
};

/// One synthesised note. Frequencies in Hz; a slide moves exponentially from `freq` to
/// `freqEnd` over `slideTime` seconds (the gate when 0).
struct Tone {
    Wave wave = Wave::Square;
    double freq = 440, freqEnd = 0, slideTime = 0;
    double duty = 0.5;  ///< pulse width of the square wave
    double gate = 0.1;  ///< seconds before the release starts
    Envelope env;
    double vibratoRate = 0, vibratoDepth = 0;  ///< Hz, semitones
    double tremoloRate = 0, tremoloDepth = 0;  ///< Hz, 0..1
    double cutoff = 18000, cutoffEnd = 0;      ///< low-pass corner in Hz, optionally swept over the note
    double resonance = 0.8;                    ///< filter Q
    double highpass = 0;                       ///< one-pole high-pass corner in Hz, 0 for none
    double volume = 1;
    double detune = 0;  ///< cents; a second oscillator at +detune thickens saws and squares
    double length() const { return gate + env.release; }
};

/// Deterministic white noise (a 32-bit LCG), so every run renders identical files.
class Noise {
public:
    explicit Noise(uint32_t seed = 1) : state_(seed) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1u << 23) - 1.0;
    }

private:
    uint32_t state_;
};

/// RBJ biquad low-pass whose corner can move sample by sample.
class LowPass {
public:
    void set(double cutoff, double q, double sampleRate);
    double process(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Adds the tone into `out` starting at sample `start`. With `wrap`, samples past the end
/// continue at the beginning: music loops render their tails into their own heads.
void renderTone(std::vector<float>& out, int sampleRate, const Tone& tone, long start, bool wrap = false,
                uint32_t noiseSeed = 1);

/// Frequency of a note number (MIDI numbering: 69 = A4 = 440 Hz).
double noteFrequency(double note);
/// Note number of a name such as "C5", "F#4" or "Bb3"; throws std::runtime_error on a bad name.
int noteNumber(const std::string& name);

/// Scales so the loudest window of `windowSeconds` (the whole buffer when 0) has the target
/// RMS, then limits peaks softly below `ceiling`: short effects are measured over 50 ms so a
/// click and a long explosion reach one perceived loudness; music over its whole length.
void normalise(std::vector<float>& samples, int sampleRate, double targetRms, double ceiling, int channels,
               double windowSeconds);

/// Drops near-silent samples at the end and fades the last milliseconds to avoid a click.
void trimTail(std::vector<float>& samples, int sampleRate);

}  // namespace sfxgen
