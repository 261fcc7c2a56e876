// Sound effect recipes. Each effect layers a few synthesised tones; every one is then
// normalised to the same short-term loudness so none jumps out of the mix.
#include "Sounds.hpp"
#include "Synth.hpp"

#include <algorithm>
#include <cmath>

namespace sfxgen {
namespace {

// One tone of an effect. The recipes below fill the fields by position, so a layer that needs a
// seed must also spell out its start time, as in {tone, 0, 3}. The noise layers carry distinct
// seeds; the pitched layers keep the default.
struct Layer {
    Tone tone;
    double at = 0;  ///< start time in seconds
    uint32_t seed = 1;
};

// Builds one clip in two passes over the layers: the first finds the length, the second renders
// them all into one buffer. Loudness is set on the finished mix, so the layer volumes only decide
// the balance inside an effect and not how loud it is against the others.
Clip make(const std::string& name, const std::vector<Layer>& layers) {
    double length = 0;
    // The clip lasts until the last layer ends, not until the last one starts. A layer of 0.4 s
    // starting at 0 outlasts one of 0.2 s starting at 0.1.
    for (const Layer& l : layers) length = std::max(length, l.at + l.tone.length());
    // Rounding up and adding one sample leaves room for the last fraction of a tone. The buffer
    // starts at zero because the layers are mixed into it.
    Clip clip{name, std::vector<float>(size_t(std::ceil(length * kEffectRate)) + 1, 0.0f)};
    // Start times become sample positions by rounding to the nearest sample. The false is where
    // the music renderer passes true to wrap tails round its loop; an effect is played once and
    // must not wrap.
    for (const Layer& l : layers) renderTone(clip.samples, kEffectRate, l.tone, long(std::lround(l.at * kEffectRate)), false, l.seed);
    // The 1 is for a mono buffer; the music passes 2 for its interleaved stereo.
    normalise(clip.samples, kEffectRate, 0.3, 0.92, 1, 0.05);
    trimTail(clip.samples, kEffectRate);
    return clip;
}

double note(const char* name) { return noteFrequency(noteNumber(name)); }

// A struck sound: a 2 ms attack and no sustain level, so the tone dies away during the decay
// however long its gate is.
Envelope pluck(double decay, double release = 0.05) { return Envelope{0.002, decay, 0.0, release}; }

}  // namespace

std::vector<Clip> renderEffects() {
    std::vector<Clip> clips;
    clips.push_back(make("jump", {
        {Tone{.wave = Wave::Square, .freq = 280, .freqEnd = 720, .slideTime = 0.14, .duty = 0.25, .gate = 0.12, .env = {0.003, 0.1, 0.4, 0.06}, .cutoff = 4500}},
        {Tone{.wave = Wave::Sine, .freq = 140, .freqEnd = 360, .slideTime = 0.14, .gate = 0.1, .env = {0.003, 0.08, 0.3, 0.05}, .volume = 0.6}},
    }));
    clips.push_back(make("double_jump", {
        {Tone{.wave = Wave::Square, .freq = 420, .freqEnd = 900, .slideTime = 0.08, .duty = 0.125, .gate = 0.07, .env = {0.002, 0.06, 0.3, 0.04}, .cutoff = 6000}},
        {Tone{.wave = Wave::Square, .freq = 620, .freqEnd = 1400, .slideTime = 0.1, .duty = 0.125, .gate = 0.09, .env = {0.002, 0.08, 0.3, 0.08}, .cutoff = 7000}, 0.07},
        {Tone{.wave = Wave::Triangle, .freq = 1240, .freqEnd = 2000, .gate = 0.06, .env = pluck(0.12), .volume = 0.4}, 0.1},
    }));
    clips.push_back(make("land", {
        {Tone{.wave = Wave::Noise, .freq = 3000, .gate = 0.03, .env = {0.001, 0.05, 0.0, 0.04}, .cutoff = 1400, .cutoffEnd = 200}, 0, 3},
        {Tone{.wave = Wave::Sine, .freq = 130, .freqEnd = 50, .gate = 0.05, .env = pluck(0.09), .volume = 0.9}},
    }));
    clips.push_back(make("coin", {
        {Tone{.wave = Wave::Square, .freq = note("B5"), .duty = 0.25, .gate = 0.06, .env = {0.001, 0.05, 0.6, 0.01}, .cutoff = 9000}},
        {Tone{.wave = Wave::Square, .freq = note("E6"), .duty = 0.25, .gate = 0.05, .env = {0.001, 0.25, 0.0, 0.1}, .cutoff = 9000}, 0.065},
        {Tone{.wave = Wave::Sine, .freq = note("E7"), .gate = 0.02, .env = pluck(0.2), .volume = 0.25}, 0.065},
    }));
    clips.push_back(make("hurt", {
        {Tone{.wave = Wave::Saw, .freq = 520, .freqEnd = 140, .gate = 0.22, .env = {0.002, 0.1, 0.6, 0.08}, .vibratoRate = 30, .vibratoDepth = 0.8, .cutoff = 2600}},
        {Tone{.wave = Wave::Noise, .freq = 6000, .gate = 0.06, .env = pluck(0.08), .cutoff = 3000, .volume = 0.6}, 0, 5},
    }));
    clips.push_back(make("enemy_hit", {
        {Tone{.wave = Wave::Square, .freq = 330, .freqEnd = 120, .duty = 0.5, .gate = 0.07, .env = {0.001, 0.06, 0.3, 0.04}, .cutoff = 3000}},
        {Tone{.wave = Wave::Noise, .freq = 9000, .gate = 0.02, .env = pluck(0.04), .cutoff = 6000, .volume = 0.7}, 0, 7},
    }));
    clips.push_back(make("enemy_death", {
        {Tone{.wave = Wave::Triangle, .freq = 700, .freqEnd = 70, .gate = 0.3, .env = {0.002, 0.3, 0.5, 0.08}, .vibratoRate = 18, .vibratoDepth = 0.5}},
        {Tone{.wave = Wave::Noise, .freq = 4000, .gate = 0.1, .env = pluck(0.2), .cutoff = 2500, .cutoffEnd = 300, .volume = 0.7}, 0.05, 9},
        {Tone{.wave = Wave::Sine, .freq = 1200, .freqEnd = 1800, .gate = 0.03, .env = pluck(0.05), .volume = 0.5}},
    }));
    clips.push_back(make("shot_basic", {
        {Tone{.wave = Wave::Square, .freq = 1100, .freqEnd = 280, .slideTime = 0.1, .duty = 0.3, .gate = 0.08, .env = {0.001, 0.08, 0.2, 0.04}, .cutoff = 5000, .cutoffEnd = 1200}},
        {Tone{.wave = Wave::Noise, .freq = 8000, .gate = 0.02, .env = pluck(0.03), .cutoff = 7000, .volume = 0.4}, 0, 11},
    }));
    clips.push_back(make("shot_weapon1", {  // fire: a roaring whoosh
        {Tone{.wave = Wave::Noise, .freq = 12000, .gate = 0.18, .env = {0.01, 0.2, 0.4, 0.12}, .cutoff = 3500, .cutoffEnd = 400, .resonance = 1.6}, 0, 13},
        {Tone{.wave = Wave::Saw, .freq = 220, .freqEnd = 70, .gate = 0.2, .env = {0.005, 0.2, 0.3, 0.1}, .cutoff = 1200, .volume = 0.6}},
    }));
    clips.push_back(make("shot_weapon2", {  // ice: a glassy chime
        {Tone{.wave = Wave::Triangle, .freq = 2400, .freqEnd = 1300, .gate = 0.1, .env = {0.001, 0.15, 0.2, 0.12}, .vibratoRate = 40, .vibratoDepth = 0.3}},
        {Tone{.wave = Wave::Sine, .freq = 3600, .gate = 0.02, .env = pluck(0.25), .volume = 0.5}, 0.02},
        {Tone{.wave = Wave::Noise, .freq = 15000, .gate = 0.04, .env = pluck(0.06), .highpass = 4000, .volume = 0.5}, 0, 17},
    }));
    clips.push_back(make("shot_weapon3", {  // the charged slow-motion shot: a deep boom
        {Tone{.wave = Wave::Saw, .freq = 160, .freqEnd = 45, .gate = 0.35, .env = {0.002, 0.3, 0.4, 0.25}, .cutoff = 1800, .cutoffEnd = 200, .detune = 14}},
        {Tone{.wave = Wave::Sine, .freq = 90, .freqEnd = 35, .gate = 0.3, .env = pluck(0.5, 0.2), .volume = 0.9}},
        {Tone{.wave = Wave::Noise, .freq = 9000, .gate = 0.1, .env = pluck(0.3), .cutoff = 5000, .cutoffEnd = 300, .volume = 0.6}, 0, 19},
    }));
    clips.push_back(make("shot_weapon4", {  // lightning: a buzzing zap
        {Tone{.wave = Wave::Square, .freq = 1800, .freqEnd = 180, .slideTime = 0.16, .duty = 0.4, .gate = 0.14, .env = {0.001, 0.12, 0.3, 0.05}, .vibratoRate = 55, .vibratoDepth = 3, .cutoff = 6000}},
        {Tone{.wave = Wave::Noise, .freq = 2500, .gate = 0.12, .env = pluck(0.15), .cutoff = 5000, .volume = 0.5}, 0, 23},
    }));
    clips.push_back(make("charge", {
        {Tone{.wave = Wave::Saw, .freq = 110, .freqEnd = 880, .slideTime = 0.9, .gate = 0.9, .env = {0.05, 0.2, 0.8, 0.1}, .tremoloRate = 14, .tremoloDepth = 0.5, .cutoff = 400, .cutoffEnd = 5000, .resonance = 3, .detune = 10}},
        {Tone{.wave = Wave::Sine, .freq = 220, .freqEnd = 1760, .slideTime = 0.9, .gate = 0.9, .env = {0.05, 0.2, 0.8, 0.1}, .volume = 0.4}},
    }));
    clips.push_back(make("explosion", {
        {Tone{.wave = Wave::Noise, .freq = 14000, .gate = 0.25, .env = {0.001, 0.5, 0.2, 0.45}, .cutoff = 4500, .cutoffEnd = 90, .resonance = 1.1}, 0, 29},
        {Tone{.wave = Wave::Sine, .freq = 90, .freqEnd = 28, .gate = 0.3, .env = pluck(0.6, 0.25), .volume = 1.1}},
        {Tone{.wave = Wave::Noise, .freq = 800, .gate = 0.2, .env = pluck(0.4), .cutoff = 600, .volume = 0.7}, 0.03, 31},
    }));
    {
        std::vector<Layer> portal;
        const char* notes[] = {"C5", "E5", "G5", "C6", "E6", "G6", "C7"};
        for (int i = 0; i < 7; ++i)
            portal.push_back({Tone{.wave = Wave::Triangle, .freq = note(notes[i]), .gate = 0.05, .env = pluck(0.35, 0.2), .vibratoRate = 6, .vibratoDepth = 0.15, .volume = 0.6}, i * 0.07});
        portal.push_back({Tone{.wave = Wave::Noise, .freq = 10000, .gate = 0.6, .env = {0.3, 0.2, 0.6, 0.4}, .cutoff = 300, .cutoffEnd = 4000, .resonance = 4, .volume = 0.35}, 0, 37});
        portal.push_back({Tone{.wave = Wave::Sine, .freq = 180, .freqEnd = 720, .gate = 0.7, .env = {0.2, 0.3, 0.5, 0.3}, .volume = 0.35}});
        clips.push_back(make("portal", portal));
    }
    {
        std::vector<Layer> flag;
        const char* notes[] = {"G5", "B5", "D6", "G6"};
        for (int i = 0; i < 4; ++i)
            flag.push_back({Tone{.wave = Wave::Square, .freq = note(notes[i]), .duty = 0.25, .gate = 0.07, .env = {0.002, 0.1, 0.5, 0.08}, .cutoff = 7000, .volume = i == 3 ? 1.0 : 0.8}, i * 0.08});
        flag.push_back({Tone{.wave = Wave::Sine, .freq = note("G7"), .gate = 0.05, .env = pluck(0.4, 0.2), .volume = 0.3}, 0.24});
        clips.push_back(make("checkpoint", flag));
    }
    clips.push_back(make("pickup", {
        {Tone{.wave = Wave::Triangle, .freq = note("A5"), .gate = 0.05, .env = {0.001, 0.05, 0.6, 0.02}}},
        {Tone{.wave = Wave::Triangle, .freq = note("E6"), .gate = 0.08, .env = pluck(0.2, 0.08)}, 0.06},
        {Tone{.wave = Wave::Square, .freq = note("A6"), .duty = 0.125, .gate = 0.04, .env = pluck(0.15), .cutoff = 6000, .volume = 0.35}, 0.1},
    }));
    clips.push_back(make("click", {
        {Tone{.wave = Wave::Sine, .freq = 1400, .freqEnd = 900, .gate = 0.015, .env = pluck(0.03, 0.01)}},
        {Tone{.wave = Wave::Noise, .freq = 16000, .gate = 0.004, .env = pluck(0.008, 0.004), .highpass = 3000, .volume = 0.6}, 0, 41},
    }));
    clips.push_back(make("star", {
        {Tone{.wave = Wave::Sine, .freq = note("E6"), .gate = 0.02, .env = pluck(0.7, 0.3), .vibratoRate = 5, .vibratoDepth = 0.08}},
        {Tone{.wave = Wave::Sine, .freq = note("B6"), .gate = 0.02, .env = pluck(0.5, 0.3), .volume = 0.6}, 0.01},
        {Tone{.wave = Wave::Triangle, .freq = note("E7"), .gate = 0.02, .env = pluck(0.3, 0.2), .volume = 0.4}, 0.04},
        {Tone{.wave = Wave::Noise, .freq = 16000, .gate = 0.2, .env = {0.05, 0.2, 0.2, 0.2}, .highpass = 7000, .volume = 0.25}, 0, 43},
    }));
    {
        std::vector<Layer> life;
        const char* notes[] = {"E5", "G5", "E6", "C6", "D6", "G6"};
        for (int i = 0; i < 6; ++i)
            life.push_back({Tone{.wave = Wave::Square, .freq = note(notes[i]), .duty = 0.5, .gate = 0.07, .env = {0.002, 0.05, 0.6, 0.03}, .cutoff = 6000, .volume = 0.8}, i * 0.09});
        clips.push_back(make("extra_life", life));
    }
    {
        std::vector<Layer> win;
        const char* notes[] = {"C5", "E5", "G5", "C6", "G5", "C6"};
        const double at[] = {0, 0.12, 0.24, 0.36, 0.6, 0.72};
        for (int i = 0; i < 6; ++i)
            win.push_back({Tone{.wave = Wave::Square, .freq = note(notes[i]), .duty = 0.25, .gate = i == 5 ? 0.5 : 0.1, .env = {0.003, 0.1, 0.6, 0.2}, .vibratoRate = 6, .vibratoDepth = i == 5 ? 0.2 : 0, .cutoff = 5000}, at[i]});
        win.push_back({Tone{.wave = Wave::Triangle, .freq = note("C4"), .gate = 0.9, .env = {0.01, 0.3, 0.6, 0.3}, .volume = 0.7}, 0.36});
        win.push_back({Tone{.wave = Wave::Triangle, .freq = note("G4"), .gate = 0.9, .env = {0.01, 0.3, 0.6, 0.3}, .volume = 0.5}, 0.36});
        clips.push_back(make("level_complete", win));
    }
    {
        std::vector<Layer> lose;
        const char* notes[] = {"G4", "F#4", "F4", "E4"};
        for (int i = 0; i < 4; ++i)
            lose.push_back({Tone{.wave = Wave::Saw, .freq = note(notes[i]), .freqEnd = i == 3 ? note("C4") : 0, .gate = i == 3 ? 0.6 : 0.2, .env = {0.005, 0.2, 0.6, 0.2}, .vibratoRate = 5, .vibratoDepth = i == 3 ? 0.3 : 0, .cutoff = 1800}, i * 0.25});
        clips.push_back(make("game_over", lose));
    }
    // Breaking and bouncing objects and the crumbling block.
    clips.push_back(make("crate_break", {  // splintering wood: a dry crack and a rattle
        {Tone{.wave = Wave::Noise, .freq = 9000, .gate = 0.05, .env = pluck(0.12), .cutoff = 3500, .cutoffEnd = 900, .resonance = 2}, 0, 41},
        {Tone{.wave = Wave::Triangle, .freq = 180, .freqEnd = 90, .slideTime = 0.1, .gate = 0.08, .env = pluck(0.12), .volume = 0.8}},
        {Tone{.wave = Wave::Noise, .freq = 5000, .gate = 0.12, .env = pluck(0.18), .tremoloRate = 30, .tremoloDepth = 0.8, .cutoff = 2200, .volume = 0.6}, 0.05, 43},
    }));
    clips.push_back(make("rock_break", {  // stone: a low thud under crunching grit
        {Tone{.wave = Wave::Sine, .freq = 110, .freqEnd = 45, .slideTime = 0.2, .gate = 0.15, .env = pluck(0.3, 0.1), .volume = 1.1}},
        {Tone{.wave = Wave::Noise, .freq = 6000, .gate = 0.2, .env = pluck(0.3), .tremoloRate = 22, .tremoloDepth = 0.6, .cutoff = 1600, .cutoffEnd = 300}, 0.01, 47},
    }));
    clips.push_back(make("spring", {  // a boing: a bent square with wobble
        {Tone{.wave = Wave::Square, .freq = 160, .freqEnd = 620, .slideTime = 0.18, .duty = 0.3, .gate = 0.22, .env = {0.002, 0.12, 0.5, 0.1}, .vibratoRate = 18, .vibratoDepth = 0.8, .cutoff = 3000}},
        {Tone{.wave = Wave::Sine, .freq = 80, .freqEnd = 240, .slideTime = 0.15, .gate = 0.12, .env = pluck(0.15), .volume = 0.6}},
    }));
    clips.push_back(make("crumble", {  // sand and brick falling apart
        {Tone{.wave = Wave::Noise, .freq = 4000, .gate = 0.35, .env = {0.01, 0.3, 0.4, 0.2}, .tremoloRate = 16, .tremoloDepth = 0.7, .cutoff = 1400, .cutoffEnd = 400}, 0, 53},
        {Tone{.wave = Wave::Sine, .freq = 70, .freqEnd = 40, .gate = 0.2, .env = pluck(0.3), .volume = 0.7}},
    }));
    // A switch: a metal clack with a low thump under it, then a short rising confirm tone.
    clips.push_back(make("switch", {
        {Tone{.wave = Wave::Noise, .freq = 8000, .gate = 0.01, .env = pluck(0.03, 0.01), .cutoff = 5000, .volume = 0.8}, 0, 53},
        {Tone{.wave = Wave::Sine, .freq = 180, .freqEnd = 90, .gate = 0.04, .env = pluck(0.07)}},
        {Tone{.wave = Wave::Square, .freq = note("C5"), .freqEnd = note("G5"), .slideTime = 0.06, .duty = 0.25, .gate = 0.06, .env = {0.002, 0.05, 0.4, 0.04}, .cutoff = 5000, .volume = 0.5}, 0.05},
    }));
    clips.push_back(make("enemy_shot", {
        {Tone{.wave = Wave::Square, .freq = 220, .freqEnd = 70, .slideTime = 0.12, .duty = 0.4, .gate = 0.1, .env = {0.001, 0.1, 0.2, 0.05}, .cutoff = 1800, .cutoffEnd = 400}},
        {Tone{.wave = Wave::Noise, .freq = 5000, .gate = 0.05, .env = pluck(0.09), .cutoff = 2400, .cutoffEnd = 500, .volume = 0.8}, 0, 13},
    }));
    clips.push_back(make("arrow_loose", {
        {Tone{.wave = Wave::Triangle, .freq = 180, .freqEnd = 150, .gate = 0.05, .env = pluck(0.16), .vibratoRate = 40, .vibratoDepth = 0.6}},
        {Tone{.wave = Wave::Noise, .freq = 9000, .gate = 0.12, .env = {0.02, 0.1, 0.1, 0.05}, .cutoff = 5000, .cutoffEnd = 9000, .volume = 0.35}, 0.02, 15},
    }));
    clips.push_back(make("throw", {
        {Tone{.wave = Wave::Noise, .freq = 4000, .gate = 0.16, .env = {0.04, 0.12, 0.2, 0.06}, .cutoff = 700, .cutoffEnd = 3200, .volume = 0.9}, 0, 17},
        {Tone{.wave = Wave::Sine, .freq = 300, .freqEnd = 520, .gate = 0.08, .env = pluck(0.1), .volume = 0.4}},
    }));
    // The boss's roar as it lunges: a low growl sliding down with a noisy rasp over it.
    clips.push_back(make("boss_roar", {
        {Tone{.wave = Wave::Saw, .freq = 150, .freqEnd = 70, .gate = 0.45, .env = {0.02, 0.2, 0.7, 0.2}, .vibratoRate = 14, .vibratoDepth = 0.6, .cutoff = 900, .resonance = 1.6}},
        {Tone{.wave = Wave::Noise, .freq = 2000, .gate = 0.35, .env = {0.03, 0.2, 0.4, 0.15}, .cutoff = 1400, .volume = 0.5}},
    }));
    // A thorn leaving the launcher: a quick rising whistle on a pop.
    clips.push_back(make("boss_thorn", {
        {Tone{.wave = Wave::Noise, .freq = 6000, .gate = 0.02, .env = pluck(0.05, 0.01), .cutoff = 3000, .volume = 0.7}},
        {Tone{.wave = Wave::Square, .freq = note("E5"), .freqEnd = note("E6"), .slideTime = 0.12, .duty = 0.25, .gate = 0.12, .env = {0.002, 0.08, 0.3, 0.06}, .cutoff = 4200, .volume = 0.45}},
    }));
    // The boss winding up a lunge: a rising, rattling snarl with a breath drawn in under it,
    // cut short just before the roar of the lunge itself.
    clips.push_back(make("boss_growl", {
        {Tone{.wave = Wave::Saw, .freq = 55, .freqEnd = 120, .slideTime = 0.38, .gate = 0.36, .env = {0.03, 0.1, 0.8, 0.06}, .tremoloRate = 22, .tremoloDepth = 0.6, .cutoff = 500, .cutoffEnd = 1600, .resonance = 2.2, .detune = 18}},
        {Tone{.wave = Wave::Noise, .freq = 3000, .gate = 0.34, .env = {0.15, 0.1, 0.7, 0.06}, .cutoff = 600, .cutoffEnd = 2600, .volume = 0.45}, 0, 29},
    }));
    return clips;
}

}  // namespace sfxgen
