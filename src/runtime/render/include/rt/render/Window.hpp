#pragma once
/// The game window and its loop: an SDL window showing the 1280x720 design frame scaled and
/// letterboxed to whatever size the window has, running one engine frame per displayed frame.
///
/// Canvas and GUI draw items, and Camera screen coordinates, are in design pixels: x right,
/// y down, (0, 0) at the top-left of the 1280x720 frame. Pointer positions arrive in window
/// pixels; Window::toCanvas converts them.
#include "rt/core/Math.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace rt {

inline constexpr int kDesignWidth = 1280;
inline constexpr int kDesignHeight = 720;

/// How design pixels map onto a window: a uniform scale and the offset of the frame's top-left
/// corner, leaving black bars on the sides that do not match 16:9.
struct Letterbox {
    float scale = 1.0f;
    Vec2 offset{0.0f};

    /// The largest centred 16:9 frame that fits a window of this size (in pixels).
    static Letterbox fit(const Vec2& windowSize);
    Vec2 toWindow(const Vec2& designPoint) const { return offset + designPoint * scale; }
    Vec2 toDesign(const Vec2& windowPoint) const { return (windowPoint - offset) / scale; }
};

/// A window's size in window pixels.
struct WindowSize {
    int width = kDesignWidth;
    int height = kDesignHeight;
    bool operator==(const WindowSize&) const = default;
};

/// The size a window opens at: `wanted` as it is when it fits inside `usable` (the display's
/// area without its panels), otherwise shrunk with its shape kept until it fits in nine tenths of
/// it, so the title bar and borders stay on screen too; never below 320x180.
WindowSize fitWindowSize(WindowSize wanted, WindowSize usable);

struct WindowOptions {
    std::string title = "Quillmoor";
    int width = kDesignWidth;   ///< starting size in window pixels
    int height = kDesignHeight;
    bool fullscreen = false;    ///< start in desktop fullscreen
    /// Shrink the starting size to the display (see fitWindowSize); screenshots keep theirs.
    bool fitToDisplay = false;
    bool vsync = true;          ///< ignored in screenshot mode
    /// Screenshot mode when set: run screenshotFrames frames of frameInterval each as fast as
    /// possible, save the last one as a PNG here and return.
    std::string screenshotFile;
    uint64_t screenshotFrames = 1;
    /// Real seconds a frame counts as in screenshot mode and fixed-step play (not the physics step).
    float frameInterval = 1.0f / 60.0f;
    /// Play with frameInterval per frame instead of the measured time (recording sessions).
    bool fixedStepPlay = false;
    /// Runs once the window and renderer exist, before the first frame (boot the first scene
    /// here, so a machine without a display gives up before loading anything). Returning false
    /// ends the run with code 1.
    std::function<bool()> onReady;
    /// Runs when the frames end, before the engine is reset: the size the window last had outside
    /// fullscreen and whether it is in fullscreen now, for the caller to open it so next time.
    std::function<void(WindowSize windowed, bool fullscreen)> onClosing;
    /// Runs after the engine is reset, while the window still exists.
    std::function<void()> onClose;
};

/// Opens the window, adds the window and render services to the engine, and runs frames until
/// the window closes or Application::quit() is called. While the app is in the background, and
/// while the window has lost focus unless Window::setHoldWhenUnfocused(false) was called, no
/// frames run, so the game and its clock stand still until the player returns; screenshot runs
/// ignore focus. At the end the engine is reset (the scene
/// and every service go) before the window closes. Returns the process exit code: 0, or 1 when
/// there is no display, the window or renderer cannot be made, onReady fails or the screenshot
/// cannot be written (each with one log line).
int runWindowed(const WindowOptions& options);

/// The open window, for code that needs its size or fullscreen state.
namespace Window {
/// Whether runWindowed has a window open.
bool isOpen();
/// Window size in window pixels; the design size when no window is open.
Vec2 size();
/// The current design-to-window mapping (identity without a window).
Letterbox letterbox();
/// Window pixels (pointer and touch positions) to design pixels.
inline Vec2 toCanvas(const Vec2& windowPoint) { return letterbox().toDesign(windowPoint); }
bool fullscreen();
/// Switches between a window and desktop fullscreen (F11 and Alt+Enter do the same). A window
/// with no known frame (no window manager to answer) covers the display, borderless, instead.
void setFullscreen(bool fullscreen);
/// Whether presenting a frame waits for the display's refresh (otherwise the loop paces itself
/// to the refresh rate). Switching logs one line when the renderer refuses; screenshot runs and
/// calls without a window are ignored.
bool vsync();
void setVsync(bool on);
/// Whether frames stop while the window has no focus (true until set otherwise; kept across
/// runs, settable before a window opens).
bool holdsWhenUnfocused();
void setHoldWhenUnfocused(bool hold);
}

} // namespace rt
