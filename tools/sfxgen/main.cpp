// sfxgen: synthesises the game's sound effects and music loops, writes them as WAV files
// with a sounds.json index, then reads everything back and checks it.
// `sfxgen --verify DIR` only checks an existing output.
#include "Sounds.hpp"
#include "Wav.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

using nlohmann::ordered_json;

// Rounding moves a duration by at most about half a millisecond, which fits within the 1 ms
// tolerance in verify.
double roundMs(double seconds) { return std::round(seconds * 1000) / 1000; }

// The index is written after all the WAV files, so an exception while rendering or saving leaves
// sounds.json untouched. Directories are created first because opening an output stream doesn't
// create them.
void write(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "sounds");
    std::filesystem::create_directories(dir / "music");
    ordered_json index;
    // An explicit object makes an empty group serialise as {} rather than null.
    index["sounds"] = ordered_json::object();
    for (const sfxgen::Clip& clip : sfxgen::renderEffects()) {
        // The path is kept relative to the output directory, so the directory can be moved; verify
        // joins the two again.
        const std::string file = "sounds/" + clip.name + ".wav";
        sfxgen::writeWav(dir / file, clip.samples, 1, sfxgen::kEffectRate);
        index["sounds"][clip.name] = {{"file", file},
                                      {"duration", roundMs(double(clip.samples.size()) / sfxgen::kEffectRate)},
                                      {"channels", 1},
                                      {"sampleRate", sfxgen::kEffectRate}};
    }
    index["music"] = ordered_json::object();
    for (const sfxgen::MusicLoop& loop : sfxgen::renderMusic()) {
        const std::string file = "music/" + loop.name + ".wav";
        sfxgen::writeWav(dir / file, loop.samples, 2, sfxgen::kMusicRate);
        // Duration counts frames, not samples: the interleaved stereo buffer holds two samples per
        // frame.
        index["music"][loop.name] = {{"file", file},
                                     {"duration", roundMs(double(loop.samples.size() / 2) / sfxgen::kMusicRate)},
                                     {"channels", 2},
                                     {"sampleRate", sfxgen::kMusicRate},
                                     {"loop", true},
                                     {"bpm", loop.bpm},
                                     {"bars", loop.bars}};
    }
    std::ofstream out(dir / "sounds.json");
    out << index.dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write sounds.json");
}

/// One line per fault in the written files: unreadable or mislabelled WAVs, silent or clipped
/// clips, a loop that is not a whole number of bars long or jumps at its seam.
std::vector<std::string> verify(const std::filesystem::path& dir) {
    std::vector<std::string> faults;
    ordered_json index;
    try {
        std::ifstream in(dir / "sounds.json");
        // Without a readable index there is nothing to look up, so this fault and a parse error
        // are returned alone. Later faults are collected so that one run can list several.
        if (!in) return {"sounds.json: cannot open"};
        index = ordered_json::parse(in);
    } catch (const std::exception& e) {
        return {std::string("sounds.json: ") + e.what()};
    }
    for (const char* group : {"sounds", "music"}) {
        // An empty group counts as a fault too, so a run that rendered nothing doesn't pass.
        if (!index.contains(group) || !index[group].is_object() || index[group].empty()) {
            faults.push_back(std::string("sounds.json: no ") + group);
            continue;
        }
        for (const auto& [name, entry] : index[group].items()) {
            const std::string where = "sounds.json: " + name + ": ";
            std::string error;
            const auto wav = sfxgen::readWav(dir / entry.value("file", ""), error);
            if (!wav) {
                faults.push_back(where + entry.value("file", "?") + ": " + error);
                continue;
            }
            if (wav->channels != entry.value("channels", 0) || wav->sampleRate != entry.value("sampleRate", 0))
                faults.push_back(where + "channels or sample rate differ from the file");
            // A missing duration defaults to -1, which can't match because the measured length is
            // never negative.
            if (std::abs(wav->seconds() - entry.value("duration", -1.0)) > 0.001) faults.push_back(where + "duration differs from the file");
            int peak = 0, clipped = 0;
            for (short s : wav->samples) {
                peak = std::max(peak, std::abs(int(s)));
                // Samples are widened to int before abs, so -32768 gives 32768 and counts as
                // clipped. Up to four full-scale samples are tolerated below.
                if (std::abs(int(s)) >= 32767) ++clipped;
            }
            if (peak < 3000) faults.push_back(where + "nearly silent");
            if (clipped > 4) faults.push_back(where + std::to_string(clipped) + " clipped samples");
            if (std::string(group) == "music") {
                const double bpm = entry.value("bpm", 0.0);
                // A bar is four beats. At 22050 Hz, 120 bpm and 8 bars this gives 22050 * 0.5 * 4
                // * 8 = 352800 frames. A missing or non-positive bpm yields -1, which no frame
                // count equals.
                const long expected = bpm > 0 ? std::lround(wav->sampleRate * 60.0 / bpm * 4 * entry.value("bars", 0)) : -1;
                if (wav->frames != expected) faults.push_back(where + "length is not a whole number of bars");
                const int ch = wav->channels;
                // Each channel is judged on its own, since neighbouring interleaved samples belong
                // to different channels. A loop needs at least two frames to have a step to
                // compare.
                for (int c = 0; c < ch && wav->frames > 1; ++c) {
                    int largestStep = 0;
                    for (long i = 1; i < wav->frames; ++i)
                        largestStep = std::max(largestStep, std::abs(wav->samples[size_t(i * ch + c)] - wav->samples[size_t((i - 1) * ch + c)]));
                    // The step from the last frame back to the first is held against the largest
                    // step inside the loop, so the limit adapts to the material: if neighbours
                    // differ by up to 900, a seam of 900 passes and 901 is reported.
                    const int seam = std::abs(wav->samples[size_t(c)] - wav->samples[size_t((wav->frames - 1) * ch + c)]);
                    if (seam > largestStep) faults.push_back(where + "jumps at the loop point");
                }
            }
        }
    }
    return faults;
}

// Faults go to stderr, and the result becomes the exit status: 0 for none, 1 for one or more.
int report(const std::vector<std::string>& faults) {
    for (const std::string& f : faults) std::fprintf(stderr, "sfxgen: %s\n", f.c_str());
    return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The option is recognised only with exactly three arguments, counting the program name; other
    // counts except two print the usage and return 2.
    const bool verifyOnly = argc == 3 && std::string(argv[1]) == "--verify";
    if (argc != 2 && !verifyOnly) {
        std::fprintf(stderr, "usage: sfxgen OUTPUT_DIR | sfxgen --verify OUTPUT_DIR\n");
        return 2;
    }
    // The directory is the last argument in both forms.
    const std::filesystem::path dir = argv[argc - 1];
    if (!verifyOnly) {
        try {
            write(dir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sfxgen: %s\n", e.what());
            return 1;
        }
    }
    // Freshly written output is checked from disk just like existing output, so a successful write
    // can still end with status 1.
    return report(verify(dir));
}
