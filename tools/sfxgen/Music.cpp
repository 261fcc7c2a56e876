// Music loops rendered from note patterns: a lead melody, bass, chords or arpeggios and drums.
// Every note is written modulo the loop length, so tails that run past the end sound at the
// start and the loop point is seamless. Tempos are chosen so a sixteenth is a whole number
// of samples, which keeps every bar exactly the same length.
#include "Sounds.hpp"
#include "Synth.hpp"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace sfxgen {
namespace {

// Sixteenths in a 4/4 bar. Bass, chord and drum patterns are indexed by step, so one that is in
// use needs 16 characters; a melody has 8 tokens a bar, two steps each.
constexpr int kStepsPerBar = 16;

struct Chord {
    int root;  // note number in octave 3
    bool minor;
    // Counts upwards through root, third, fifth and octave; only the third depends on minor. For a
    // minor chord tone(1) is root + 3, for a major one root + 4. Index 4 starts again an octave up
    // and so gives the same note as index 3. The index must not be negative.
    int tone(int index) const {
        const int intervals[] = {0, minor ? 3 : 4, 7, 12};
        return root + intervals[index % 4] + 12 * (index / 4);
    }
};

// Splits a name into its root, with an optional sharp or flat, and an 'm' right after it. "Dm"
// gives D minor, "Bb" gives B flat major, since the 'b' belongs to the root. Any other suffix is
// read as major.
Chord parseChord(const std::string& name) {
    // The size test comes first so that a one-letter name such as "C" is not read past its end.
    std::string root = name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1);
    const bool minor = name.size() > root.size() && name[root.size()] == 'm';
    return Chord{noteNumber(root + "3"), minor};
}

// A stretch of the song whose melody must hold exactly eight tokens for each chord, not counting
// the bars' '|' marks; render throws otherwise.
struct Section {
    std::string chords;  ///< one chord a bar, separated by spaces
    std::string melody;  ///< one token an eighth: a note, '-' to hold, '.' for rest; '|' is ignored
};

// An empty lane is silent. Only the hat lane gives 'O' a meaning of its own.
struct Drums {
    std::string kick, snare, hat, tom;  ///< 16 steps each: 'x' hit, 'o' soft, 'O' open hat
};

struct Song {
    std::string name;
    double bpm = 0;
    std::vector<Section> form;
    // Templates for the three voices: pitch and gate are overwritten for each note, and the volume
    // set here is multiplied by the voice volume below.
    Tone lead, bass, chord;
    bool padChords = false;  ///< hold each chord for the bar instead of playing the pattern
    std::string bassPattern, chordPattern;
    Drums drums;
    double leadVolume = 0.34, bassVolume = 0.42, chordVolume = 0.16;
    double echo = 0.3;
};

/// Renders a song into three mono buses and mixes them to stereo.
class LoopRenderer {
public:
    // A sixteenth lasts 15 / bpm seconds, a quarter of a beat. The result must be a whole number
    // of samples or the constructor throws, because rounding would drift over the loop. At a rate
    // of 44100, for example, 105 bpm gives 6300 samples, while 110 gives about 6013.6 and would be
    // refused.
    LoopRenderer(double bpm, int bars) {
        const double exact = kMusicRate * 15.0 / bpm;
        samplesPerStep_ = long(std::lround(exact));
        if (std::abs(exact - double(samplesPerStep_)) > 1e-9) throw std::runtime_error("tempo without whole-sample steps");
        length_ = samplesPerStep_ * kStepsPerBar * bars;
        for (auto& bus : buses_) bus.assign(size_t(length_), 0.0f);
    }

    // The values index buses_, so their number and order must match that array. Each bus gets its
    // own place in the stereo picture in mix().
    enum Bus { Centre, Lead, Harmony };

    // Takes the tone by value so that the song's template stays unchanged. Start and length are in
    // sixteenth steps.
    void note(Bus bus, Tone tone, double step, double steps, int noteNumber, double volume) {
        tone.freq = noteFrequency(noteNumber);
        // The gate closes at 92 percent of the written length, so repeated notes of the same pitch
        // are heard apart. Four steps at 105 bpm last 0.571 s and give a gate of 0.526 s.
        tone.gate = steps * samplesPerStep_ / double(kMusicRate) * 0.92;
        tone.volume *= volume;
        // A new seed for each call keeps noise from repeating exactly. The counter starts at 1 in
        // each renderer, so a song gets the same seeds on each run as long as its notes are
        // rendered in the same order.
        renderTone(buses_[bus], kMusicRate, tone, long(std::lround(step * samplesPerStep_)), true, seed_++);
    }

