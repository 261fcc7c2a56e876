// The window loop run on SDL's dummy video driver (a software window in memory), so no display
// is needed; the offscreen driver works too but its EGL probing leaks inside Mesa.
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/platform/Application.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/Offscreen.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/render/Window.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

/// Sets (or, with nullopt, removes) an environment variable for the scope's life.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive this object; string literals
    // do. The old value is copied before setenv runs, because setenv may invalidate what getenv
    // returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was set but empty holds an engaged old_ and comes back as empty. One
        // that did not exist is removed again.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Counts its updates through a pointer, because the component goes with the scene while the test
// still needs the count afterwards. The counter is raised before the comparison, so from a start
// of 0 it is first compared as 1, and a quitAtFrame of 0 asks for no quit.
class FrameProbe : public rt::Component {
public:
    void update() override {
        ++*frames;
        if (*frames == quitAtFrame) rt::Application::quit();
    }
    int* frames = nullptr;
    int quitAtFrame = 0;
};

class RenderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        // Drops lines logged earlier, so a test that counts log lines sees its own.
        rt::takeLogLines();
        std::vector<uint8_t> red;
        // Four bytes per pixel, red, green, blue and alpha: 16 x 16 x 4 = 1024 bytes.
        for (int i = 0; i < 16 * 16; ++i) red.insert(red.end(), {255, 0, 0, 255});
        rt::Textures::addImage("window-test/red", 16, 16, std::move(red));
    }
    void TearDown() override {
        rt::Engine::instance().reset();
        // The quit request is global state that FrameProbe sets; left standing, it could reach the
        // loop of the next test.
        rt::Application::clearQuitRequest();
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    /// onReady: the main camera over a red sprite of one unit at the origin, and a frame counter.
    std::function<bool()> buildScene(int quitAtFrame = 0) {
        // Runs inside runWindowed, so the fixture has to stay alive until that returns: the probe
        // writes to its frames member.
        return [this, quitAtFrame] {
            auto scene = std::make_unique<rt::Scene>("window", -1);
            rt::GameObject* cameraObject = scene->createObject("Main Camera");
            cameraObject->setTag("MainCamera");
            cameraObject->addComponent<rt::Camera>()->backgroundColor = rt::Color(0.2f, 0.4f, 0.6f, 1.0f);
            rt::GameObject* sprite = scene->createObject("Sprite");
            auto data = std::make_shared<rt::SpriteData>();
            data->atlas = "window-test/red";
            data->w = data->h = 16;
            // 16 pixels at 16 pixels per unit make the sprite one world unit wide and high.
            data->pixelsPerUnit = 16.0f;
            sprite->addComponent<rt::SpriteRenderer>()->sprite = rt::Sprite(data);
            auto* probe = sprite->addComponent<FrameProbe>();
            probe->frames = &frames;
            probe->quitAtFrame = quitAtFrame;
            rt::Engine::instance().setScene(std::move(scene));
            return true;
        };
    }

    int frames = 0;
};

TEST_F(RenderWindowTest, ScreenshotModeSavesTheLastOfItsFrames) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    // The process id in the name keeps test runs in parallel from overwriting each other's
    // picture.
    const fs::path file = fs::temp_directory_path() / ("quillmoor-shot-" + std::to_string(getpid()) + ".png");
    rt::WindowOptions options;
    options.screenshotFile = file.string();
    // buildScene gets no quit frame here, so the frame limit alone has to end the loop.
    options.screenshotFrames = 3;
    options.onReady = buildScene();

    ASSERT_EQ(rt::runWindowed(options), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(rt::Window::isOpen());
    const auto image = rt::loadPng(file.string());
    fs::remove(file);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // The camera's background as bytes: 0.2 x 255 = 51, 0.4 x 255 = 102, 0.6 x 255 = 153.
    const std::array<uint8_t, 4> background{51, 102, 153, 255}, red{255, 0, 0, 255};
    // The origin, where camera and sprite both sit, is the middle of the 1280 x 720 picture; (100,
    // 600) is well outside the sprite.
    EXPECT_EQ(image.at(640, 360), red);
    EXPECT_EQ(image.at(100, 600), background);
}

TEST_F(RenderWindowTest, PlayModeRunsFramesUntilQuitIsRequested) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    rt::WindowOptions options;
    options.vsync = false;
    options.onReady = buildScene(4);
    EXPECT_EQ(rt::runWindowed(options), 0);
    // The fourth update asks to quit, and no fifth may follow.
    EXPECT_EQ(frames, 4);
    EXPECT_FALSE(rt::Engine::instance().hasScene()) << "the scene goes with the window";
}

void pushWindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    // SDL copies the event into its queue and allows pushing from any thread, so a local event
    // will do and the helper thread may call this too.
    SDL_PushEvent(&event);
}

/// Counts frames where another thread can read them, loses focus in frame 2 and quits in frame 6.
class FocusProbe : public rt::Component {
public:
    void update() override {
        const int frame = ++*frames;
        if (frame == 2) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame == 6) rt::Application::quit();
    }
    std::atomic<int>* frames = nullptr;
};

