// --record: a session fed by devices is recorded, then replayed by the headless runner from the
// written script; every frame's dump, input state included, must match.
#include "CommandLine.hpp"
#include "Headless.hpp"
#include "rt/input/Devices.hpp"
#include "support/TestSupport.hpp"
#include "rt/core/Dump.hpp"
#include "rt/input/Input.hpp"
#include "rt/input/Recorder.hpp"
#include "rt/ui/OnScreenControls.hpp"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

/// Moves by the axes, counts presses, and keeps this frame's input state as text so that the
/// dump shows what every frame read.
class InputProbe : public rt::Component {
public:
    int jumps = 0;
    int fireReleases = 0;
    std::string seen;

    void update() override {
        rt::Vec3 p = gameObject().position();
        p.x += rt::Input::getAxis("Horizontal") * 0.1f + rt::OnScreen::getAxis("Horizontal_Mobile") * 0.05f;
        p.y += rt::Input::getAxisRaw("Vertical") * 0.01f;
        if (rt::OnScreen::getButtonDown("Jump") || rt::Input::getKeyDown(rt::Key::Space)) ++jumps;
        if (rt::OnScreen::getButtonUp("Fire1")) ++fireReleases;
        gameObject().setPosition(p);

        std::ostringstream s;
        s.precision(9);
        for (rt::Key k : {rt::Key::Right, rt::Key::Left, rt::Key::Space, rt::Key::J, rt::Key::K, rt::Key::A, rt::Key::D}) {
            s << rt::keyName(k) << rt::Input::getKeyDown(k) << rt::Input::getKey(k) << rt::Input::getKeyUp(k) << ' ';
        }
        for (const char* b : {"Jump", "Fire1", "Run"}) {
            s << b << rt::OnScreen::getButtonDown(b) << rt::OnScreen::getButton(b) << rt::OnScreen::getButtonUp(b) << ' ';
        }
        s << rt::Input::getAxisRaw("Horizontal") << ' ' << rt::Input::getAxis("Horizontal") << ' '
          << rt::Input::getAxisRaw("Vertical") << ' ' << rt::OnScreen::getAxis("Horizontal_Mobile");
        seen = s.str();
    }
    static void reflect(rt::Reflect<InputProbe>& r) {
        r.field("jumps", &InputProbe::jumps).field("fireReleases", &InputProbe::fireReleases).field("seen", &InputProbe::seen);
    }
};

/// Stands in for the window's devices: a repeatable stream of key presses (through the SDL
/// translation and bindings), pad values, finger moves on the on-screen controls, presses let go
/// within one frame, and key changes fed after the input step.
class DeviceStream : public rt::Service {
public:
    std::vector<uint64_t> lateSpaceFrames; ///< frames whose Space change came after the input step

    void pollInput() override {
        const uint64_t frame = rt::Time::frameCount();
        const SDL_Scancode keys[] = {SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT};
        for (int i = 0; i < 5; ++i) {
            if (next() % 9 != 0) continue;
            held_[i] = !held_[i];
            key(keys[i], held_[i]);
        }
        if (frame % 23 == 5) { // Run pressed and let go within one frame
            key(SDL_SCANCODE_L, true);
            key(SDL_SCANCODE_L, false);
        }
        if (next() % 6 == 0) {
            const float value = static_cast<float>(next() % 20001) / 10000.0f - 1.0f;
            rt::InputFeed::setAxis("Horizontal", value * 0.7f, rt::InputSource::Gamepad);
            rt::InputFeed::setAxis("Vertical", value, rt::InputSource::Gamepad);
        }
        if (next() % 11 == 0) rt::InputFeed::setButton("Fire1", next() % 2 == 0, rt::InputSource::Gamepad);
        touchStick(frame);
    }

    void endFrame() override {
        if (rt::Time::frameCount() % 17 == 3) {
            spaceHeld_ = !spaceHeld_;
            rt::InputFeed::setKey(rt::Key::Space, spaceHeld_);
            lateSpaceFrames.push_back(rt::Time::frameCount() + 1);
        }
    }

    /// Lets go of everything, so the session ends at rest.
    void releaseAll() {
        const SDL_Scancode keys[] = {SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT};
        for (int i = 0; i < 5; ++i) {
            if (held_[i]) key(keys[i], false);
            held_[i] = false;
        }
        if (fingerDown_) rt::InputFeed::touch(1, rt::TouchPhase::Ended, {0.1f, 0.8f});
        fingerDown_ = false;
    }

private:
    uint32_t next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return seed_ >> 8;
    }

    static void key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        rt::InputDevices::handleSdlEvent(e);
    }

    // One finger works the stick (design point (170, 590) on the 1280x720 screen).
    void touchStick(uint64_t frame) {
        const rt::Vec2 centre(170.0f / 1280.0f, 590.0f / 720.0f);
        if (frame % 40 == 10 && !fingerDown_) {
            rt::InputFeed::touch(1, rt::TouchPhase::Began, centre);
            fingerDown_ = true;
        } else if (fingerDown_ && frame % 40 == 30) {
            rt::InputFeed::touch(1, rt::TouchPhase::Ended, centre);
            fingerDown_ = false;
        } else if (fingerDown_) {
            const float dx = (static_cast<float>(next() % 201) - 100.0f) / 1280.0f;
            rt::InputFeed::touch(1, rt::TouchPhase::Moved, centre + rt::Vec2(dx, 0.0f));
        }
    }

    uint32_t seed_ = 12345;
    bool held_[5] = {};
    bool spaceHeld_ = false;
    bool fingerDown_ = false;
};

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The dump without the on-screen controls' own state: while recording they are the device, in
/// the replay the script takes their place.
rt::Json withoutControls(rt::Json dump) {
    auto& objects = dump["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if ((*it)["name"] == "Controls") {
            objects.erase(it);
            break;
        }
    }
    return dump;
}

