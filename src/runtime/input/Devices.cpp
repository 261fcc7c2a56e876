// SDL devices into the input state, and the bindings that map keys and pad controls onto the
// virtual buttons and axes.
//
// Devices keep their own picture of what is held (keys, each pad's buttons and sticks) and
// re-derive every bound control from it on each change, so several keys or pads bound to one
// button combine, and pulling out a pad releases whatever it held. What they hold is the keys and
// buttons as pressed; the bindings name game keys and buttons, which the control map makes of them.
#include "rt/input/Devices.hpp"

#include "rt/core/Log.hpp"
#include "rt/input/Controls.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/input/Input.hpp"
#include "rt/render/Window.hpp"
#include "rt/render/WindowEvents.hpp"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace rt {
namespace {

// The position of a name here is its GamepadButton value: gamepad() finds "dpup" at index 11 and
// casts 11 to the enum. Reordering this list without the enum would silently bind the wrong
// button.
constexpr const char* kPadButtonNames[] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
// Same rule as the button names: the index found is cast to GamepadAxis. SDL reports the first
// six; "dpadx" and "dpady" are worked out from the d-pad buttons in padAxisValue.
constexpr const char* kPadAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
                                         "dpadx", "dpady"};
// The counts must agree, so a control added to the enum but not to the names stops the build.
static_assert(std::size(kPadButtonNames) == static_cast<size_t>(GamepadButton::Count));
static_assert(std::size(kPadAxisNames) == static_cast<size_t>(GamepadAxis::Count));
// SDL's button and axis numbers index Pad::buttons and Pad::axes directly, without a lookup table,
// so the enums have to keep SDL's numbering. These lines spot-check it at three places.
static_assert(static_cast<int>(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(GamepadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(static_cast<int>(GamepadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

/// The mouse's pointer id for the UI; fingers use their own ids.

constexpr size_t kPadButtons = static_cast<size_t>(GamepadButton::Count);
// Size of the stored axes: everything before DpadX. The d-pad axes have no slot of their own, and
// an axis event at or past this number is dropped.
constexpr size_t kPadSdlAxes = static_cast<size_t>(GamepadAxis::DpadX);

/// Keys the game reads itself; binding them to a virtual control as well would act twice.
constexpr Key kKeysReadDirectly[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space,
                                     Key::LeftShift, Key::F, Key::W, Key::Escape};

// ---- bindings --------------------------------------------------------------------------------

InputBindings& activeBindings() {
    // Built on first call and starting with the defaults, so bindings can be asked for before any
    // file is loaded.
    static InputBindings bindings = InputBindings::defaults();
    return bindings;
}

// Finds the entry by name or appends an unbound one. The reference points into the vector and dies
// with the next append, so use it before looking up another name.
InputBindings::Button& buttonEntry(InputBindings& b, const std::string& name) {
    for (auto& e : b.buttons) {
        if (e.name == name) return e;
    }
    b.buttons.push_back({name, {}, {}});
    return b.buttons.back();
}

InputBindings::Axis& axisEntry(InputBindings& b, const std::string& name) {
    for (auto& e : b.axes) {
        if (e.name == name) return e;
    }
    // A new axis starts with no negative keys, no positive keys and no pad axes; until something
    // is bound, the apply functions pass over it.
    b.axes.push_back({name, {}, {}, {}});
    return b.axes.back();
}

/// Reads one bindings document; the first fault ends the read with one line naming where.
class BindingsReader {
public:
    // Keeps references to both strings, so they must outlive the reader. parse() uses it as a
    // temporary within one expression.
    BindingsReader(const std::string& file, std::string& error) : file_(file), error_(error) {}

    // Overlays the document on whatever out already holds: an absent section keeps its bindings. A
    // fault may leave out half changed, which is why parse() hands in a scratch copy.
    bool read(const nlohmann::json& doc, InputBindings& out) {
        if (!doc.is_object()) return fail("", "expected an object with \"keyboard\", \"gamepad\" and \"sensitivity\"");
        if (!onlyKeys(doc, "", {"keyboard", "gamepad", "sensitivity"})) return false;
        if (doc.contains("keyboard") && !keyboard(doc["keyboard"], out)) return false;
        if (doc.contains("gamepad") && !gamepad(doc["gamepad"], out)) return false;
        if (doc.contains("sensitivity")) {
            const auto& v = doc["sensitivity"];
            // The type test comes first because get<double>() throws on a value that is not a
            // number. The range is checked as a double, before the value is narrowed to float.
            if (!v.is_number() || v.get<double>() <= 0.0 || v.get<double>() > 1000.0) {
                return fail("sensitivity", "expected units per second above 0 and up to 1000");
            }
            out.sensitivity = v.get<float>();
        }
        return true;
    }

private:
    // Returns false so that callers can write "return fail(...)". The line reads file, place,
    // fault, as in "input.json: gamepad.deadZone: expected ..."; an empty place is left out.
    bool fail(const std::string& where, const std::string& what) {
        error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }

    // Makes a misspelt entry a fault instead of a setting that is quietly ignored: "deadzone"
    // under gamepad gives "gamepad.deadzone: unknown entry (expected buttons, axes, deadZone)".
    bool onlyKeys(const nlohmann::json& object, const std::string& where, std::initializer_list<const char*> known) {
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
                std::string list;
                for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
                return fail(where.empty() ? key : where + "." + key, "unknown entry (expected " + list + ")");
            }
        }
        return true;
    }

    // Appends the named keys to out, stopping at the first fault with the earlier keys already
    // added. It touches only this one list, so entry references held by the callers stay valid.
    bool keyList(const nlohmann::json& list, const std::string& where, std::vector<Key>& out) {
        if (!list.is_array()) return fail(where, "expected a list of key names");
        for (const auto& entry : list) {
            // An entry that is not a string is treated like an unknown name, so both end in the
            // same message.
            const Key k = entry.is_string() ? keyByName(entry.get<std::string>()) : Key::None;
            if (k == Key::None) return fail(where, "unknown key " + entry.dump() + " (key names as in input scripts)");
            if (std::find(std::begin(kKeysReadDirectly), std::end(kKeysReadDirectly), k) != std::end(kKeysReadDirectly)) {
                return fail(where, std::string("key ") + keyName(k) + " is read by the game directly; bind another key");
            }
            // boundKeys_ is shared by all key lists of the document, so naming a key under Jump
            // and again under an axis is refused, as is naming it twice in one list.
            if (std::find(boundKeys_.begin(), boundKeys_.end(), k) != boundKeys_.end()) {
                return fail(where, std::string("key ") + keyName(k) + " is bound twice");
            }
            boundKeys_.push_back(k);
            out.push_back(k);
        }
        return true;
    }

    bool keyboard(const nlohmann::json& section, InputBindings& out) {
        if (!section.is_object()) return fail("keyboard", "expected an object with \"buttons\" and \"axes\"");
        if (!onlyKeys(section, "keyboard", {"buttons", "axes"})) return false;
        if (section.contains("buttons")) {
            const auto& buttons = section["buttons"];
            if (!buttons.is_object()) return fail("keyboard.buttons", "expected {button: [keys]}");
            // A "buttons" section replaces the keyboard defaults as a whole. With only {"Jump":
            // ["Z"]}, Fire1 ends up with no key at all; pad buttons are left alone.
            for (auto& b : out.buttons) b.keys.clear();
            for (const auto& [name, keys] : buttons.items()) {
                const std::string where = "keyboard.buttons." + name;
                // Checked before buttonEntry, which would otherwise add an entry under the unknown
                // name.
                if (!InputFeed::isButtonName(name)) return fail(where, "not an on-screen button (Jump, Fire1, SWR, Run, Cancel, Back)");
                if (!keyList(keys, where, buttonEntry(out, name).keys)) return false;
            }
        }
        if (section.contains("axes")) {
            const auto& axes = section["axes"];
            if (!axes.is_object()) return fail("keyboard.axes", "expected {axis: {\"negative\": [keys], \"positive\": [keys]}}");
            // As with the buttons, the section replaces the default keys of every axis, on both
            // sides, including axes it does not mention.
            for (auto& a : out.axes) {
                a.negativeKeys.clear();
                a.positiveKeys.clear();
            }
            for (const auto& [name, sides] : axes.items()) {
                const std::string where = "keyboard.axes." + name;
                if (!InputFeed::isAxisName(name)) return fail(where, "not an input axis");
                if (!sides.is_object()) return fail(where, "expected {\"negative\": [keys], \"positive\": [keys]}");
                if (!onlyKeys(sides, where, {"negative", "positive"})) return false;
                // Either side may be left out. An axis with only "positive" keys then gives 0 or 1
                // from the keyboard, never -1.
                auto& axis = axisEntry(out, name);
                if (sides.contains("negative") && !keyList(sides["negative"], where + ".negative", axis.negativeKeys)) return false;
                if (sides.contains("positive") && !keyList(sides["positive"], where + ".positive", axis.positiveKeys)) return false;
            }
        }
        return true;
    }

    bool gamepad(const nlohmann::json& section, InputBindings& out) {
        if (!section.is_object()) return fail("gamepad", "expected an object with \"buttons\", \"axes\" and \"deadZone\"");
        if (!onlyKeys(section, "gamepad", {"buttons", "axes", "deadZone"})) return false;
        if (section.contains("buttons")) {
            const auto& buttons = section["buttons"];
            if (!buttons.is_object()) return fail("gamepad.buttons", "expected {button: [pad buttons]}");
            // Drops the default pad buttons of every button, but not the keys. Unlike keys, a pad
            // button may be listed under several controls; there is no duplicate check here.
            for (auto& b : out.buttons) b.padButtons.clear();
            for (const auto& [name, list] : buttons.items()) {
                const std::string where = "gamepad.buttons." + name;
                if (!InputFeed::isButtonName(name)) return fail(where, "not an on-screen button (Jump, Fire1, SWR, Run, Cancel, Back)");
                if (!list.is_array()) return fail(where, "expected a list of pad button names");
                auto& entry = buttonEntry(out, name);
                for (const auto& item : list) {
                    // Looks the name up in the table; the end pointer stands both for "not a
                    // string" and for "not found", so one test below covers the two.
                    const auto* found = item.is_string()
                        ? std::find(std::begin(kPadButtonNames), std::end(kPadButtonNames), item.get<std::string>())
                        : std::end(kPadButtonNames);
                    if (found == std::end(kPadButtonNames)) {
                        return fail(where, "unknown pad button " + item.dump() + " (a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)");
                    }
                    entry.padButtons.push_back(static_cast<GamepadButton>(found - std::begin(kPadButtonNames)));
                }
            }
        }
        if (section.contains("axes")) {
            const auto& axes = section["axes"];
            if (!axes.is_object()) return fail("gamepad.axes", "expected {axis: [pad axes]}");
            for (auto& a : out.axes) a.padAxes.clear();
            for (const auto& [name, list] : axes.items()) {
                const std::string where = "gamepad.axes." + name;
                if (!InputFeed::isAxisName(name)) return fail(where, "not an input axis");
                if (!list.is_array()) return fail(where, "expected a list of pad axis names");
                auto& entry = axisEntry(out, name);
                for (const auto& item : list) {
                    // A leading "-" is cut off before the lookup: "-lefty" becomes "lefty" with
                    // inverted set. An entry that is not a string, or a lone "-", is left as an
                    // empty name, which the table does not hold, and is refused.
                    std::string padAxis = item.is_string() ? item.get<std::string>() : std::string();
                    const bool inverted = !padAxis.empty() && padAxis[0] == '-';
                    if (inverted) padAxis.erase(0, 1);
                    const auto* found = std::find(std::begin(kPadAxisNames), std::end(kPadAxisNames), padAxis);
                    if (found == std::end(kPadAxisNames)) {
                        return fail(where, "unknown pad axis " + item.dump() + " (leftx, lefty, rightx, righty, lefttrigger, righttrigger, dpadx, dpady; a leading - inverts)");
                    }
                    entry.padAxes.push_back({static_cast<GamepadAxis>(found - std::begin(kPadAxisNames)), inverted});
                }
            }
        }
        if (section.contains("deadZone")) {
            const auto& v = section["deadZone"];
            // 1 is excluded because no deflection would lie outside such a dead zone, and
            // shapeAxis divides by 1 minus this value.
            if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() >= 1.0) {
                return fail("gamepad.deadZone", "expected a stick deflection from 0 up to (not including) 1");
            }
            out.deadZone = v.get<float>();
        }
        return true;
    }

    const std::string& file_;
    std::string& error_;
    // Every key accepted so far in this document, across buttons and axes. A reader is meant for
    // one document, since the list is never cleared.
    std::vector<Key> boundKeys_;
};

// ---- devices ---------------------------------------------------------------------------------

struct Pad {
    // An SDL handle that Pad does not close itself: copies share it, and closePad or close must
    // release it exactly once.
    SDL_GameController* controller = nullptr;
    // SDL's instance id, which button, axis and removal events carry. It is not the device index
    // that the connection event gives.
    SDL_JoystickID id = -1;
    std::array<bool, kPadButtons> buttons{};
    std::array<float, kPadSdlAxes> axes{}; ///< after the dead zone; sticks as SDL gives them (y down)
};

// The raw picture of what is held. Event handling updates it first, then applyKeyboard or
// applyPads derives the virtual controls from it.
struct Devices {
    std::vector<Pad> pads;
    std::array<bool, static_cast<size_t>(Key::Count)> keys{};
    // Kept between events because a motion event must pass on the button state along with the new
    // position.
    bool mouseHeld = false;
    Vec2 mouse{0.0f};
};
// One instance for the whole program with no locking, so events, install and close belong on one
// thread.
Devices devices;

Key keyForScancode(SDL_Scancode code) {
    // The table is filled once, on the first call. Return and keypad Enter both map to Key::Return
    // and so share one slot in Devices::keys.
    static const std::array<Key, SDL_NUM_SCANCODES> table = [] {
        std::array<Key, SDL_NUM_SCANCODES> t{};
        const std::pair<SDL_Scancode, Key> pairs[] = {
            {SDL_SCANCODE_LEFT, Key::Left}, {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_UP, Key::Up},
            {SDL_SCANCODE_DOWN, Key::Down}, {SDL_SCANCODE_SPACE, Key::Space},
            {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
            {SDL_SCANCODE_LCTRL, Key::LeftCtrl}, {SDL_SCANCODE_RCTRL, Key::RightCtrl},
            {SDL_SCANCODE_LALT, Key::LeftAlt}, {SDL_SCANCODE_RALT, Key::RightAlt},
            {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_RETURN, Key::Return},
            {SDL_SCANCODE_KP_ENTER, Key::Return}, {SDL_SCANCODE_TAB, Key::Tab},
            {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_F11, Key::F11},
            {SDL_SCANCODE_0, Key::Num0}, {SDL_SCANCODE_1, Key::Num1}, {SDL_SCANCODE_2, Key::Num2},
            {SDL_SCANCODE_3, Key::Num3}, {SDL_SCANCODE_4, Key::Num4}, {SDL_SCANCODE_5, Key::Num5},
            {SDL_SCANCODE_6, Key::Num6}, {SDL_SCANCODE_7, Key::Num7}, {SDL_SCANCODE_8, Key::Num8},
            {SDL_SCANCODE_9, Key::Num9}};
        for (const auto& [code, key] : pairs) t[code] = key;
        // Letters by scancode: the physical position, whatever the layout prints on the key.
        for (char c = 'A'; c <= 'Z'; ++c) {
            // SDL numbers the letters in one unbroken run, so 'C' lands on SDL_SCANCODE_A + 2. The
            // key comes from its one-letter name, which keeps this independent of the order of
            // Key.
            t[SDL_SCANCODE_A + (c - 'A')] = keyByName(std::string(1, c));
        }
        return t;
    }();
    // The range test guards the table index; a code outside it counts as no key.
    return code >= 0 && code < SDL_NUM_SCANCODES ? table[code] : Key::None;
}

bool gameKeyHeld(Key gameKey) {
    const auto sources = Controls::keySources(gameKey);
    return std::any_of(sources.begin(), sources.end(), [](Key k) { return devices.keys[static_cast<size_t>(k)]; });
}

bool anyHeld(const std::vector<Key>& gameKeys) { return std::any_of(gameKeys.begin(), gameKeys.end(), gameKeyHeld); }

// Recomputes every keyboard-bound control from the held keys. With two keys bound to Jump, letting
// go of one keeps Jump held while the other is down.
void applyKeyboard() {
    const InputBindings& b = InputBindings::active();
    for (const auto& button : b.buttons) {
        // A button without keys is not written at all, rather than being reported as released.
        if (!button.keys.empty()) InputFeed::setButton(button.name, anyHeld(button.keys), InputSource::Keyboard);
    }
    for (const auto& axis : b.axes) {
        if (axis.negativeKeys.empty() && axis.positiveKeys.empty()) continue;
        // Opposite sides cancel: negative alone gives -1, positive alone 1, both together 0.
        // Several keys held on one side still count once.
        const float value = (anyHeld(axis.positiveKeys) ? 1.0f : 0.0f) - (anyHeld(axis.negativeKeys) ? 1.0f : 0.0f);
        InputFeed::setAxis(axis.name, value, InputSource::Keyboard);
    }
}

float padAxisValue(const Pad& pad, GamepadAxis axis) {
    auto button = [&](GamepadButton b) { return Controls::padHeld(b, pad.buttons) ? 1.0f : 0.0f; };
    switch (axis) {
    case GamepadAxis::DpadX: return button(GamepadButton::DpadRight) - button(GamepadButton::DpadLeft);
    case GamepadAxis::DpadY: return button(GamepadButton::DpadUp) - button(GamepadButton::DpadDown);
    default: return pad.axes[static_cast<size_t>(axis)];
    }
}

void applyPads() {
    const InputBindings& b = InputBindings::active();
    for (const auto& button : b.buttons) {
        if (button.padButtons.empty()) continue;
        bool held = false;
        for (const Pad& pad : devices.pads) {
            for (GamepadButton pb : button.padButtons) held = held || Controls::padHeld(pb, pad.buttons);
        }
        InputFeed::setButton(button.name, held, InputSource::Gamepad);
    }
    for (const auto& axis : b.axes) {
        if (axis.padAxes.empty()) continue;
        float best = 0.0f;
        for (const Pad& pad : devices.pads) {
            for (const auto& source : axis.padAxes) {
                const float v = padAxisValue(pad, source.axis) * (source.inverted ? -1.0f : 1.0f);
                if (std::fabs(v) > std::fabs(best)) best = v;
            }
        }
        InputFeed::setAxis(axis.name, best, InputSource::Gamepad);
    }
}

/// Stick and trigger deflection with the dead zone cut out and the rest stretched back to 0..1.
float shapeAxis(Sint16 raw) {
    // Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp brings it back.
    const float v = clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // Pad::axes holds the shaped values, so a new dead zone reaches a stick with its next motion
    // event.
    const float dead = InputBindings::active().deadZone;
    if (std::fabs(v) <= dead) return 0.0f;
    // With a dead zone of 0.2, a deflection of -0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, then -0.5
    // with the sign put back. The output starts at 0 at the edge instead of jumping to 0.2.
    return std::copysign((std::fabs(v) - dead) / (1.0f - dead), v);
}

// Returns nullptr for a pad that is not open. The pointer goes into the vector, so do not keep it
// across openPad or closePad.
Pad* padById(SDL_JoystickID id) {
    for (Pad& pad : devices.pads) {
        if (pad.id == id) return &pad;
    }
    return nullptr;
}

void openPad(int deviceIndex) {
    // SDL reports pads already connected when the subsystem starts; do not open one twice.
    if (padById(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log(std::string("input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    Pad pad;
    pad.controller = controller;
    // Taken from the opened controller, because later events name the pad by this id and not by
    // deviceIndex.
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    devices.pads.push_back(pad);
    const char* name = SDL_GameControllerName(controller);
    // SDL may have no name for the controller, and appending a null pointer to a std::string is
    // undefined.
    log(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
}

void closePad(SDL_JoystickID id) {
    const auto it = std::find_if(devices.pads.begin(), devices.pads.end(), [id](const Pad& p) { return p.id == id; });
    if (it == devices.pads.end()) return;
    // The handle is closed while the entry still holds it; after the erase, applyPads releases
    // what only this pad was holding. Gamepad mode ends only when no pad is left.
    SDL_GameControllerClose(it->controller);
    devices.pads.erase(it);
    applyPads();
    if (devices.pads.empty()) InputFeed::setGamepadInUse(false);
}

void refreshScreenSize(Uint32 windowId) {
    // Window id 0 or an id SDL does not know leaves the last reported size in place. The size is
    // in window units, the same as mouse event positions.
    if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        InputFeed::setScreenSize(Vec2(w, h));
    }
}

/// Losing focus means key-up events go elsewhere; let go of everything instead of sticking.
void releaseKeyboardAndMouse() {
    // Only keys that are down are reported as released. The flags have to be cleared before
    // applyKeyboard, which reads them to release the virtual controls.
    for (size_t i = 0; i < devices.keys.size(); ++i) {
        if (!devices.keys[i]) continue;
        devices.keys[i] = false;
        InputFeed::setKey(static_cast<Key>(i), false);
    }
    applyKeyboard();
    devices.mouseHeld = false;
    // The pointer is let go where it last was, not at the origin.
    InputFeed::setPointer(false, devices.mouse);
}

} // namespace

InputBindings InputBindings::defaults() {
    InputBindings b;
    // Each row is name, keys, pad buttons. These rows do not pass through BindingsReader, so keep
    // them clear of kKeysReadDirectly and of repeated keys by hand.
    b.buttons = {
        {"Jump", {Key::J}, {GamepadButton::A}},
        {"Fire1", {Key::K}, {GamepadButton::X}},
        {"SWR", {Key::Q}, {GamepadButton::Y}},
        {"Run", {Key::L}, {GamepadButton::RightShoulder}},
        {"Cancel", {Key::P}, {GamepadButton::Start}},
        {"Back", {Key::Backspace}, {GamepadButton::B}},
    };
    // Each row is name, negative keys, positive keys, pad axes. Only Horizontal_Mobile has keys,
    // so the keyboard never writes the other axes.
    b.axes = {
        {"Horizontal_Mobile", {Key::A}, {Key::D}, {{GamepadAxis::LeftX}, {GamepadAxis::DpadX}}},
        {"Horizontal", {}, {}, {{GamepadAxis::LeftX}, {GamepadAxis::DpadX}}},
        // SDL's stick y grows downward; the game's Vertical grows upward.
        {"Vertical", {}, {}, {{GamepadAxis::LeftY, true}, {GamepadAxis::DpadY}}},
        {"360_VerticalDPAD", {}, {}, {{GamepadAxis::DpadY}}},
    };
    return b;
}

bool InputBindings::parse(std::string_view text, const std::string& file, InputBindings& out, std::string& error) {
    std::string parseError;
    const auto doc = SceneLoader::parseJson(text, parseError);
    if (doc.is_discarded()) {
        error = file + ": " + parseError;
        return false;
    }
    InputBindings read = defaults();
    if (!BindingsReader(file, error).read(doc, read)) return false;
    out = std::move(read);
    return true;
}

// Ends with bindings in use either way: the file's, or the defaults after one log line when it
// cannot be read or has a fault. False means the defaults were taken.
bool InputBindings::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string error;
    InputBindings read;
    if (!in) {
        error = path + ": cannot be read";
    } else {
        std::stringstream text;
        text << in.rdbuf();
        if (parse(text.str(), path, read, error)) {
            use(std::move(read));
            return true;
        }
    }
    log(error + "; using the default input bindings");
    use(defaults());
    return false;
}

// The reference stays valid for the whole run, but use() changes what it shows; copy it to keep a
// snapshot.
const InputBindings& InputBindings::active() { return activeBindings(); }

void InputBindings::use(InputBindings bindings) {
    activeBindings() = std::move(bindings);
    // The sensitivity has to be handed on here, as InputFeed does the smoothing side of it. It is
    // read from the active set because the parameter has just been moved from.
    InputFeed::setAxisSensitivity(activeBindings().sensitivity);
}

namespace InputDevices {

void handleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) return;
        const bool down = event.type == SDL_KEYDOWN;
        if (down) InputFeed::setGamepadInUse(false);
        const Key k = keyForScancode(event.key.keysym.scancode);
        if (k == Key::None) return;
        const bool fullscreenBefore = gameKeyHeld(Key::F11);
        devices.keys[static_cast<size_t>(k)] = down;
        InputFeed::setKey(k, down);
        applyKeyboard();
        // The window's own switch, on whatever key the control map gives F11.
        if (!fullscreenBefore && gameKeyHeld(Key::F11)) Window::setFullscreen(!Window::fullscreen());
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        devices.mouseHeld = event.type == SDL_MOUSEBUTTONDOWN;
        devices.mouse = Vec2(event.button.x, event.button.y);
        if (devices.mouseHeld) InputFeed::setGamepadInUse(false);
        InputFeed::setPointer(devices.mouseHeld, devices.mouse);
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        devices.mouse = Vec2(event.motion.x, event.motion.y);
        InputFeed::setPointer(devices.mouseHeld, devices.mouse);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        refreshScreenSize(event.tfinger.windowID);
        const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        if (phase == TouchPhase::Began) InputFeed::setGamepadInUse(false);
        InputFeed::touch(event.tfinger.fingerId, phase, Vec2(event.tfinger.x, event.tfinger.y));
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
        openPad(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        closePad(event.cdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Pad* pad = padById(event.cbutton.which);
        if (!pad || event.cbutton.button >= kPadButtons) return;
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        pad->buttons[event.cbutton.button] = down;
        if (down) {
            InputFeed::setGamepadInUse(true);
            InputFeed::padButtonPressed(static_cast<GamepadButton>(event.cbutton.button));
        }
        applyPads();
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Pad* pad = padById(event.caxis.which);
        if (!pad || event.caxis.axis >= kPadSdlAxes) return;
        const float value = shapeAxis(event.caxis.value);
        pad->axes[event.caxis.axis] = value;
        if (value != 0.0f) InputFeed::setGamepadInUse(true);
        applyPads();
        return;
    }
    case SDL_WINDOWEVENT:
        refreshScreenSize(event.window.windowID);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseKeyboardAndMouse();
        return;
    default: return;
    }
}

void install() {
    // Without controller support the game goes on with the other devices; the failure costs one
    // log line.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log(std::string("input: no game controller support: ") + SDL_GetError());
    }
    // With no window yet there is no size to report; later window and finger events supply it.
    if (Window::isOpen()) InputFeed::setScreenSize(Window::size());
    // Phones have no keyboard to start from: their on-screen controls show at once.
    const std::string platform = SDL_GetPlatform();
    if (platform == "Android" || platform == "iOS") InputFeed::setTouchInUse(true);
    Window::setEventHandler(handleSdlEvent);
}

void refresh() {
    applyKeyboard();
    applyPads();
}

void close() {
    for (Pad& pad : devices.pads) SDL_GameControllerClose(pad.controller);
    // The list must be empty before applyPads below, which then reports every pad-bound control as
    // released.
    devices.pads.clear();
    releaseKeyboardAndMouse();
    applyPads();
}

} // namespace InputDevices
} // namespace rt
