// Sound without a device: clips by name, sources, one-shots, channels and the music track.
#include "rt/audio/Audio.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
// Tests advance the engine in steps of this length, so no real time has to pass.
constexpr float kFrame = 1.0f / 60.0f;

/// Writes a silent 16-bit mono WAV of the given length, with a chunk to skip before the samples.
void writeWav(const fs::path& file, float seconds, int sampleRate = 8000) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // WAV numbers are little-endian; writing them byte by byte gives the same file on any host.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.put(static_cast<char>(v >> (8 * i))); };
    // The sample count is cut to a whole number before doubling, so the data never ends in half a
    // sample. At 0.5 s and 8000 Hz that is 4000 samples and 8000 bytes.
    const uint32_t dataSize = static_cast<uint32_t>(seconds * sampleRate) * 2;
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, and the LIST chunk adds 8 + 4 = 12.
    u32(36 + 12 + dataSize);
    out << "WAVEfmt ";
    u32(16);
    // Format 1 is plain PCM, and the next value is the channel count.
    u16(1);
    u16(1);
    u32(sampleRate);
    // Bytes per second: one channel of two-byte samples, so 16000 at 8000 Hz.
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    // A reader that expects the samples right after the format chunk would fail here; it has to
    // skip this chunk by its size.
    out << "LIST";
    u32(4);
    out << "abcd";
    out << "data";
    u32(dataSize);
    for (uint32_t i = 0; i < dataSize; ++i) out.put('\0');
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        rt::Engine::instance().reset();
        // The process id keeps test processes running side by side out of each other's files.
        dir = fs::temp_directory_path() / ("quillmoor-audio-" + std::to_string(::getpid()));
        writeWav(dir / "sounds" / "beep.wav", 0.5f);
        writeWav(dir / "sounds" / "ui" / "click.wav", 0.1f);
        writeWav(dir / "music" / "theme.wav", 1.0f);
        std::ofstream(dir / "sounds" / "broken.wav") << "not a wave file";
        // The asset folder is shared by the whole process, so it is noted before the change and
        // put back in TearDown.
        originalAssetDir = rt::Audio::assetDir();
        rt::Audio::setAssetDir(dir.string());
        rt::registerAudio(rt::Registry::global());
        // Drops what the setup logged, so a test that counts lines sees its own.
        rt::takeLogLines();
        auto scene = std::make_unique<rt::Scene>("audio", -1);
        speaker = scene->createObject("Speaker");
        source = speaker->addComponent<rt::SoundSource>();
        // Turned off before the scene goes live, so that each test decides when the source starts.
        source->playOnAwake = false;
        source->clip = rt::SoundClip::find("beep");
        // The engine now owns the scene; speaker and source are plain pointers into it and must
        // not be used once that scene is gone.
        rt::Engine::instance().setScene(std::move(scene));
    }
    void TearDown() override {
        rt::Engine::instance().reset();
        rt::Audio::stopAll();
        rt::Audio::setAssetDir(originalAssetDir);
        fs::remove_all(dir);
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    static void seconds(float duration) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient just under 6 for 0.1 s still
        // runs 6 frames; 0.45 s runs 27.
        for (int i = 0, n = static_cast<int>(duration / kFrame + 0.5f); i < n; ++i) rt::Engine::instance().frame(kFrame);
    }

    fs::path dir;
    std::string originalAssetDir;
    rt::GameObject* speaker = nullptr;
    rt::SoundSource* source = nullptr;
};