/// A window whose probe loses focus in frame 2 and quits in frame 6; the player's side runs on
/// a thread of its own beside it.
class FocusWindowTest : public RenderWindowTest {
protected:
    void runLosingFocus(bool holdUnfocused, const std::function<void()>& player) {
        ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
        std::thread beside;
        rt::WindowOptions options;
        options.vsync = false;
        options.onReady = [&] {
            auto scene = std::make_unique<rt::Scene>("focus", -1);
            scene->createObject("Probe")->addComponent<FocusProbe>()->frames = &focusFrames;
            rt::Engine::instance().setScene(std::move(scene));
            // After the scene: the game's options apply their own choice on every scene load.
            rt::Window::setHoldWhenUnfocused(holdUnfocused);
            beside = std::thread(player);
            return true;
        };
        EXPECT_EQ(rt::runWindowed(options), 0);
        beside.join();
        rt::Window::setHoldWhenUnfocused(true);
    }

    std::atomic<int> focusFrames{0};
};

TEST_F(FocusWindowTest, NoFramesRunWhileTheWindowHasLostFocus) {
    int framesWhileUnfocused = -1;
    // The player looks away for a while, then returns to the window.
    runLosingFocus(true, [&] {
        while (focusFrames < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        framesWhileUnfocused = focusFrames;
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    EXPECT_EQ(framesWhileUnfocused, 3) << "the frame that sees the focus go is the last until it returns";
    EXPECT_EQ(focusFrames, 6) << "frames go on once the focus is back";
}

TEST_F(FocusWindowTest, FramesGoOnWithoutFocusWhenHoldingIsOff) {
    bool stalled = false;
    // Were the frames held after all, the focus comes back after two seconds and the test fails
    // instead of waiting for ever.
    runLosingFocus(false, [&] {
        for (int waited = 0; waited < 2000 && focusFrames < 6; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stalled = focusFrames < 6;
        if (stalled) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    EXPECT_FALSE(stalled) << "frames ran on after the focus went";
    EXPECT_EQ(focusFrames, 6);
}

TEST(WindowSize, OpensAsAskedWhenItFitsAndShrinksWithItsShapeWhenNot) {
    struct Case {
        rt::WindowSize wanted, usable, expected;
    } cases[] = {
        {{1280, 720}, {1920, 1040}, {1280, 720}},
        {{1280, 720}, {1280, 720}, {1280, 720}},
        {{1280, 720}, {1024, 600}, {921, 518}},  // nine tenths of the display's width
        {{1280, 720}, {1366, 500}, {800, 450}},  // nine tenths of its height
        {{1920, 1080}, {1280, 690}, {1104, 621}},
        {{100, 40}, {1920, 1040}, {320, 180}},
        {{1280, 720}, {0, 0}, {1280, 720}},      // no display bounds: as asked
    };
    for (const Case& c : cases) {
        const rt::WindowSize got = rt::fitWindowSize(c.wanted, c.usable);
        EXPECT_EQ(got, c.expected) << c.wanted.width << "x" << c.wanted.height << " on " << c.usable.width << "x"
                                   << c.usable.height << " gave " << got.width << "x" << got.height;
    }
}

/// Resizes the window in frame 2 as a player dragging its border would, and quits in frame 4.
class ResizeProbe : public rt::Component {
public:
    void update() override {
        const int frame = ++frames;
        if (frame == 2) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            event.window.data1 = 1000;
            event.window.data2 = 600;
            SDL_PushEvent(&event);
        }
        if (frame == 4) rt::Application::quit();
    }
    int frames = 0;
};

TEST_F(RenderWindowTest, HandsTheLastWindowedSizeToTheCallerAtTheEnd) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    rt::WindowOptions options;
    options.vsync = false;
    options.width = 960;
    options.height = 540;
    options.onReady = [] {
        auto scene = std::make_unique<rt::Scene>("resize", -1);
        scene->createObject("Probe")->addComponent<ResizeProbe>();
        rt::Engine::instance().setScene(std::move(scene));
        return true;
    };
    std::optional<rt::WindowSize> remembered;
    bool sceneAtClosing = false;
    options.onClosing = [&](rt::WindowSize windowed, bool fullscreen) {
        remembered = windowed;
        sceneAtClosing = rt::Engine::instance().hasScene();
        EXPECT_FALSE(fullscreen);
    };
    EXPECT_EQ(rt::runWindowed(options), 0);
    ASSERT_TRUE(remembered);
    EXPECT_EQ(*remembered, (rt::WindowSize{1000, 600}));
    EXPECT_TRUE(sceneAtClosing) << "told before the engine resets";
}

TEST_F(RenderWindowTest, EndsWithCodeOneWhenTheGameCannotStart) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    rt::WindowOptions options;
    options.onReady = [] { return false; };
    EXPECT_EQ(rt::runWindowed(options), 1);
}

TEST_F(RenderWindowTest, WithoutADisplayLogsOneLineAndEndsWithCodeOne) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    bool started = false;
    rt::WindowOptions options;
    // The assignment also yields true, so started would show that onReady was reached although no
    // window could be opened.
    options.onReady = [&started] { return started = true; };

    EXPECT_EQ(rt::runWindowed(options), 1);
    EXPECT_FALSE(started);
    const auto log = rt::takeLogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.front().find("no display"), std::string::npos) << log.front();
}

} // namespace