    // A sine that drops from 150 to 45 within 0.09 s makes the thump, and 4 ms of noise the click
    // of the beater.
    void kick(double step, double v) {
        renderTone(buses_[Centre], kMusicRate,
                   Tone{.wave = Wave::Sine, .freq = 150, .freqEnd = 45, .slideTime = 0.09, .gate = 0.06, .env = {0.001, 0.22, 0.0, 0.06}, .volume = 0.75 * v},
                   at(step), true);
        renderTone(buses_[Centre], kMusicRate,
                   Tone{.wave = Wave::Noise, .freq = 8000, .gate = 0.004, .env = {0.0005, 0.01, 0.0, 0.005}, .cutoff = 3000, .volume = 0.25 * v},
                   at(step), true, seed_++);
    }
    // High-passed noise for the wires and a short triangle for the drum's body.
    void snare(double step, double v) {
        renderTone(buses_[Centre], kMusicRate,
                   Tone{.wave = Wave::Noise, .freq = 11000, .gate = 0.04, .env = {0.001, 0.13, 0.0, 0.06}, .cutoff = 7000, .highpass = 900, .volume = 0.5 * v},
                   at(step), true, seed_++);
        renderTone(buses_[Centre], kMusicRate,
                   Tone{.wave = Wave::Triangle, .freq = 200, .freqEnd = 150, .gate = 0.03, .env = {0.001, 0.07, 0.0, 0.03}, .volume = 0.35 * v},
                   at(step), true);
    }
    // Open and closed hats differ only in decay, 0.16 against 0.035 s. They go to the harmony bus
    // and therefore sit to the right with the chords, unlike the other drums, which stay in the
    // centre.
    void hat(double step, double v, bool open) {
        renderTone(buses_[Harmony], kMusicRate,
                   Tone{.wave = Wave::Noise, .freq = 11000, .gate = 0.005, .env = {0.0005, open ? 0.16 : 0.035, 0.0, 0.02}, .highpass = 6500, .volume = 0.32 * v},
                   at(step), true, seed_++);
    }
    void tom(double step, double v) {
        renderTone(buses_[Centre], kMusicRate,
                   Tone{.wave = Wave::Sine, .freq = 240, .freqEnd = 170, .slideTime = 0.05, .gate = 0.03, .env = {0.001, 0.12, 0.0, 0.04}, .volume = 0.45 * v},
                   at(step), true);
    }

    /// A circular feedback delay on the lead bus, run twice round the loop so the echoes
    /// that spill past the end arrive at the start as they would in a playing loop.
    void echo(double steps, double feedback, double mix) {
        // Reads the lead bus as it stands now, so the whole melody must already be rendered; later
        // notes would have no echo.
        const std::vector<float>& dry = buses_[Lead];
        std::vector<float> wet(dry.size(), 0.0f);
        const long d = long(std::lround(steps * samplesPerStep_));
        // In the first pass the opening d samples read the end of wet while it is still silent.
        // The next two passes find there the echoes left by the pass before, which carries the
        // ringing tail across the loop point.
        for (int pass = 0; pass < 3; ++pass)
            for (long i = 0; i < length_; ++i) {
                // The remainder of a negative number is negative in C++, hence the second step.
                // With i = 0, d = 3 and a length of 10, -3 becomes 7.
                const long from = ((i - d) % length_ + length_) % length_;
                // Holds the repeats only, not the dry sound. With a feedback of 0.3 the first
                // repeat comes at 0.3 of the lead and the second at 0.09.
                wet[size_t(i)] = float(feedback * (dry[size_t(from)] + wet[size_t(from)]));
            }
        echo_ = std::move(wet);
        echoMix_ = mix;
    }

