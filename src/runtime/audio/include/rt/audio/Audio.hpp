#pragma once
/// Sound: clips, sound sources on objects, sounds played at a point, and the global volumes.
///
/// Clips are WAV files found by name in the asset folder: assets/sounds/<name>.wav, else
/// assets/music/<name>.wav. Effects play on 32 mixer channels; a source with the music flag
/// streams its clip as the one music track. Without a sound device (headless runs, machines
/// without audio, or before Audio::init) everything stays silent and every call still works:
/// whether a sound is playing is worked out from its clip's length and the unscaled clock in
/// every case, so game logic that asks runs the same with and without a device.
#include "rt/core/Reflect.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

struct SoundClipData {
    std::string name;
    std::string file;      ///< absolute path of the WAV file
    float duration = 0.0f; ///< seconds
    int sampleRate = 0;
    int channels = 0;
};

/// A handle to a loaded clip; an empty one plays nothing.
class SoundClip {
public:
    SoundClip() = default;
    explicit SoundClip(std::shared_ptr<const SoundClipData> data) : data_(std::move(data)) {}
    /// The clip of this name, read once and shared; an empty clip (logged once) when there is no
    /// readable WAV of that name.
    static SoundClip find(std::string_view name);

    bool empty() const { return !data_; }
    explicit operator bool() const { return !empty(); }
    const SoundClipData* data() const { return data_.get(); }
    const std::shared_ptr<const SoundClipData>& handle() const { return data_; }
    const std::string& name() const;
    /// Seconds, 0 for an empty clip.
    float length() const { return data_ ? data_->duration : 0.0f; }
    bool operator==(const SoundClip& other) const { return data_ == other.data_; }

private:
    std::shared_ptr<const SoundClipData> data_;
};

/// Written in documents as the clip's name ("coin"), or null.
template <>
struct FieldCodec<SoundClip> {
    static std::string read(const Json& j, SoundClip& out, LoadContext&);
    static Json write(const SoundClip& v);
    static void copy(SoundClip& dst, const SoundClip& src, LoadContext&) { dst = src; }
};

namespace Audio {

inline constexpr int kChannels = 32;

/// Opens the sound device unless headless; without one, logs one line and stays silent.
/// Returns whether a device is open.
bool init(bool headless);
/// Stops everything and closes the device.
void shutdown();
bool hasDevice();

/// Folder holding sounds/ and music/ (the build's asset folder unless set, or
/// $QUILLMOOR_ASSET_DIR). Setting it forgets the clips read so far.
void setAssetDir(std::string dir);
const std::string& assetDir();

/// Global volume of everything heard, 0..1.
void setListenerVolume(float volume);
float listenerVolume();
/// Volume of the music track on top of the listener volume, 0..1.
void setMusicVolume(float volume);
float musicVolume();

/// Plays a clip once where the world point is; the game is 2D and hears every point alike.
void playClipAtPoint(const SoundClip& clip, const Vec3& position, float volume = 1.0f);

/// One sound playing on a channel (or as the music track). A handle whose sound ended, or was
/// replaced, reads as not playing; stopping it then does nothing.
struct Voice {
    int slot = -1;
    uint32_t serial = 0;
};
/// Starts a clip; an invalid voice when the clip is empty or all channels are busy.
Voice play(const SoundClip& clip, float volume, bool loop, bool music = false);
void stop(Voice voice);
bool isPlaying(Voice voice);
void setVolume(Voice voice, float volume);
/// Stops every sound and the music.
void stopAll();
/// Sounds playing now (the music track included).
int playingCount();

} // namespace Audio

class SoundSource : public Component {
public:
    SoundClip clip;
    float volume = 1.0f;
    bool loop = false;
    /// Plays clip whenever the source is enabled on an active object.
    bool playOnAwake = true;
    /// Streams clip as the music track (one at a time; a new one replaces the old).
    bool music = false;

    /// Plays clip from its start, replacing what play started before.
    void play();
    /// Stops clip and every one-shot of this source.
    void stop();
    /// Whether the clip started by play is still sounding.
    bool isPlaying() const;
    /// Plays a clip once at volumeScale times the source's volume, beside whatever plays.
    void playOneShot(const SoundClip& oneShot, float volumeScale = 1.0f);

    void onEnable() override;
    void onDisable() override;
    /// Carries volume changes made by code to the sounds playing.
    void update() override;
    ~SoundSource() override;

    static void reflect(Reflect<SoundSource>& r);

private:
    struct OneShot {
        Audio::Voice voice;
        float scale = 1.0f;
    };
    /// The latest one-shots, so stop and a change of volume reach them.
    static constexpr int kTrackedOneShots = 8;

    Audio::Voice voice_;
    std::array<OneShot, kTrackedOneShots> oneShots_{};
    int nextOneShot_ = 0;
    float appliedVolume_ = 1.0f;
};

/// Registers "rt::SoundSource".
void registerAudio(Registry& registry);

} // namespace rt
