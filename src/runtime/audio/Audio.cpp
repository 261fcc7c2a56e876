// Clips, voices and the SDL_mixer device behind rt/audio/Audio.hpp.
//
// Every voice is first a record with a start time and a clip length; the mixer only mirrors it.
// Channels are chosen from the records (slot i is mixer channel i), never from the mixer, so a run
// with a device and a run without one make the same choices and report the same isPlaying.
#include "rt/audio/Audio.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Time.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace rt {
namespace {

namespace fs = std::filesystem;

// The slot after the effect channels 0 to 31. The free-channel search stops below it, so an effect
// never takes it.
constexpr int kMusicSlot = Audio::kChannels;

// What one slot last played. The record stays active after a clip runs out, since the end is
// worked out from start and duration when asked; only stop and stopAll clear active.
struct VoiceRecord {
    uint32_t serial = 0;
    bool active = false;
    bool loop = false;
    bool music = false;
    float start = 0.0f;
    float duration = 0.0f;
    float volume = 1.0f;
    std::shared_ptr<const SoundClipData> clip;
};

// Samples have to be freed while the mixer is open, so shutdown empties the caches before
// Mix_CloseAudio.
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

struct AudioState {
    std::string assetDir;
    bool device = false;
    float listener = 1.0f;
    float music = 1.0f;
    uint32_t nextSerial = 1;
    std::array<VoiceRecord, Audio::kChannels + 1> voices;
    // A name that failed to load is kept with a null clip, so the disk is not searched again until
    // setAssetDir clears the map.
    std::map<std::string, std::shared_ptr<const SoundClipData>, std::less<>> clips;
    // Keyed by the clip itself, held, so a forgotten clip's address is never reused for a stale sample.
    std::map<std::shared_ptr<const SoundClipData>, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    std::map<std::shared_ptr<const SoundClipData>, std::unique_ptr<Mix_Music, MusicDeleter>> tracks;
    std::set<std::string, std::less<>> reported;
};

AudioState& state() {
    // Never destroyed: sources still alive when the program ends stop their voices in destructors.
    static auto* s = [] {
        auto* created = new AudioState();
        created->assetDir = Engine::assetDir();
        return created;
    }();
    return *s;
}

// insert reports false for a key already present, so a fault met every frame logs one line. The
// key's prefix keeps different faults of one name apart.
void reportOnce(const std::string& key, const std::string& line) {
    if (state().reported.insert(key).second) log(line);
}

// Keeps a name inside the asset folder and free of an extension: "ui/click" passes, while
// "/click", "../click" and "click.wav" fail. The cast matters because isalnum is undefined for
// negative char values.
bool plainName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/';
    });
}

// Starts at the last, highest byte and shifts towards the first: 44 AC 00 00 gives 0, 0, 0xAC,
// then 0xAC44, which is 44100.
uint32_t readLittle(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

/// Reads the format and data size of a RIFF WAVE file; the samples themselves are left on disk.
std::string readWavInfo(const std::string& path, SoundClipData& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return "is not a RIFF WAVE file";
    }
    uint32_t byteRate = 0;
    bool haveFormat = false;
    unsigned char header[8];
    // Each chunk is a four-byte name and a little-endian size, then the content. A file that ends
    // before a data chunk fails the next read and leaves the loop.
    while (in.read(reinterpret_cast<char*>(header), 8)) {
        const uint32_t size = readLittle(header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(format), 16)) return "has a short format chunk";
            out.channels = static_cast<int>(readLittle(format + 2, 2));
            out.sampleRate = static_cast<int>(readLittle(format + 4, 4));
            byteRate = readLittle(format + 8, 4);
            haveFormat = true;
            // Skips any format extension and the pad byte after an odd size: a size of 18 skips 2,
            // a size of 16 skips nothing. The check above keeps size - 16 from wrapping below
            // zero.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) return "has its data before its format";
            if (byteRate == 0 || out.channels <= 0 || out.sampleRate <= 0) return "has an unusable format";
            // The length comes from the chunk size alone: 88200 bytes at 176400 bytes per second
            // last 0.5 s. The empty string returned next means success.
            out.duration = static_cast<float>(static_cast<double>(size) / byteRate);
            return {};
        } else {
            // RIFF pads content to an even length, so a chunk of 5 bytes is skipped as 6; without
            // that the next header would be read one byte early.
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return "has no data chunk";
}

bool assetFoldersExist() {
    std::error_code ec;
    const fs::path dir(state().assetDir);
    return fs::is_directory(dir / "sounds", ec) || fs::is_directory(dir / "music", ec);
}

// The end is exclusive: a 0.5 s clip started at 10.0 plays at 10.4 and has ended at 10.5. A clip
// of no length never plays unless it loops, and a loop plays until stopped or replaced.
bool simulatedPlaying(const VoiceRecord& v) {
    if (!v.active) return false;
    if (v.loop) return true;
    const float elapsed = Time::unscaledTime() - v.start;
    return elapsed >= 0.0f && elapsed < v.duration;
}