    // Gives interleaved stereo, two floats per sample position, left first. Nothing is clipped
    // here; render brings the level into range afterwards.
    std::vector<float> mix() const {
        std::vector<float> out(size_t(length_) * 2);
        for (long i = 0; i < length_; ++i) {
            const size_t k = size_t(i);
            const double c = buses_[Centre][k], lead = buses_[Lead][k], harmony = buses_[Harmony][k];
            // Without a call to echo() the buffer is empty and must not be indexed.
            const double wet = echo_.empty() ? 0 : echo_[k] * echoMix_;
            // The centre bus is equal on both sides, the lead leans left and the harmony right.
            // The echo is much stronger on the right, so it answers the lead from the other side.
            out[2 * k] = float(c + lead * 0.85 + harmony * 0.55 + wet * 0.4);
            out[2 * k + 1] = float(c + lead * 0.6 + harmony * 0.85 + wet * 0.9);
        }
        return out;
    }

private:
    long at(double step) const { return long(std::lround(step * samplesPerStep_)); }

    long samplesPerStep_ = 0, length_ = 0;
    std::vector<float> buses_[3];
    std::vector<float> echo_;
    double echoMix_ = 0;
    uint32_t seed_ = 1;
};

std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string t; in >> t;)
        if (t != "|") out.push_back(t);
    return out;
}

// Turns a song into a finished loop: count the bars, render each bar's bass, chords, drums and
// melody into the buses, then add the echo, mix and normalise. The bars are counted first because
// the renderer allocates its buffers once, at their final length.
MusicLoop render(const Song& song) {
    int bars = 0;
    for (const Section& s : song.form) bars += int(tokens(s.chords).size());
    LoopRenderer r(song.bpm, bars);

    int barIndex = 0;
    for (const Section& section : song.form) {
        const std::vector<std::string> chordNames = tokens(section.chords);
        const std::vector<std::string> melody = tokens(section.melody);
        // The melody loop below indexes by bar and eighth and relies on this check to stay within
        // bounds.
        if (melody.size() != chordNames.size() * 8) throw std::runtime_error(song.name + ": melody does not fill its bars");
        // b counts within the section and selects its chord and melody; barIndex runs on through
        // the whole song and gives the position in time.
        for (size_t b = 0; b < chordNames.size(); ++b, ++barIndex) {
            const Chord chord = parseChord(chordNames[b]);
            const double barStep = barIndex * kStepsPerBar;
            for (int s = 0; s < kStepsPerBar; ++s) {
                // Counts the step itself and the '-' marks that follow it, and stops at the end of
                // the bar, so pattern notes are not held over the bar line. In "R---..F." the R
                // lasts 4 steps and the F one.
                auto length = [&](const std::string& pattern) {
                    int n = 1;
                    while (s + n < kStepsPerBar && pattern[size_t(s + n)] == '-') ++n;
                    return n;
                };
                const char bass = song.bassPattern[size_t(s)];
                if (bass == 'R' || bass == 'F' || bass == 'O') {
                    // Chord roots are in octave 3 and the bass plays an octave lower. For a C
                    // chord R is C2, F the fifth above it, G2, and O the octave, C3.
                    const int n = chord.root - 12 + (bass == 'F' ? 7 : bass == 'O' ? 12 : 0);
                    r.note(LoopRenderer::Centre, song.bass, barStep + s, length(song.bassPattern), n, song.bassVolume);
                }
                if (!song.padChords) {
                    const char c = song.chordPattern[size_t(s)];
                    // A digit plays a single chord tone, moved up an octave above the root's
                    // register.
                    if (c >= '0' && c <= '3')
                        r.note(LoopRenderer::Harmony, song.chord, barStep + s, length(song.chordPattern), chord.tone(c - '0') + 12, song.chordVolume);
                    // A 'c' strikes the whole triad. Three notes sound at once, so each is played
                    // at 0.6 of the chord volume.
                    if (c == 'c')
                        for (int t = 0; t < 3; ++t)
                            r.note(LoopRenderer::Harmony, song.chord, barStep + s, length(song.chordPattern), chord.tone(t) + 12, song.chordVolume * 0.6);
                }
                const Drums& d = song.drums;
                // Stands in a rest for a lane that was left empty, so the lookup by step is only
                // made on a lane that has text.
                auto hit = [&](const std::string& lane) { return lane.empty() ? '.' : lane[size_t(s)]; };
                if (hit(d.kick) != '.') r.kick(barStep + s, hit(d.kick) == 'x' ? 1 : 0.6);
                if (hit(d.snare) != '.') r.snare(barStep + s, hit(d.snare) == 'x' ? 1 : 0.5);
                // The hat is read differently from the other lanes: 'x' and 'O' are both at full
                // volume, only 'o' is soft, and 'O' also selects the long decay.
                if (hit(d.hat) != '.') r.hat(barStep + s, hit(d.hat) == 'o' ? 0.55 : 1, hit(d.hat) == 'O');
                if (hit(d.tom) != '.') r.tom(barStep + s, hit(d.tom) == 'x' ? 1 : 0.6);
            }
            // Pads are struck once a bar, so this stands outside the step loop.
            if (song.padChords)
                for (int t = 0; t < 3; ++t) r.note(LoopRenderer::Harmony, song.chord, barStep, kStepsPerBar, chord.tone(t) + 12, song.chordVolume);
            for (int e = 0; e < 8; ++e) {
                const std::string& tok = melody[b * 8 + size_t(e)];
                // Holds are counted from the note they extend, so a '-' met here has already been
                // dealt with or follows a rest.
                if (tok == "-" || tok == ".") continue;
                int held = 1;
                while (b * 8 + size_t(e + held) < melody.size() && melody[b * 8 + size_t(e + held)] == "-") ++held;
                r.note(LoopRenderer::Lead, song.lead, barStep + e * 2, held * 2, noteNumber(tok), song.leadVolume);
            }
        }
    }
    // Comes after the last note because it copies the lead bus. Three sixteenths of delay make a
    // dotted eighth, so the repeats fall between the melody's eighths.
    r.echo(3, song.echo, 1.0);
    MusicLoop loop{song.name, song.bpm, bars, r.mix()};
    // Only the level is adjusted. The tail is not trimmed as it is for effects, since a shorter
    // buffer would break the loop.
    normalise(loop.samples, kMusicRate, 0.16, 0.9, 2, 0);
    return loop;
}