class InputRecord : public ::testing::Test {
protected:
    void SetUp() override {
        test::freshScene();
        auto& registry = rt::Registry::global();
        registry.add<InputProbe>("Test::InputProbe");
        rt::registerInput(registry);
        rt::InputDevices::close();
        ::setenv("QUILLMOOR_CONTENT_DIR", QUILLMOOR_TEST_DATA "/content", 1);
        scene = test::writeTempFile("record.json", R"({"name": "Record", "objects": [
            {"name": "Probe", "components": [{"type": "Test::InputProbe"}]},
            {"name": "Controls", "components": [{"type": "OnScreenControls"}]}]})");
    }
    void TearDown() override {
        ::unsetenv("QUILLMOOR_CONTENT_DIR");
        rt::InputDevices::close();
        rt::Engine::instance().reset();
    }

    std::string scene;
};

TEST_F(InputRecord, ReplayOfTheRecordingGivesTheSameDumpEveryFrame) {
    constexpr uint64_t kFrames = 150;
    const std::string scriptFile = test::tempDir() + "/session.input";
    std::string error;
    auto options = app::parseCommandLine({"--scene", scene, "--record", scriptFile}, error);
    ASSERT_TRUE(options) << error;

    // The recorded session, booted as the headless runner boots.
    rt::takeLogLines();
    app::bootGame(*options, true);
    ASSERT_TRUE(app::startFirstScene(*options));
    rt::Engine& engine = rt::Engine::instance();
    auto devices = std::make_shared<DeviceStream>();
    engine.addService(devices);
    rt::InputRecorder recorder;
    recorder.start(options->recordFile);
    std::vector<rt::Json> recorded;
    for (uint64_t frame = 1; frame <= kFrames; ++frame) {
        if (frame == kFrames) devices->releaseAll();
        engine.frame(options->dt);
        recorded.push_back(rt::Dump::state(frame));
    }
    ASSERT_TRUE(recorder.stop());
    engine.reset();

    // The recording holds what makes it a real test: same-frame press and release, exact pad
    // values, touch-driven axis values, and the late Space changes stamped into their next frame.
    const std::string script = recorder.script();
    EXPECT_NE(script.find(" press Run\n"), std::string::npos);
    EXPECT_NE(script.find(" axis Horizontal_Mobile "), std::string::npos);
    ASSERT_FALSE(devices->lateSpaceFrames.empty());
    for (uint64_t f : devices->lateSpaceFrames) {
        if (f > kFrames) continue;
        const std::string at = "\n" + std::to_string(f);
        const bool found = script.find(at + " press Space\n") != std::string::npos ||
                           script.find(at + " release Space\n") != std::string::npos;
        EXPECT_TRUE(found) << "Space changed after frame " << f - 1 << "'s input step counts in frame " << f;
    }

    // The replay.
    std::string dumpAt;
    for (uint64_t frame = 1; frame < kFrames; ++frame) dumpAt += (frame > 1 ? "," : "") + std::to_string(frame);
    const std::string dumpFile = test::tempDir() + "/replay.jsonl";
    auto replay = app::parseCommandLine({"--headless", "--frames", std::to_string(kFrames), "--scene", scene,
                                         "--input", scriptFile, "--dump", dumpFile, "--dump-at", dumpAt},
                                        error);
    ASSERT_TRUE(replay) << error;
    rt::takeLogLines();
    ASSERT_EQ(app::runHeadless(*replay), 0);
    const auto lines = readLines(dumpFile);
    ASSERT_EQ(lines.size(), kFrames);
    for (uint64_t frame = 1; frame <= kFrames; ++frame) {
        const rt::Json replayed = rt::Json::parse(lines[frame - 1]);
        ASSERT_EQ(withoutControls(replayed), withoutControls(recorded[frame - 1])) << "frame " << frame;
    }
    const rt::Json& probe = recorded.back()["objects"][0]["components"][0]["fields"];
    EXPECT_GT(probe["jumps"].get<int>(), 3) << "the session pressed things";
    EXPECT_GT(probe["fireReleases"].get<int>(), 1);
}

TEST_F(InputRecord, ClicksAreRecordedUnlessThePathCannotBeWritten) {
    rt::InputRecorder recorder;
    rt::InputRecorder::recordClick("Menu/Ignored"); // nothing is recording yet
    recorder.start();
    rt::Engine::instance().frame(1.0f / 60.0f);
    rt::InputRecorder::recordClick("Menu/Play");
    rt::InputRecorder::recordClick("Menu/Play Again");
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(recorder.events()[0].action, rt::InputEvent::Action::Click);
    EXPECT_EQ(recorder.events()[0].frame, 2u) << "a click after the input step counts in the next frame";
    EXPECT_EQ(rt::takeLogLines().size(), 1u) << "the unwritable path is logged";

    rt::InputRecorder other;
    other.start();
    EXPECT_FALSE(recorder.recording()) << "a new recording takes over";
    rt::InputFeed::setKey(rt::Key::R, true);
    EXPECT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(other.events().size(), 1u);

    const std::string file = test::tempDir() + "/no-such-dir/x.input";
    other.start(file);
    EXPECT_FALSE(other.stop());
    EXPECT_EQ(rt::takeLogLines(), std::vector<std::string>{"--record: cannot write '" + file + "'"});
}

} // namespace