// Turns a handle into its record, or null when it is invalid, stopped or replaced. If slot 3 was
// handed out with serial 7 and now holds serial 9, the old handle cannot stop the newer sound.
VoiceRecord* record(Audio::Voice voice) {
    if (voice.slot < 0 || voice.slot > kMusicSlot) return nullptr;
    VoiceRecord& v = state().voices[voice.slot];
    return v.serial == voice.serial && v.active ? &v : nullptr;
}

// Adding 0.5 rounds to the nearest step where the cast alone would cut off: with a maximum of 128,
// 0.2 gives 25.6 and so 26.
int mixerVolume(float volume) { return static_cast<int>(clamp01(volume) * MIX_MAX_VOLUME + 0.5f); }

// The factors multiply: a music voice at 0.8 with listener and music volumes of 0.5 is heard at
// 0.2. Without a device nothing happens here, so init applies the stored volumes once it has
// opened one.
void applyVolume(int slot) {
    AudioState& s = state();
    if (!s.device) return;
    const VoiceRecord& v = s.voices[slot];
    const float heard = clamp01(v.volume) * s.listener * (slot == kMusicSlot ? s.music : 1.0f);
    if (slot == kMusicSlot) Mix_VolumeMusic(mixerVolume(heard));
    else Mix_Volume(slot, mixerVolume(heard));
}

// Loads a sample on first use; the cache owns the returned pointer. A failed load is kept too, as
// null, so the file is tried once per clip until shutdown empties the cache.
Mix_Chunk* chunkFor(const std::shared_ptr<const SoundClipData>& clip) {
    AudioState& s = state();
    auto it = s.chunks.find(clip);
    if (it == s.chunks.end()) {
        Mix_Chunk* chunk = clip->file.empty() ? nullptr : Mix_LoadWAV(clip->file.c_str());
        if (!chunk) reportOnce("chunk/" + clip->name, "audio: sound '" + clip->name + "' cannot be loaded: " + Mix_GetError());
        it = s.chunks.emplace(clip, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)).first;
    }
    return it->second.get();
}

Mix_Music* trackFor(const std::shared_ptr<const SoundClipData>& clip) {
    AudioState& s = state();
    auto it = s.tracks.find(clip);
    if (it == s.tracks.end()) {
        Mix_Music* track = clip->file.empty() ? nullptr : Mix_LoadMUS(clip->file.c_str());
        if (!track) reportOnce("music/" + clip->name, "audio: music '" + clip->name + "' cannot be loaded: " + Mix_GetError());
        it = s.tracks.emplace(clip, std::unique_ptr<Mix_Music, MusicDeleter>(track)).first;
    }
    return it->second.get();
}

void halt(int slot) {
    if (!state().device) return;
    if (slot == kMusicSlot) Mix_HaltMusic();
    else Mix_HaltChannel(slot);
}

} // namespace

const std::string& SoundClip::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

SoundClip SoundClip::find(std::string_view name) {
    AudioState& s = state();
    if (auto it = s.clips.find(name); it != s.clips.end()) return SoundClip(it->second);
    std::shared_ptr<const SoundClipData> found;
    if (!plainName(name)) {
        reportOnce("name/" + std::string(name),
                   "audio: sound name '" + std::string(name) + "' has characters other than letters, digits, '_', '-' and '/'");
    } else {
        std::string error = "is in neither sounds/ nor music/ of " + s.assetDir;
        // The first file that exists decides: if the one in sounds is unreadable, the search ends
        // with its error and does not fall back to music.
        for (const char* folder : {"sounds", "music"}) {
            const fs::path path = fs::path(s.assetDir) / folder / (std::string(name) + ".wav");
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) continue;
            auto data = std::make_shared<SoundClipData>();
            data->name = std::string(name);
            data->file = path.string();
            error = readWavInfo(data->file, *data);
            if (error.empty()) found = std::move(data);
            else error = folder + ("/" + std::string(name) + ".wav " + error);
            break;
        }
        if (!found) reportOnce("clip/" + std::string(name), "audio: sound '" + std::string(name) + "' " + error);
    }
    s.clips.emplace(std::string(name), found);
    return SoundClip(found);
}

// The text returned names what was expected; an empty one means success. Once an asset folder
// exists, a name that does not load is refused here.
std::string FieldCodec<SoundClip>::read(const Json& j, SoundClip& out, LoadContext&) {
    if (j.is_null()) {
        out = SoundClip();
        return {};
    }
    if (!j.is_string()) return "a sound name, got " + detail::describe(j);
    const std::string name = j.get<std::string>();
    if (!plainName(name)) return "a sound name of letters, digits, '_', '-' and '/', got '" + name + "'";
    if (!assetFoldersExist()) {
        // Without generated sounds (content checks before the assets are built) names cannot be
        // confirmed; the clip keeps its name and plays as silence of no length.
        auto unconfirmed = std::make_shared<SoundClipData>();
        unconfirmed->name = name;
        out = SoundClip(std::move(unconfirmed));
        return {};
    }
    SoundClip clip = SoundClip::find(name);
    if (clip.empty()) return "a readable sound in assets/sounds or assets/music, got '" + name + "'";
    out = clip;
    return {};
}

