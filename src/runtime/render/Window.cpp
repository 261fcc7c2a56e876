#include "rt/render/Window.hpp"

#include "Renderer.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/platform/Application.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/render/WindowEvents.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace rt {

Letterbox Letterbox::fit(const Vec2& windowSize) {
    const Vec2 window = glm::max(windowSize, Vec2(1.0f));
    Letterbox box;
    box.scale = std::min(window.x / kDesignWidth, window.y / kDesignHeight);
    box.offset = (window - Vec2(kDesignWidth, kDesignHeight) * box.scale) * 0.5f;
    return box;
}

WindowSize fitWindowSize(WindowSize wanted, WindowSize usable) {
    constexpr WindowSize smallest{320, 180};
    wanted.width = std::max(wanted.width, smallest.width);
    wanted.height = std::max(wanted.height, smallest.height);
    if (usable.width <= 0 || usable.height <= 0) return wanted;
    if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
    const double scale = std::min(0.9 * usable.width / wanted.width, 0.9 * usable.height / wanted.height);
    return {std::max(static_cast<int>(wanted.width * scale), smallest.width),
            std::max(static_cast<int>(wanted.height * scale), smallest.height)};
}

namespace {

struct WindowState {
    SDL_Window* window = nullptr;
    /// The size outside fullscreen, kept while fullscreen so it can be remembered.
    WindowSize windowed;
    /// Fullscreen made by covering the display with a borderless window (see setFullscreen), and
    /// where the window stood before it.
    bool covering = false;
    SDL_Point windowedAt{};
    bool closeRequested = false;
    bool inBackground = false;
    bool unfocused = false;
    SDL_Renderer* renderer = nullptr;
    /// Whether presenting waits for the display; otherwise the frame pacer holds the rate.
    bool displayPaces = false;
    bool screenshot = false;
};

/// Outside the window's state: the choice holds before a window opens and across runs.
bool holdUnfocused = true;

WindowState& state() {
    static WindowState s;
    return s;
}

std::function<void(const SDL_Event&)>& eventHandler() {
    static std::function<void(const SDL_Event&)> handler;
    return handler;
}

void handleEvent(const SDL_Event& event) {
    WindowState& s = state();
    switch (event.type) {
    case SDL_QUIT:
        s.closeRequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) s.closeRequested = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !Window::fullscreen()) {
            s.windowed = {event.window.data1, event.window.data2};
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.unfocused = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) s.unfocused = false;
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
        // F11 is a game key (the input devices switch on it, wherever the player has moved it).
        if (!event.key.repeat && altEnter) Window::setFullscreen(!Window::fullscreen());
        break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
        // The system may end a backgrounded app without warning: make the settings durable now.
        Engine::instance().persist();
        break;
    case SDL_APP_TERMINATING:
        Engine::instance().persist();
        s.closeRequested = true;
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        s.inBackground = true;
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        s.inBackground = false;
        break;
    default:
        break;
    }
    if (const auto& handler = eventHandler()) handler(event);
}

/// Pumps the window's events during the engine's input step, so device handlers feed the
/// frame's input state after it has been reset for the frame.
class WindowService : public Service {
public:
    void pollInput() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
    }
};

/// Holds frames to a fixed rate when the display does not: each frame's slot ends one period
/// after the previous slot's end (not after the frame's own end), so sleep overshoot does not
/// accumulate; a frame that overruns by more than a slot starts a new schedule instead of
/// rushing the following frames.
class FramePacer {
public:
    explicit FramePacer(double framesPerSecond)
        : frequency_(SDL_GetPerformanceFrequency()),
          period_(static_cast<uint64_t>(static_cast<double>(frequency_) / framesPerSecond)),
          slotEnd_(SDL_GetPerformanceCounter() + period_) {}

    void waitForSlotEnd() {
        uint64_t now = SDL_GetPerformanceCounter();
        // SDL_Delay can oversleep by a millisecond or two: sleep short, then spin.
        const uint64_t spinTicks = frequency_ / 500;
        if (now + spinTicks < slotEnd_) {
            SDL_Delay(static_cast<Uint32>((slotEnd_ - now - spinTicks) * 1000 / frequency_));
        }
        while ((now = SDL_GetPerformanceCounter()) < slotEnd_) {
        }
        slotEnd_ += period_;
        if (now > slotEnd_) slotEnd_ = now + period_;
    }

private:
    uint64_t frequency_;
    uint64_t period_;
    uint64_t slotEnd_;
};

double displayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60.0;
}

SDL_Renderer* createRenderer(SDL_Window* window, bool vsync) {
    detail::setRenderHints();
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag)) return r;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
}