TEST_F(AudioTest, ClipsAreFoundByNameWithTheirLength) {
    EXPECT_NEAR(rt::SoundClip::find("beep").length(), 0.5f, 1e-4f);
    EXPECT_NEAR(rt::SoundClip::find("theme").length(), 1.0f, 1e-4f) << "music/ is searched after sounds/";
    EXPECT_NEAR(rt::SoundClip::find("ui/click").length(), 0.1f, 1e-4f);
    EXPECT_EQ(rt::SoundClip::find("beep"), rt::SoundClip::find("beep")) << "read once and shared";
    rt::takeLogLines();
    // Five lookups but four distinct names, so the repeated one must not be logged again. The last
    // two try to leave the sound folders by a relative and an absolute path.
    for (const char* bad : {"missing", "missing", "broken", "../sounds/beep", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(rt::SoundClip::find(bad).empty());
    }
    const auto lines = rt::takeLogLines();
    ASSERT_EQ(lines.size(), 4u) << "each bad name is reported once";
    // Lines come in lookup order, so the second one is about the broken file.
    EXPECT_NE(lines[1].find("RIFF WAVE"), std::string::npos) << lines[1];
}

TEST_F(AudioTest, SourcePlaysForItsClipsLengthUnlessItLoops) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        source->loop = loop;
        EXPECT_FALSE(source->isPlaying());
        source->play();
        EXPECT_TRUE(source->isPlaying());
        // 0.45 s is still inside the 0.5 s clip; the next 0.1 s passes its end, where only the
        // looping source goes on.
        seconds(0.45f);
        EXPECT_TRUE(source->isPlaying());
        seconds(0.1f);
        EXPECT_EQ(source->isPlaying(), loop);
        source->stop();
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioTest, PlayOnAwakeFollowsTheObjectsActiveState) {
    source->playOnAwake = true;
    source->loop = true;
    // The object was already active when playOnAwake was switched on, so it is turned off and on
    // again to trigger the start.
    speaker->setActive(false);
    speaker->setActive(true);
    EXPECT_TRUE(source->isPlaying());
    speaker->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rt::Audio::playingCount(), 0);
}

TEST_F(AudioTest, HeadlessOneShotsAndPointSoundsPlayInSilence) {
    // Headless start opens no device and returns false, yet the sounds below must still be counted
    // and timed.
    EXPECT_FALSE(rt::Audio::init(true));
    const auto lines = rt::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(rt::Audio::hasDevice());

    source->playOneShot(rt::SoundClip::find("beep"), 0.5f);
    rt::Audio::playClipAtPoint(rt::SoundClip::find("ui/click"), rt::Vec3(3, 4, 0), 0.8f);
    EXPECT_EQ(rt::Audio::playingCount(), 2);
    EXPECT_FALSE(source->isPlaying()) << "a one-shot is not the source's clip";
    // 0.2 s outlasts the 0.1 s click but not the 0.5 s beep, which ends during the 0.4 s that
    // follow.
    seconds(0.2f);
    EXPECT_EQ(rt::Audio::playingCount(), 1);
    seconds(0.4f);
    EXPECT_EQ(rt::Audio::playingCount(), 0);

    rt::Audio::playClipAtPoint(rt::SoundClip(), rt::Vec3(0.0f));
    EXPECT_EQ(rt::Audio::playingCount(), 0) << "an empty clip plays nothing";
}

TEST_F(AudioTest, StopAlsoEndsTheSourcesOneShots) {
    source->play();
    source->playOneShot(rt::SoundClip::find("theme"));
    source->playOneShot(rt::SoundClip::find("beep"));
    rt::Audio::playClipAtPoint(rt::SoundClip::find("theme"), rt::Vec3(0.0f));
    // The source's clip, its two one-shots and the point sound; no frame has run, so none can have
    // ended.
    EXPECT_EQ(rt::Audio::playingCount(), 4);
    source->stop();
    EXPECT_EQ(rt::Audio::playingCount(), 1) << "the point sound belongs to no source";
}

TEST_F(AudioTest, AtMostThirtyTwoSoundsPlayAndEndedOnesFreeTheirChannels) {
    const rt::SoundClip beep = rt::SoundClip::find("beep");
    // No frame runs between the 40 requests, so no channel comes free and the last 8 are dropped.
    for (int i = 0; i < 40; ++i) rt::Audio::playClipAtPoint(beep, rt::Vec3(0.0f));
    EXPECT_EQ(rt::Audio::playingCount(), rt::Audio::kChannels);
    const rt::Audio::Voice dropped = rt::Audio::play(beep, 1.0f, false);
    // A refused sound returns a voice with slot -1, which isPlaying() must accept and answer with
    // false.
    EXPECT_EQ(dropped.slot, -1);
    EXPECT_FALSE(rt::Audio::isPlaying(dropped));
    seconds(0.6f);
    const rt::Audio::Voice again = rt::Audio::play(beep, 1.0f, false);
    EXPECT_TRUE(rt::Audio::isPlaying(again)) << "ended sounds free their channels";
}

