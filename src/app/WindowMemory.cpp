#include "WindowMemory.hpp"

#include "rt/platform/SettingsStore.hpp"

namespace app {

namespace {
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kFullscreen = "windowFullscreen";
// Larger than any display: a value past it is damage, not a size.
constexpr int kLargestSide = 16384;

bool usableSide(int pixels) { return pixels >= 1 && pixels <= kLargestSide; }
} // namespace

void applyRememberedWindow(rt::WindowOptions& window) {
    const rt::SettingsStore& store = rt::settings();
    const int width = store.getInt(kWidth, 0);
    const int height = store.getInt(kHeight, 0);
    if (usableSide(width) && usableSide(height)) {
        window.width = width;
        window.height = height;
    }
    window.fullscreen = store.getInt(kFullscreen, 0) == 1;
}

void rememberWindow(rt::WindowSize windowed, bool fullscreen) {
    rt::SettingsStore& store = rt::settings();
    store.setInt(kWidth, windowed.width);
    store.setInt(kHeight, windowed.height);
    store.setInt(kFullscreen, fullscreen ? 1 : 0);
}

} // namespace app
