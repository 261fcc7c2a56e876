#pragma once
/// 16-bit PCM WAV files: writing rendered buffers and reading them back for checks.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sfxgen {

/// Writes interleaved samples in -1..1 as 16-bit PCM. Throws std::runtime_error on failure.
void writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int channels, int sampleRate);

/// What a WAV file holds, read back from disk.
struct WavInfo {
    int channels = 0, sampleRate = 0, bitsPerSample = 0;
    long frames = 0;
    std::vector<short> samples;  ///< interleaved
    double seconds() const { return sampleRate ? double(frames) / sampleRate : 0; }
};

/// Parses a PCM WAV file; an error message instead when it is missing or malformed.
std::optional<WavInfo> readWav(const std::filesystem::path& file, std::string& error);

}  // namespace sfxgen