Json FieldCodec<SoundClip>::write(const SoundClip& v) { return v.empty() ? Json() : Json(v.name()); }

namespace Audio {

namespace {
// Probing ALSA on a machine without sound hardware fills stderr with the library's own errors;
// when there is plainly nothing to open, say so in one line instead.
bool nothingToOpen() {
    // A driver chosen by hand is tried even with no hardware. So is a sound server, found by its
    // socket or PULSE_SERVER; the kernel's card list decides when neither is present.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ec;
        for (const char* server : {"/pulse/native", "/pipewire-0"}) {
            if (std::filesystem::exists(std::string(runtime) + server, ec)) return false;
        }
    }
    if (std::getenv("PULSE_SERVER")) return false;
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true; // no ALSA in this kernel at all
    std::string first;
    std::getline(cards, first);
    return first.find("no soundcards") != std::string::npos;
}
}

bool init(bool headless) {
    AudioState& s = state();
    if (s.device) return true;
    if (headless) {
        log("audio: headless run, sound is off");
        return false;
    }
    if (nothingToOpen()) {
        log("audio: no sound device (no sound card or sound server found); the game runs silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        log(std::string("audio: no sound device (") + Mix_GetError() + "); the game runs silent");
        // Undoes the successful SDL_InitSubSystem here, since shutdown skips its cleanup while
        // device is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Slot numbers double as channel numbers, so the mixer needs as many channels as there are
    // effect records.
    Mix_AllocateChannels(kChannels);
    s.device = true;
    for (int slot = 0; slot <= kMusicSlot; ++slot) applyVolume(slot);
    return true;
}

void shutdown() {
    AudioState& s = state();
    stopAll();
    if (!s.device) return;
    s.chunks.clear();
    s.tracks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = false;
}

bool hasDevice() { return state().device; }

void setAssetDir(std::string dir) {
    AudioState& s = state();
    s.assetDir = std::move(dir);
    // Clips already held by sources stay usable, as they share ownership. Clearing reported lets a
    // name missing in the new folder be logged again.
    s.clips.clear();
    s.reported.clear();
}

const std::string& assetDir() { return state().assetDir; }

void setListenerVolume(float volume) {
    state().listener = clamp01(volume);
    for (int slot = 0; slot <= kMusicSlot; ++slot) applyVolume(slot);
}
float listenerVolume() { return state().listener; }

void setMusicVolume(float volume) {
    state().music = clamp01(volume);
    applyVolume(kMusicSlot);
}
float musicVolume() { return state().music; }

void playClipAtPoint(const SoundClip& clip, const Vec3& position, float volume) { play(clip, volume, false); }

Voice play(const SoundClip& clip, float volume, bool loop, bool music) {
    if (clip.empty()) return {};
    AudioState& s = state();
    int slot = kMusicSlot;
    if (!music) {
        slot = -1;
        // Takes the lowest slot whose record is over, judged by the clock and not the mixer. Music
        // skips this and replaces whatever track was there.
        for (int i = 0; i < kChannels && slot < 0; ++i) {
            if (!simulatedPlaying(s.voices[i])) slot = i;
        }
        // Every channel busy: the new sound is dropped, as a full mixer would.
        if (slot < 0) return {};
    }
    VoiceRecord& v = s.voices[slot];
    v.serial = s.nextSerial++;
    v.active = true;
    v.loop = loop;
    v.music = music;
    v.start = Time::unscaledTime();
    v.duration = clip.length();
    v.volume = volume;
    v.clip = clip.handle();
    if (s.device) {
        // The mixer can still be sounding when the record's time is up, so the channel is halted
        // first, and its volume is set before the new sound starts.
        halt(slot);
        applyVolume(slot);
        if (music) {
            if (Mix_Music* track = trackFor(v.clip)) Mix_PlayMusic(track, loop ? -1 : 0);
        } else if (Mix_Chunk* chunk = chunkFor(v.clip)) {
            Mix_PlayChannel(slot, chunk, loop ? -1 : 0);
        }
    }
    // The voice is valid even when no device is open or the sample failed to load; the record
    // alone decides isPlaying.
    return {slot, v.serial};
}

void stop(Voice voice) {
    if (VoiceRecord* v = record(voice)) {
        v->active = false;
        halt(voice.slot);
    }
}

bool isPlaying(Voice voice) {
    const VoiceRecord* v = record(voice);
    return v && simulatedPlaying(*v);
}

void setVolume(Voice voice, float volume) {
    if (VoiceRecord* v = record(voice)) {
        v->volume = volume;
        applyVolume(voice.slot);
    }
}

void stopAll() {
    AudioState& s = state();
    for (auto& v : s.voices) v.active = false;
    if (s.device) {
        // -1 addresses every channel; music is outside them and is halted separately.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
}

int playingCount() {
    const auto& voices = state().voices;
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), simulatedPlaying));
}

} // namespace Audio
} // namespace rt
