/*
 * Turns note descriptions into samples and shapes the finished buffer. renderTone passes each
 * sample through oscillator, low-pass, optional high-pass and envelope, then adds it to the
 * caller's buffer, so repeated calls layer notes. Oscillator, noise and filter state lives for one
 * call, so notes don't affect each other. normalise and trimTail then work in place and belong
 * after mixing, because summed notes can exceed full scale.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sfxgen {

// The release starts from the level reached when the gate closes, so a note let go during its
// attack or decay doesn't jump. With the default envelope and a 0.1 s gate, held gives 1 - 0.5 *
// 0.98 = 0.51; halfway through the release that becomes 0.51 * 0.25 = 0.1275.
double Envelope::at(double t, double gate) const {
    auto held = [&](double u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
        return sustain;
    };
    if (t < 0) return 0;
    if (t < gate) return held(t);
    const double fromLevel = held(gate);
    const double r = t - gate;
    if (release <= 0 || r >= release) return 0;
    // An exponential-looking release: quick at first, then a soft tail.
    const double k = 1.0 - r / release;
    return fromLevel * k * k;
}

void LowPass::set(double cutoff, double q, double sampleRate) {
    // The corner has to stay below half the sample rate: at 22050 Hz a request for 18000 becomes
    // 9922.5. Only coefficients change in this method; the sample history is kept, so a sweep
    // continues without a restart.
    cutoff = std::clamp(cutoff, 20.0, sampleRate * 0.45);
    const double w = 2 * M_PI * cutoff / sampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double cosw = std::cos(w);
    const double a0 = 1 + alpha;
    b0_ = (1 - cosw) / 2 / a0;
    b1_ = (1 - cosw) / a0;
    b2_ = b0_;
    a1_ = -2 * cosw / a0;
    a2_ = (1 - alpha) / a0;
}

double LowPass::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

namespace {

/// PolyBLEP correction that rounds the steps of square and saw waves to tame aliasing.
double polyBlep(double t, double dt) {
    // The correction runs from -1 up to 0 just after the wrap and from 0 up to 1 just before it,
    // so a step from -1 to 1 passes through 0 at the edge.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

struct Oscillator {
    double phase = 0;
    double heldNoise = 0;

    double step(Wave wave, double freq, double duty, double sampleRate, Noise& noise) {
        // With at most half a cycle per sample, a single subtraction is enough to bring the phase
        // back below 1.
        const double dt = std::min(freq / sampleRate, 0.5);
        double v = 0;
        switch (wave) {
            case Wave::Sine: v = std::sin(2 * M_PI * phase); break;
            case Wave::Square:
                v = phase < duty ? 1 : -1;
                v += polyBlep(phase, dt);
                v -= polyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
                // At duty 0.25 the levels become 1.5 and -0.5, which average to 0 over a cycle.
                v -= 2 * duty - 1;  // a narrow pulse has a DC offset; centring it keeps mixes balanced
                break;
            case Wave::Saw: v = 2 * phase - 1 - polyBlep(phase, dt); break;
            case Wave::Triangle: v = 4 * std::abs(phase - 0.5) - 1; break;
            case Wave::Noise:
                // Sample-and-hold noise: its "pitch" is how often a new value is drawn.
                if (phase + dt >= 1 || heldNoise == 0) heldNoise = noise.next();
                v = heldNoise;
                break;
        }
        phase += dt;
        if (phase >= 1) phase -= 1;
        return v;
    }
};

}  // namespace

void renderTone(std::vector<float>& out, int sampleRate, const Tone& tone, long start, bool wrap, uint32_t noiseSeed) {
    const long total = long(std::ceil(tone.length() * sampleRate));
    const long size = long(out.size());
    Oscillator a, b;
    // An offset start keeps the detuned pair from beginning in step.
    b.phase = 0.37;
    Noise noise(noiseSeed);
    LowPass filter;
    double hpState = 0, hpPrev = 0;
    const double hpAlpha = tone.highpass > 0 ? 1.0 / (1.0 + 2 * M_PI * tone.highpass / sampleRate) : 0;
    const double slide = tone.slideTime > 0 ? tone.slideTime : tone.gate;
    const double detuneRatio = std::pow(2.0, tone.detune / 1200.0);
    for (long i = 0; i < total; ++i) {
        long index = start + i;
        // The second modulo handles negative positions: -5 in a buffer of 100 becomes 95. Wrapping
        // needs a non-empty buffer.
        if (wrap) index = ((index % size) + size) % size;
        if (index < 0 || index >= size) continue;
        const double t = double(i) / sampleRate;
        double freq = tone.freq;
        if (tone.freqEnd > 0) freq = tone.freq * std::pow(tone.freqEnd / tone.freq, std::min(t / slide, 1.0));
        if (tone.vibratoDepth > 0) freq *= std::pow(2.0, tone.vibratoDepth / 12 * std::sin(2 * M_PI * tone.vibratoRate * t));
        // Coefficients cost a sine and a cosine, so they are refreshed every 16 samples rather
        // than at each one.
        if (i % 16 == 0) {
            double cutoff = tone.cutoff;
            if (tone.cutoffEnd > 0) cutoff = tone.cutoff * std::pow(tone.cutoffEnd / tone.cutoff, std::min(t / tone.length(), 1.0));
            filter.set(cutoff, tone.resonance, sampleRate);
        }
        double v = a.step(tone.wave, freq, tone.duty, sampleRate, noise);
        if (tone.detune != 0) v = 0.6 * v + 0.6 * b.step(tone.wave, freq * detuneRatio, tone.duty, sampleRate, noise);
        v = filter.process(v);
        if (hpAlpha > 0) {
            hpState = hpAlpha * (hpState + v - hpPrev);
            hpPrev = v;
            v = hpState;
        }
        double level = tone.env.at(t, tone.gate) * tone.volume;
        // Tremolo only dips the level: depth 0.4 swings it between 1 and 0.6.
        if (tone.tremoloDepth > 0) level *= 1 - tone.tremoloDepth * 0.5 * (1 + std::sin(2 * M_PI * tone.tremoloRate * t));
        out[size_t(index)] += float(v * level);
    }
}

double noteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

int noteNumber(const std::string& name) {
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad note " + name);
    int n = offsets[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') ++n, ++i;
    if (i < name.size() && name[i] == 'b') --n, ++i;
    if (i >= name.size() || name[i] < '0' || name[i] > '9') throw std::runtime_error("note without octave " + name);
    // Octaves begin at C, and the added 1 places C4 at 60; "Bb3" gives 12 * 4 + 10 = 58.
    return 12 * (name[i] - '0' + 1) + n;
}

void normalise(std::vector<float>& samples, int sampleRate, double targetRms, double ceiling, int channels,
               double windowSeconds) {
    const size_t window = windowSeconds > 0 ? size_t(sampleRate * windowSeconds) * size_t(channels) : samples.size();
    double loudest = 0;
    double sum = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += double(samples[i]) * samples[i];
        // Subtracting the sample that leaves the window keeps a running sum, so the cost doesn't
        // grow with window length. Rounding can push that sum slightly below zero, hence the clamp
        // before the square root.
        if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
        const size_t n = std::min(i + 1, window);
        if (n == window || i + 1 == samples.size()) loudest = std::max(loudest, std::sqrt(std::max(sum, 0.0) / double(n)));
    }
    if (loudest <= 0) return;
    const double gain = targetRms / loudest;
    // Soft knee: linear up to 70% of the ceiling, then a tanh curve that never exceeds it.
    const double knee = ceiling * 0.7;
    for (float& s : samples) {
        double v = s * gain;
        const double mag = std::abs(v);
        // The curve meets the linear part with equal slope. With a ceiling of 1, a magnitude of 1
        // becomes 0.7 + 0.3 * tanh(1), about 0.93.
        if (mag > knee) v = std::copysign(knee + (ceiling - knee) * std::tanh((mag - knee) / (ceiling - knee)), v);
        s = float(v);
    }
}

void trimTail(std::vector<float>& samples, int sampleRate) {
    size_t end = samples.size();
    while (end > 0 && std::abs(samples[end - 1]) < 0.0015f) --end;
    // One sample is kept even when everything was silent, so the result is never empty.
    samples.resize(std::max<size_t>(end, 1));
    const size_t fade = std::min(samples.size(), size_t(sampleRate * 0.005));
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= float(i) / float(fade);
}

}  // namespace sfxgen