TEST_F(AudioTest, ANewMusicTrackReplacesTheOldOne) {
    auto* other = speaker->addComponent<rt::SoundSource>();
    for (rt::SoundSource* s : {source, other}) {
        // The music flag puts both sources on the one music track; without it they would play side
        // by side.
        s->music = true;
        s->loop = true;
        s->clip = rt::SoundClip::find("theme");
    }
    source->play();
    other->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    // The source still thinks of a track it started earlier, so stop() must tell that one from the
    // track now playing.
    source->stop();
    EXPECT_TRUE(other->isPlaying()) << "stopping a replaced track leaves the new one alone";
    EXPECT_EQ(rt::Audio::playingCount(), 1);
}

TEST_F(AudioTest, ADeviceChangesNothingTheGameCanSeeAndAMissingOneIsOneLine) {
    struct Case {
        const char* driver;
        bool opens;
    };
    // SDL's dummy driver mixes into nothing; an unknown driver stands for a machine without sound.
    const Case cases[] = {{"dummy", true}, {"no-such-driver", false}};
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned; afterwards the old pointer
    // serves only as a null test.
    const std::string restore = previous ? previous : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        ::setenv("SDL_AUDIODRIVER", c.driver, 1);
        rt::takeLogLines();
        EXPECT_EQ(rt::Audio::init(false), c.opens);
        EXPECT_EQ(rt::Audio::hasDevice(), c.opens);
        source->play();
        source->playOneShot(rt::SoundClip::find("ui/click"));
        // Three sounds are now running, of 0.5 s, 0.1 s and 1 s. After 0.2 s just the 0.1 s
        // one-shot is over, with or without a device.
        const rt::Audio::Voice music = rt::Audio::play(rt::SoundClip::find("theme"), 0.7f, false, true);
        rt::Audio::setListenerVolume(0.5f);
        rt::Audio::setMusicVolume(0.5f);
        seconds(0.2f);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_TRUE(rt::Audio::isPlaying(music));
        EXPECT_EQ(rt::Audio::playingCount(), 2) << "the one-shot ended";
        const auto lines = rt::takeLogLines();
        EXPECT_EQ(lines.size(), c.opens ? 0u : 1u) << (lines.empty() ? "" : lines[0]);
        rt::Audio::shutdown();
        EXPECT_FALSE(rt::Audio::hasDevice());
        EXPECT_EQ(rt::Audio::playingCount(), 0);
        // Volumes are shared by the whole process, so they go back to full for the next case and
        // later tests.
        rt::Audio::setListenerVolume(1.0f);
        rt::Audio::setMusicVolume(1.0f);
    }
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    if (previous) ::setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioTest, VolumesStayBetweenZeroAndOne) {
    rt::Audio::setListenerVolume(1.5f);
    // Out-of-range values are clamped to the nearer end rather than refused: 1.5 becomes 1 and
    // -0.5 becomes 0.
    EXPECT_EQ(rt::Audio::listenerVolume(), 1.0f);
    rt::Audio::setMusicVolume(-0.5f);
    EXPECT_EQ(rt::Audio::musicVolume(), 0.0f);
    rt::Audio::setListenerVolume(1.0f);
    rt::Audio::setMusicVolume(1.0f);
}

TEST_F(AudioTest, SourcesReadClipsByNameFromDocuments) {
    rt::LoadReport report;
    auto scene = rt::SceneLoader::loadDocument(rt::Json::parse(R"({"objects": [
        {"name": "Good", "components": [{"type": "SoundSource", "fields": {"clip": "beep", "volume": 0.5, "loop": true}}]},
        {"name": "Typo", "components": [{"type": "SoundSource", "fields": {"clip": "bepe"}}]}]})"),
        "scenes/test.json", -1, report);
    // An unknown clip name is reported as a fault but does not stop the scene from loading; the
    // fault must give both the object and the misspelt name.
    ASSERT_TRUE(scene);
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_NE(report.faults[0].line.find("Typo"), std::string::npos) << report.faults[0];
    EXPECT_NE(report.faults[0].line.find("'bepe'"), std::string::npos) << report.faults[0];
    rt::Engine::instance().setScene(std::move(scene));
    auto* good = rt::find("Good")->getComponent<rt::SoundSource>();
    EXPECT_EQ(good->clip.name(), "beep");
    // No frame has run since setScene(), so making the scene current must be enough to start the
    // source.
    EXPECT_TRUE(good->isPlaying()) << "playOnAwake is on unless the document turns it off";
}

} // namespace