int runFrames(const WindowOptions& options, SDL_Window* window, SDL_Renderer* renderer) {
    Engine& engine = Engine::instance();
    WindowState& s = state();
    if (!options.screenshotFile.empty()) {
        const uint64_t frames = std::max<uint64_t>(options.screenshotFrames, 1);
        for (uint64_t frame = 1; frame <= frames; ++frame) {
            engine.frame(options.frameInterval);
            if (frame == frames) {
                // Pixels are read back before present, while the back buffer is still defined.
                const bool saved = detail::saveRendererPng(renderer, options.screenshotFile);
                SDL_RenderPresent(renderer);
                return saved ? 0 : 1;
            }
            SDL_RenderPresent(renderer);
            if (s.closeRequested || Application::quitRequested()) {
                log("screenshot: the run ended at frame " + std::to_string(frame) + " before the picture was taken");
                return 1;
            }
        }
    }

    const double refreshRate = displayRefreshRate(window);
    FramePacer pacer(refreshRate);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t previous = SDL_GetPerformanceCounter();
    float frameTime = static_cast<float>(1.0 / refreshRate);
    while (!s.closeRequested && !Application::quitRequested()) {
        if (s.inBackground || (s.unfocused && holdUnfocused)) {
            // Drawing is not allowed while backgrounded on phones, and a desktop window without
            // focus has no player watching (unless they chose to watch it run): hold the game,
            // its clock too, until they return.
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 100)) handleEvent(event);
            previous = SDL_GetPerformanceCounter();
            continue;
        }
        // A recorded session steps a fixed frame time, so its headless replay takes the same steps.
        engine.frame(options.fixedStepPlay ? options.frameInterval : frameTime);
        SDL_RenderPresent(renderer);
        if (!s.displayPaces) pacer.waitForSlotEnd();
        // Real time between the starts of consecutive frames, from the counter itself, so no
        // rounding accumulates; the engine clamps long stalls.
        const uint64_t now = SDL_GetPerformanceCounter();
        frameTime = static_cast<float>(static_cast<double>(now - previous) / frequency);
        previous = now;
    }
    return 0;
}

} // namespace

namespace Window {
void setEventHandler(std::function<void(const SDL_Event&)> handler) { eventHandler() = std::move(handler); }
}

int runWindowed(const WindowOptions& options) {
    const bool screenshot = !options.screenshotFile.empty();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log(std::string("window: no display available (") + SDL_GetError() +
            "); use --headless, or run under xvfb-run");
        return 1;
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    WindowSize size{std::max(options.width, 1), std::max(options.height, 1)};
    SDL_Rect usable{};
    if (options.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = fitWindowSize(size, {usable.w, usable.h});
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, flags);
    SDL_Renderer* renderer = window ? createRenderer(window, options.vsync && !screenshot) : nullptr;
    if (!renderer) {
        log(std::string("window: cannot open a window with a renderer (") + SDL_GetError() + ")");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    log(std::string("window: ") + std::to_string(size.width) + "x" + std::to_string(size.height) + ", renderer " +
        info.name + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));

    WindowState& s = state();
    s = WindowState{};
    s.window = window;
    s.windowed = size;
    s.renderer = renderer;
    s.screenshot = screenshot;
    s.displayPaces = !screenshot && options.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    if (options.fullscreen) Window::setFullscreen(true);
    Engine& engine = Engine::instance();
    engine.addService(std::make_shared<WindowService>());
    engine.addService(makeRenderService(renderer));

    int code = 1;
    if (!options.onReady || options.onReady()) code = runFrames(options, window, renderer);
    if (options.onClosing) options.onClosing(s.windowed, Window::fullscreen());

    // The scene goes while the renderer still exists (its onDestroy may touch drawing), and the
    // render service's textures go before the renderer.
    engine.reset();
    if (options.onClose) options.onClose();
    s = WindowState{};
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return code;
}

namespace Window {

bool isOpen() { return state().window != nullptr; }

Vec2 size() {
    SDL_Window* window = state().window;
    if (!window) return Vec2(kDesignWidth, kDesignHeight);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return Vec2(std::max(w, 1), std::max(h, 1));
}

Letterbox letterbox() { return Letterbox::fit(size()); }

bool fullscreen() {
    const WindowState& s = state();
    return s.window && (s.covering || (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN));
}

void setFullscreen(bool on) {
    WindowState& s = state();
    if (!s.window || on == fullscreen()) return;
    if (s.covering) {
        SDL_SetWindowBordered(s.window, SDL_TRUE);
        SDL_SetWindowSize(s.window, s.windowed.width, s.windowed.height);
        SDL_SetWindowPosition(s.window, s.windowedAt.x, s.windowedAt.y);
        s.covering = false;
        return;
    }
    // Desktop fullscreen is the window manager's to make: without one (or with one that frames
    // nothing) the request goes unanswered while SDL already draws at the display's size, so the
    // picture lands cut and shifted in the unchanged window. A window with no known frame covers
    // the display itself instead.
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool framed = SDL_GetWindowBordersSize(s.window, &top, &left, &bottom, &right) == 0 &&
                        top + left + bottom + right > 0;
    SDL_Rect display{};
    if (on && !framed && SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(s.window), 0), &display) == 0) {
        SDL_GetWindowPosition(s.window, &s.windowedAt.x, &s.windowedAt.y);
        SDL_SetWindowBordered(s.window, SDL_FALSE);
        SDL_SetWindowPosition(s.window, display.x, display.y);
        SDL_SetWindowSize(s.window, display.w, display.h);
        s.covering = true;
        return;
    }
    SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool vsync() { return state().displayPaces; }

void setVsync(bool on) {
    WindowState& s = state();
    // Screenshot runs draw as fast as they can, whatever the player chose.
    if (!s.renderer || s.screenshot || on == s.displayPaces) return;
    if (SDL_RenderSetVSync(s.renderer, on ? 1 : 0) != 0) {
        log(std::string("window: vsync cannot be turned ") + (on ? "on" : "off") + " (" + SDL_GetError() + ")");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    s.displayPaces = on && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

bool holdsWhenUnfocused() { return holdUnfocused; }
void setHoldWhenUnfocused(bool hold) { holdUnfocused = hold; }

} // namespace Window

} // namespace rt
