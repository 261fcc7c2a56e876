// The frame's input state and the feed that devices, on-screen controls and scripts write into.
//
// Edges are stamped with the frame serial they count in instead of being cleared each frame: a
// change fed during the input step counts in this frame, a change fed later (a device pumped
// mid-frame, a test poking the state) counts in the next, and nothing the frame has already read
// flips under it. Virtual buttons and axes keep one value per source so that letting go of a key
// does not release a button the pad still holds. Keys arrive as pressed and reach the game as the
// game keys the control map makes of them.
#include "rt/input/Input.hpp"

#include "rt/input/Controls.hpp"

#include "rt/core/Time.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace rt {
namespace {

constexpr const char* kKeyNames[] = {
    "None", "Left", "Right", "Up", "Down", "Space", "LeftShift", "RightShift", "F", "W", "A", "S", "D",
    "E", "Q", "R", "P", "M", "Escape", "Return", "Tab", "Backspace", "F11", "1", "2", "3", "4",
    "B", "C", "G", "H", "I", "J", "K", "L", "N", "O", "T", "U", "V", "X", "Y", "Z", "0", "5", "6", "7",
    "8", "9", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

constexpr const char* kButtons[] = {"Jump", "Fire1", "SWR", "Run", "Cancel", "Back"};
constexpr const char* kVirtualAxes[] = {"Horizontal_Mobile"};
constexpr const char* kDeviceAxes[] = {"Horizontal", "Vertical", "360_VerticalDPAD"};
constexpr size_t kSources = static_cast<size_t>(InputSource::Count);

struct EdgeState {
    bool held = false;
    uint64_t downFrame = 0; ///< serial of the frame the last press counts in; 0 = never
    uint64_t upFrame = 0;
    /// Returns whether the held state changed.
    bool set(bool now, uint64_t stamp) {
        if (now == held) return false;
        (now ? downFrame : upFrame) = stamp;
        held = now;
        return true;
    }
};

struct ButtonState {
    EdgeState edge;
    uint8_t sources = 0; ///< bit per InputSource holding it
};

/// An axis fed by several sources; the largest deflection wins.
struct FedAxis {
    std::array<float, kSources> bySource{};
    float fed = 0.0f;
    /// Returns whether the combined value changed.
    bool set(InputSource source, float value) {
        bySource[static_cast<size_t>(source)] = value;
        float best = 0.0f;
        for (float v : bySource) {
            if (std::fabs(v) > std::fabs(best)) best = v;
        }
        const bool changed = best != fed;
        fed = best;
        return changed;
    }
};

struct DeviceAxis {
    FedAxis fed;
    float smoothed = 0.0f;
};

struct State {
    uint64_t serial = 1; ///< the frame being read; starts above the "never" stamp
    bool polling = false;
    std::array<bool, static_cast<size_t>(Key::Count)> pressed{}; ///< keys as pressed, before the map
    std::array<EdgeState, static_cast<size_t>(Key::Count)> keys; ///< game keys
    Key pressedKey = Key::None;
    uint64_t pressedKeyFrame = 0;
    GamepadButton pressedPad = GamepadButton::Count;
    uint64_t pressedPadFrame = 0;
    std::array<ButtonState, std::size(kButtons)> buttons;
    std::array<FedAxis, std::size(kVirtualAxes)> virtualAxes;
    std::array<DeviceAxis, std::size(kDeviceAxes)> axes;
    bool mouseHeld = false;
    Vec2 mouse{0.0f};
    EdgeState pointer;
    Vec2 pointerPosition{0.0f};
    std::vector<Touch> touches;
    std::vector<uint64_t> touchStamps; ///< serial each touch's phase was set for
    Vec2 screen{1280.0f, 720.0f};
    bool gamepadInUse = false;
    bool touchInUse = false;
    float sensitivity = 3.0f;
};
State state;

struct TouchListenerEntry {
    int handle;
    InputFeed::TouchListener listener;
};
std::vector<TouchListenerEntry> touchListeners;
int nextTouchListener = 1;
std::function<void(const InputFeed::Change&)> changeListener;

int indexOf(std::string_view name, const auto& table) {
    for (size_t i = 0; i < std::size(table); ++i) {
        if (name == table[i]) return static_cast<int>(i);
    }
    return -1;
}

uint64_t changeStamp() { return state.polling ? state.serial : state.serial + 1; }

void notify(InputFeed::Change::Kind kind, std::string_view name, bool down, float value) {
    if (changeListener) changeListener({kind, name, down, value, InputFeed::changeFrame()});
}

const EdgeState& key(Key k) { return state.keys[static_cast<size_t>(k)]; }
bool downNow(const EdgeState& e) { return e.downFrame == state.serial; }
bool upNow(const EdgeState& e) { return e.upFrame == state.serial; }
// A press that was let go within the same frame still reads as held for that frame.
bool heldNow(const EdgeState& e) { return e.held || downNow(e); }

float keyAxis(int axis) {
    auto held = [](Key k) { return key(k).held ? 1.0f : 0.0f; };
    switch (axis) {
    case 0: return std::max(held(Key::Right), held(Key::D)) - std::max(held(Key::Left), held(Key::A));
    case 1: return std::max(held(Key::Up), held(Key::W)) - std::max(held(Key::Down), held(Key::S));
    default: return 0.0f;
    }
}

float rawAxis(int axis) {
    const float fromKeys = keyAxis(axis);
    const float device = state.axes[axis].fed.fed;
    // The larger deflection wins, so a resting pad does not mask the keyboard.
    return std::fabs(device) > std::fabs(fromKeys) ? device : fromKeys;
}

void refreshPointer() {
    bool held = state.mouseHeld;
    Vec2 position = state.mouse;
    for (const Touch& t : state.touches) {
        if (t.phase != TouchPhase::Ended) {
            held = true;
            position = t.position;
            break;
        }
    }
    state.pointer.set(held, changeStamp());
    state.pointerPosition = position;
}

int touchIndex(int64_t id) {
    for (size_t i = 0; i < state.touches.size(); ++i) {
        if (state.touches[i].id == id && state.touches[i].phase != TouchPhase::Ended) return static_cast<int>(i);
    }
    return -1;
}

/// A game key is held while any of the keys the control map gives it is.
void deriveKey(Key gameKey) {
    bool held = false;
    for (Key k : Controls::keySources(gameKey)) held = held || state.pressed[static_cast<size_t>(k)];
    state.keys[static_cast<size_t>(gameKey)].set(held, changeStamp());
}

bool dispatchTouch(const Touch& t) {
    bool claimed = false;
    // By index and on a copy: a listener may add or remove listeners while it runs.
    for (size_t i = 0; i < touchListeners.size(); ++i) {
        const auto listener = touchListeners[i].listener;
        if (listener && listener(t)) claimed = true;
    }
    return claimed;
}

} // namespace

Key keyByName(std::string_view name) {
    const int i = indexOf(name, kKeyNames);
    return i <= 0 ? Key::None : static_cast<Key>(i);
}

const char* keyName(Key k) {
    const auto i = static_cast<size_t>(k);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

namespace Input {
bool getKey(Key k) { return k < Key::Count && heldNow(key(k)); }
bool getKeyDown(Key k) { return k < Key::Count && downNow(key(k)); }
bool getKeyUp(Key k) { return k < Key::Count && upNow(key(k)); }

float getAxisRaw(std::string_view name) {
    const int i = indexOf(name, kDeviceAxes);
    return i < 0 ? 0.0f : rawAxis(i);
}

float getAxis(std::string_view name) {
    const int i = indexOf(name, kDeviceAxes);
    return i < 0 ? 0.0f : state.axes[i].smoothed;
}

bool pointerHeld() { return heldNow(state.pointer); }
bool pointerDown() { return downNow(state.pointer); }
bool pointerUp() { return upNow(state.pointer); }
Vec2 pointerPosition() { return state.pointerPosition; }
const std::vector<Touch>& touches() { return state.touches; }
bool gamepadInUse() { return state.gamepadInUse; }
bool touchInUse() { return state.touchInUse; }
Vec2 screenSize() { return state.screen; }
Key pressedKey() { return state.pressedKeyFrame == state.serial ? state.pressedKey : Key::None; }
std::optional<GamepadButton> pressedPadButton() {
    if (state.pressedPadFrame != state.serial) return std::nullopt;
    return state.pressedPad;
}
} // namespace Input

namespace OnScreen {
float getAxis(std::string_view name) {
    const int i = indexOf(name, kVirtualAxes);
    return i < 0 ? 0.0f : state.virtualAxes[i].fed;
}
bool getButton(std::string_view name) {
    const int i = indexOf(name, kButtons);
    return i >= 0 && heldNow(state.buttons[i].edge);
}
bool getButtonDown(std::string_view name) {
    const int i = indexOf(name, kButtons);
    return i >= 0 && downNow(state.buttons[i].edge);
}
bool getButtonUp(std::string_view name) {
    const int i = indexOf(name, kButtons);
    return i >= 0 && upNow(state.buttons[i].edge);
}
} // namespace OnScreen

namespace InputFeed {
void beginFrame() {
    ++state.serial;
    state.polling = true;
    size_t kept = 0;
    for (size_t i = 0; i < state.touches.size(); ++i) {
        Touch t = state.touches[i];
        const uint64_t stamp = state.touchStamps[i];
        if (stamp < state.serial) {
            if (t.phase == TouchPhase::Ended) continue;
            t.phase = TouchPhase::Stationary;
        }
        state.touches[kept] = t;
        state.touchStamps[kept] = stamp;
        ++kept;
    }
    state.touches.resize(kept);
    state.touchStamps.resize(kept);
}

void finishFrame(float unscaledDeltaTime) {
    for (size_t i = 0; i < state.axes.size(); ++i) {
        DeviceAxis& axis = state.axes[i];
        const float target = rawAxis(static_cast<int>(i));
        // Reversing direction snaps through zero instead of gliding across it.
        if (target != 0.0f && axis.smoothed != 0.0f && (target > 0.0f) != (axis.smoothed > 0.0f)) {
            axis.smoothed = 0.0f;
        }
        axis.smoothed = moveTowards(axis.smoothed, target, state.sensitivity * unscaledDeltaTime);
    }
    state.polling = false;
}

void setKey(Key k, bool down) {
    if (k <= Key::None || k >= Key::Count) return;
    if (down) state.touchInUse = false;
    bool& pressed = state.pressed[static_cast<size_t>(k)];
    if (pressed == down) return;
    pressed = down;
    if (down) {
        state.pressedKey = k;
        state.pressedKeyFrame = changeStamp();
    }
    notify(Change::Kind::Key, keyName(k), down, 0.0f);
    for (size_t g = 1; g < state.keys.size(); ++g) {
        const auto sources = Controls::keySources(static_cast<Key>(g));
        if (std::find(sources.begin(), sources.end(), k) != sources.end()) deriveKey(static_cast<Key>(g));
    }
}

void refreshKeys() {
    for (size_t g = 1; g < state.keys.size(); ++g) deriveKey(static_cast<Key>(g));
}

void padButtonPressed(GamepadButton button) {
    if (button >= GamepadButton::Count) return;
    state.pressedPad = button;
    state.pressedPadFrame = changeStamp();
}

void setButton(std::string_view name, bool down, InputSource source) {
    const int i = indexOf(name, kButtons);
    if (i < 0 || source >= InputSource::Count) return;
    ButtonState& b = state.buttons[i];
    const auto bit = static_cast<uint8_t>(1u << static_cast<unsigned>(source));
    b.sources = down ? (b.sources | bit) : (b.sources & ~bit);
    if (b.edge.set(b.sources != 0, changeStamp())) notify(Change::Kind::Button, kButtons[i], b.edge.held, 0.0f);
}

void setAxis(std::string_view name, float value, InputSource source) {
    if (source >= InputSource::Count) return;
    value = std::isfinite(value) ? clamp(value, -1.0f, 1.0f) : 0.0f;
    if (const int i = indexOf(name, kVirtualAxes); i >= 0) {
        if (state.virtualAxes[i].set(source, value)) notify(Change::Kind::Axis, kVirtualAxes[i], false, state.virtualAxes[i].fed);
    }
    if (const int i = indexOf(name, kDeviceAxes); i >= 0) {
        if (state.axes[i].fed.set(source, value)) notify(Change::Kind::Axis, kDeviceAxes[i], false, state.axes[i].fed.fed);
    }
}

void setPointer(bool held, const Vec2& position) {
    state.mouseHeld = held;
    state.mouse = position;
    refreshPointer();
}

void touch(int64_t id, TouchPhase phase, const Vec2& normalized) {
    const Vec2 position = normalized * state.screen;
    int i = touchIndex(id);
    switch (phase) {
    case TouchPhase::Began:
        state.touchInUse = true;
        if (i < 0) {
            state.touches.push_back({id, position, normalized, TouchPhase::Began, false});
            state.touchStamps.push_back(changeStamp());
            i = static_cast<int>(state.touches.size()) - 1;
        }
        break;
    case TouchPhase::Moved:
        if (i < 0) return;
        state.touches[i].position = position;
        state.touches[i].normalized = normalized;
        if (state.touches[i].phase != TouchPhase::Began) {
            state.touches[i].phase = TouchPhase::Moved;
            state.touchStamps[i] = changeStamp();
        }
        break;
    case TouchPhase::Ended:
        if (i < 0) return;
        state.touches[i].position = position;
        state.touches[i].normalized = normalized;
        state.touches[i].phase = TouchPhase::Ended;
        state.touchStamps[i] = changeStamp();
        break;
    case TouchPhase::Stationary: return;
    }
    refreshPointer();
    // Listeners see what just happened (a move in the frame a touch began is still listed as
    // Began). Passed by value: a listener feeding further touches may move the list. A touch is
    // claimed where it begins; later phases keep the answer.
    Touch seen = state.touches[i];
    seen.phase = phase;
    if (dispatchTouch(seen) && phase == TouchPhase::Began) state.touches[i].claimed = true;
}

void setScreenSize(const Vec2& pixels) {
    if (pixels.x > 0.0f && pixels.y > 0.0f) state.screen = pixels;
}

void setGamepadInUse(bool inUse) {
    state.gamepadInUse = inUse;
    if (inUse) state.touchInUse = false;
}

void setTouchInUse(bool inUse) { state.touchInUse = inUse; }

bool isButtonName(std::string_view name) { return indexOf(name, kButtons) >= 0; }
bool isAxisName(std::string_view name) {
    return indexOf(name, kVirtualAxes) >= 0 || indexOf(name, kDeviceAxes) >= 0;
}

void setAxisSensitivity(float unitsPerSecond) { state.sensitivity = std::max(0.0f, unitsPerSecond); }

void reset() {
    state = State{};
    Controls::resetAll();
    state.sensitivity = InputBindings::active().sensitivity;
}

int addTouchListener(TouchListener listener) {
    touchListeners.push_back({nextTouchListener, std::move(listener)});
    return nextTouchListener++;
}

void removeTouchListener(int handle) {
    std::erase_if(touchListeners, [handle](const TouchListenerEntry& e) { return e.handle == handle; });
}

void setChangeListener(std::function<void(const Change&)> listener) { changeListener = std::move(listener); }

uint64_t changeFrame() { return std::max<uint64_t>(Time::frameCount() + (state.polling ? 0 : 1), 1); }
namespace {
class InputStateService : public Service {
public:
    void beginFrame() override { InputFeed::beginFrame(); }
    void inputPolled() override { InputFeed::finishFrame(Time::unscaledDeltaTime()); }
    void reset() override { InputFeed::reset(); }
};
} // namespace

std::shared_ptr<Service> makeService() { return std::make_shared<InputStateService>(); }

} // namespace InputFeed

} // namespace rt