Envelope env(double a, double d, double s, double r) { return Envelope{a, d, s, r}; }

std::vector<Song> songs() {
    std::vector<Song> list;
    {
        Song s;
        s.name = "menu";
        s.bpm = 105;
        s.lead = Tone{.wave = Wave::Triangle, .env = env(0.01, 0.3, 0.5, 0.25), .vibratoRate = 5, .vibratoDepth = 0.12};
        s.bass = Tone{.wave = Wave::Triangle, .env = env(0.005, 0.2, 0.6, 0.08), .cutoff = 1500};
        s.chord = Tone{.wave = Wave::Square, .duty = 0.25, .env = env(0.002, 0.18, 0.0, 0.1), .cutoff = 2200};
        s.bassPattern = "R---..F.R---.OF.";
        s.chordPattern = "0.1.2.3.2.1.2.1.";
        s.drums = {"x.......x.......", "....o.......o...", "..o...o...o...o.", ""};
        const std::string a1 = "A4 - C5 - F5 - E5 C5 | D5 - - C5 G4 - - . | A4 - D5 - F5 - A5 G5 | F5 - D5 - Bb4 - - .";
        const std::string a2 = "A4 - C5 - F5 - E5 C5 | D5 - - C5 G4 - - . | A4 - D5 - F5 - A5 C6 | Bb5 - A5 - G5 - - .";
        const std::string b = "D5 - F5 - Bb5 - A5 F5 | E5 - G5 - C6 - Bb5 G5 | A5 - - E5 C5 - E5 A5 | F5 - - - . . D5 E5";
        const std::string a3 = "A4 - C5 - F5 - E5 C5 | D5 - - C5 G4 - - . | F5 - D5 - Bb4 - D5 F5 | E5 - - - G5 - - .";
        s.form = {{"F C Dm Bb", a1}, {"F C Dm Bb", a2}, {"Bb C Am Dm", b}, {"F C Bb C", a3}};
        list.push_back(s);
    }
    {
        Song s;
        s.name = "world1";
        s.bpm = 126;
        s.lead = Tone{.wave = Wave::Square, .duty = 0.25, .env = env(0.004, 0.12, 0.6, 0.06), .vibratoRate = 6, .vibratoDepth = 0.1, .cutoff = 5000};
        s.bass = Tone{.wave = Wave::Triangle, .env = env(0.003, 0.1, 0.7, 0.04)};
        s.chord = Tone{.wave = Wave::Square, .duty = 0.125, .env = env(0.002, 0.08, 0.0, 0.04), .cutoff = 3500};
        s.bassPattern = "R.O.R.O.R.O.F.O.";
        s.chordPattern = "..c...c...c...c.";
        s.drums = {"x.....x.x.......", "....x.......x...", "o.o.o.o.o.o.o.o.", ""};
        const std::string a = "G4 C5 E5 G5 E5 - C5 . | D5 - B4 G4 B4 D5 G5 . | A4 C5 E5 A5 G5 - E5 C5 | F5 - E5 D5 C5 - A4 .";
        const std::string a2 = "G4 C5 E5 G5 E5 - C5 . | D5 - B4 G4 B4 D5 G5 . | A5 - G5 F5 E5 - C5 A4 | B4 - C5 D5 G4 - - .";
        const std::string b = "C5 - E5 - A5 - G5 E5 | F5 - A5 - C6 - A5 F5 | E5 - G5 - C6 - B5 G5 | D5 - G5 - B5 - D6 -";
        const std::string a3 = "G5 - E5 C5 E5 - G5 . | G5 - F5 D5 B4 - D5 . | C5 - A4 C5 F5 - A5 . | G5 - F5 - D5 - B4 -";
        s.form = {{"C G Am F", a}, {"C G F G", a2}, {"Am F C G", b}, {"C G F G", a3}};
        list.push_back(s);
    }
    {
        Song s;
        s.name = "world2";
        s.bpm = 105;
        s.lead = Tone{.wave = Wave::Saw, .env = env(0.01, 0.2, 0.6, 0.1), .vibratoRate = 5.5, .vibratoDepth = 0.25, .cutoff = 2400, .resonance = 1.4};
        s.bass = Tone{.wave = Wave::Square, .duty = 0.5, .env = env(0.003, 0.15, 0.3, 0.05), .cutoff = 700};
        s.chord = Tone{.wave = Wave::Square, .duty = 0.5, .env = env(0.001, 0.12, 0.0, 0.05), .cutoff = 2500};
        s.bassPattern = "R..R..F.R..R.F..";
        s.chordPattern = "0.1.2.1.0.1.2.3.";
        s.drums = {"x..x..x.........", "........x.......", "o.oxo.oxo.oxo.ox", "..x..x....x..x.o"};
        s.echo = 0.38;
        const std::string a = "D5 - E5 F5 E5 - D5 . | A4 - Bb4 A4 G4 - A4 . | Bb4 - D5 - F5 - E5 D5 | C#5 - - - A4 - - .";
        const std::string a2 = "D5 - E5 F5 G5 - F5 E5 | F5 - E5 D5 A4 - - . | D5 - F5 - Bb5 - A5 G5 | A5 - G5 F5 E5 - C#5 .";
        const std::string b = "G5 - - F5 D5 - Bb4 . | A4 - D5 - F5 - A5 . | Bb5 - A5 G5 F5 - D5 . | E5 - F5 - E5 - C#5 -";
        s.form = {{"Dm Dm Bb A", a}, {"Dm Dm Bb A", a2}, {"Gm Dm Bb A", b}, {"Dm Dm Bb A", a}};
        list.push_back(s);
    }
    {
        Song s;
        s.name = "world3";
        s.bpm = 90;
        s.lead = Tone{.wave = Wave::Sine, .env = env(0.005, 0.5, 0.3, 0.5), .vibratoRate = 4.5, .vibratoDepth = 0.1, .volume = 1.2};
        s.bass = Tone{.wave = Wave::Triangle, .env = env(0.02, 0.4, 0.6, 0.3), .cutoff = 900};
        s.chord = Tone{.wave = Wave::Saw, .env = env(0.4, 0.5, 0.7, 0.6), .cutoff = 1100, .detune = 12};
        s.padChords = true;
        s.chordVolume = 0.1;
        s.bassPattern = "R-------F-------";
        s.drums = {"x.......x.......", "........o.......", "....o.......o..o", ""};
        s.echo = 0.45;
        const std::string a = "E5 - - A5 - - C6 B5 | A5 - - - F5 - - . | G5 - - E5 - - C5 D5 | D5 - - - B4 - - .";
        const std::string b = "C6 - - A5 - - F5 . | D6 - - B5 - - G5 . | B5 - - G5 - - E5 . | C6 - - - A5 - - .";
        const std::string a2 = "E5 - - A5 - - C6 B5 | A5 - - - F5 - E5 . | E5 - G#5 - B5 - E6 - | D6 - C6 - B5 - G#5 -";
        s.form = {{"Am F C G", a}, {"F G Em Am", b}, {"Am F E E", a2}};
        list.push_back(s);
    }
    {
        Song s;
        s.name = "world4";
        s.bpm = 147;
        s.lead = Tone{.wave = Wave::Square, .duty = 0.5, .env = env(0.003, 0.1, 0.7, 0.05), .vibratoRate = 6, .vibratoDepth = 0.08, .cutoff = 3800, .detune = 8};
        s.bass = Tone{.wave = Wave::Saw, .env = env(0.002, 0.09, 0.5, 0.03), .cutoff = 900, .resonance = 2.0};
        s.chord = Tone{.wave = Wave::Square, .duty = 0.25, .env = env(0.001, 0.06, 0.0, 0.03), .cutoff = 3000};
        s.bassPattern = "RRORRRORRRORRFOR";
        s.chordPattern = "0123012301230123";
        s.chordVolume = 0.1;
        s.drums = {"x...x...x...x...", "....x.......x...", "oxoxoxoxoxoxoxOx", ""};
        s.echo = 0.25;
        const std::string a = "E5 - G5 - B5 - A5 G5 | E5 - - - G5 - E5 . | F#5 - A5 - D6 - C6 A5 | B5 - - - D#5 - F#5 -";
        const std::string a2 = "E5 - G5 - B5 - A5 G5 | C6 - B5 - G5 - E5 . | D5 - F#5 - A5 - D6 C6 | B5 - A5 - F#5 - D#5 -";
        const std::string b = "G5 - E5 G5 C6 - B5 G5 | A5 - F#5 A5 D6 - C6 A5 | B5 - - G5 E5 - G5 B5 | E6 - - - B5 - - .";
        const std::string b2 = "E6 - D6 C6 G5 - E5 G5 | F#6 - E6 D6 A5 - F#5 A5 | B5 - - - D#6 - - - | F#6 - - - B5 - - .";
        s.form = {{"Em C D B", a}, {"Em C D B", a2}, {"C D Em Em", b}, {"C D B B", b2}, {"Em C D B", a}};
        list.push_back(s);
    }
    {
        // The boss fight: driving and low, a minor riff over pounding toms, the world 4 key a
        // step down so the fight sounds apart from the level around it.
        Song s;
        s.name = "boss";
        s.bpm = 150;
        s.lead = Tone{.wave = Wave::Saw, .env = env(0.003, 0.12, 0.6, 0.05), .vibratoRate = 6.5, .vibratoDepth = 0.12, .cutoff = 3000, .resonance = 1.3, .detune = 10};
        s.bass = Tone{.wave = Wave::Square, .duty = 0.5, .env = env(0.002, 0.08, 0.6, 0.03), .cutoff = 700, .resonance = 1.8};
        s.chord = Tone{.wave = Wave::Square, .duty = 0.125, .env = env(0.001, 0.05, 0.0, 0.03), .cutoff = 2600};
        s.bassPattern = "RRRORRFRRRRORFOR";
        s.chordPattern = "0.0.1.0.0.0.2.1.";
        s.chordVolume = 0.09;
        s.drums = {"x..x..x.x..x..x.", "....x.......x..x", "o.o.o.o.o.o.o.oO", "..........x.x.xx"};
        s.echo = 0.2;
        const std::string a = "D5 - - D5 F5 - E5 D5 | C#5 - - - A4 - - . | Bb4 - - D5 G5 - F5 E5 | A5 - - - C#5 - E5 -";
        const std::string a2 = "D5 - - D5 F5 - A5 F5 | G5 - - F5 E5 - C#5 . | D5 - F5 - Bb5 - A5 G5 | A5 - G5 - F5 - E5 -";
        const std::string b = "F5 - - A5 D6 - C6 A5 | G5 - - Bb5 E6 - D6 Bb5 | A5 - - C#6 E6 - - - | A5 - - - . . E5 -";
        s.form = {{"Dm A Gm A", a}, {"Dm A Gm A", a2}, {"Dm Gm A A", b}, {"Dm A Gm A", a}};
        list.push_back(s);
    }
    return list;
}

}  // namespace

std::vector<MusicLoop> renderMusic() {
    std::vector<MusicLoop> loops;
    // Each song gets a renderer of its own, so buffers and seeds do not carry over. An exception
    // from one song ends the whole run.
    for (const Song& s : songs()) loops.push_back(render(s));
    return loops;
}

}  // namespace sfxgen
