// The control map's tables. Each game key and pad button keeps its own short list of sources, so
// reading one is a lookup without allocation; changing one is rare (the controls page) and works
// out the held state again at once, so a remap made while a key is held takes effect without
// waiting for the key to be let go.
#include "rt/input/Controls.hpp"

#include "rt/input/Devices.hpp"

#include <algorithm>

namespace rt::Controls {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
constexpr size_t kPadButtons = static_cast<size_t>(GamepadButton::Count);

struct Map {
    std::array<std::vector<Key>, kKeys> keys;
    std::array<std::vector<GamepadButton>, kPadButtons> pads;
    Map() { setIdentity(); }
    void setIdentity() {
        for (size_t i = 0; i < kKeys; ++i) keys[i] = {static_cast<Key>(i)};
        keys[0].clear();
        for (size_t i = 0; i < kPadButtons; ++i) pads[i] = {static_cast<GamepadButton>(i)};
    }
};

Map& map() {
    static Map instance;
    return instance;
}

void applied() {
    InputFeed::refreshKeys();
    InputDevices::refresh();
}

} // namespace

void setKeySources(Key gameKey, std::vector<Key> keys) {
    if (gameKey <= Key::None || gameKey >= Key::Count) return;
    std::erase_if(keys, [](Key k) { return k <= Key::None || k >= Key::Count; });
    map().keys[static_cast<size_t>(gameKey)] = std::move(keys);
    applied();
}

std::span<const Key> keySources(Key gameKey) {
    if (gameKey >= Key::Count) return {};
    return map().keys[static_cast<size_t>(gameKey)];
}

void setPadSources(GamepadButton gameButton, std::vector<GamepadButton> buttons) {
    if (gameButton >= GamepadButton::Count) return;
    std::erase_if(buttons, [](GamepadButton b) { return b >= GamepadButton::Count; });
    map().pads[static_cast<size_t>(gameButton)] = std::move(buttons);
    applied();
}

std::span<const GamepadButton> padSources(GamepadButton gameButton) {
    if (gameButton >= GamepadButton::Count) return {};
    return map().pads[static_cast<size_t>(gameButton)];
}

void resetAll() {
    map().setIdentity();
    applied();
}

bool padHeld(GamepadButton gameButton, const std::array<bool, kPadButtons>& pad) {
    const auto sources = padSources(gameButton);
    return std::any_of(sources.begin(), sources.end(), [&](GamepadButton b) { return pad[static_cast<size_t>(b)]; });
}

} // namespace rt::Controls
