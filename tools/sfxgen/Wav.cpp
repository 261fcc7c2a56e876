/*
 * Converts between sample buffers and little-endian RIFF files. writeWav builds the whole file in
 * memory and writes it in one go, throwing on failure; readWav loads a file whole and walks its
 * chunks, reporting problems through its error string. The reader accepts extra chunks that the
 * writer doesn't produce, but needs the format before the data.
 */
#include "Wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace sfxgen {
namespace {

void put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}

void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}

// The top byte is widened to unsigned first, since shifting it as an int could reach the sign bit.
uint32_t get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

void writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int channels, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size excludes its own first 8 bytes: 44 header bytes minus 8 leaves 36.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, uint16_t(channels));
    put32(out, uint32_t(sampleRate));
    put32(out, uint32_t(sampleRate * channels * 2));
    put16(out, uint16_t(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    // Clamping before scaling prevents wraparound in the 16-bit cast. The range is symmetric: -1
    // becomes -32767, and -32768 is not written.
    for (float s : samples) put16(out, uint16_t(int16_t(std::lround(std::clamp(double(s), -1.0, 1.0) * 32767))));
    std::ofstream f(file, std::ios::binary);
    f.write(out.data(), std::streamsize(out.size()));
    if (!f) throw std::runtime_error("cannot write " + file.string());
}

std::optional<WavInfo> readWav(const std::filesystem::path& file, std::string& error) {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        error = "cannot open";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    for (size_t pos = 12; pos + 8 <= bytes.size();) {
        const uint32_t size = get32(&bytes[pos + 4]);
        const unsigned char* body = &bytes[pos + 8];
        // Checked before the body is read, so the field reads below stay inside the buffer.
        if (pos + 8 + size > bytes.size()) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
            if (get16(body) != 1) {
                error = "not PCM";
                return std::nullopt;
            }
            info.channels = get16(body + 2);
            info.sampleRate = int(get32(body + 4));
            info.bitsPerSample = get16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            // The first data chunk ends the parse, so a format chunk that comes later is not
            // considered.
            if (!haveFormat || info.bitsPerSample != 16 || info.channels < 1) {
                error = "data before a 16-bit PCM format chunk";
                return std::nullopt;
            }
            info.samples.resize(size / 2);
            for (size_t i = 0; i < info.samples.size(); ++i) info.samples[i] = short(get16(body + 2 * i));
            info.frames = long(info.samples.size() / size_t(info.channels));
            return info;
        }
        // Chunks are padded to even length: a 5-byte body advances the position by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    error = "no data chunk";
    return std::nullopt;
}

}  // namespace sfxgen
