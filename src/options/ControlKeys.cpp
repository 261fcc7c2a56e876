#include "options/ControlKeys.hpp"

#include "rt/core/Log.hpp"
#include "rt/input/Controls.hpp"
#include "rt/platform/SettingsStore.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace Quillmoor::ControlKeys {

namespace {

using rt::GamepadButton;
using rt::Key;

constexpr Key kLeft[] = {Key::Left, Key::A};
constexpr Key kRight[] = {Key::Right, Key::D};
constexpr Key kUp[] = {Key::Up, Key::W};
constexpr Key kDown[] = {Key::Down, Key::S};
constexpr Key kJump[] = {Key::Space, Key::J};
constexpr Key kFire[] = {Key::F, Key::K};
constexpr Key kSwitch[] = {Key::Q};
constexpr Key kRun[] = {Key::LeftShift, Key::L};
// Escape pauses and also closes menus; P and the pad's Start only pause.
constexpr Key kPause[] = {Key::Escape, Key::P};
constexpr Key kBack[] = {Key::Backspace};
constexpr Key kConfirm[] = {Key::Return};
constexpr Key kFullscreen[] = {Key::F11};

// The pad confirms in menus with the button bound to Jump (rt::UI), so the two move together.
const Action kActions[] = {
    {"left", "Move left", "Влево", kLeft, GamepadButton::DpadLeft, LeftKey, &LeftPad},
    {"right", "Move right", "Вправо", kRight, GamepadButton::DpadRight, RightKey, &RightPad},
    {"up", "Up, doors", "Вверх, двери", kUp, GamepadButton::DpadUp, UpKey, &UpPad},
    {"down", "Down", "Вниз", kDown, GamepadButton::DpadDown, DownKey, &DownPad},
    {"jump", "Jump, confirm", "Прыжок, выбор", kJump, GamepadButton::A, JumpKey, &JumpPad},
    {"fire", "Shoot", "Выстрел", kFire, GamepadButton::X, FireKey, &FirePad},
    {"switch", "Switch weapon", "Смена оружия", kSwitch, GamepadButton::Y, SwitchKey, &SwitchPad},
    {"run", "Run", "Бег", kRun, GamepadButton::RightShoulder, RunKey, &RunPad},
    {"pause", "Pause, close", "Пауза, закрыть", kPause, GamepadButton::Start, PauseKey, &PausePad},
    {"back", "Back", "Назад", kBack, GamepadButton::B, BackKey, &BackPad},
    {"confirm", "Confirm (keys)", "Выбор (клавиши)", kConfirm, GamepadButton::Count, ConfirmKey, nullptr},
    {"fullscreen", "Fullscreen", "Во весь экран", kFullscreen, GamepadButton::Count, FullscreenKey, nullptr},
};

/// What presses an action after its stored choices: a stored value, or kDefault.
struct Choice {
    int key = kDefault;
    int pad = kDefault;
};

Choice stored(const Action& action) {
    Choice c{action.keyOption.read(), action.hasPad() ? action.padOption->read() : kNone};
    if (c.key != kNone || c.pad != kNone) return c;
    // Only a damaged or hand-edited store gets here; the controls page refuses such a change.
    static std::map<std::string_view, bool> reported;
    if (!std::exchange(reported[action.name], true)) {
        rt::log("options: " + std::string(action.name) + " has no key and no pad button stored; using its defaults");
    }
    return {};
}

std::vector<Key> keysOf(const Action& action, int value) {
    if (value == kDefault) return {action.gameKeys.begin(), action.gameKeys.end()};
    if (value == kNone) return {};
    return {static_cast<Key>(value)};
}

std::optional<GamepadButton> padOf(const Action& action, int value) {
    if (!action.hasPad() || value == kNone) return std::nullopt;
    if (value == kDefault) return action.gamePad;
    return static_cast<GamepadButton>(value - 1);
}

bool shareKey(const std::vector<Key>& a, const std::vector<Key>& b) {
    return std::any_of(a.begin(), a.end(), [&](Key k) { return std::ranges::find(b, k) != b.end(); });
}

struct KeyName {
    Key key;
    std::string_view en;
    std::string_view ru;
};
constexpr KeyName kKeyNames[] = {
    {Key::Left, "←", "←"},           {Key::Right, "→", "→"},
    {Key::Up, "↑", "↑"},             {Key::Down, "↓", "↓"},
    {Key::Space, "Space", "Пробел"}, {Key::Escape, "Esc", "Esc"},
    {Key::Return, "Enter", "Enter"}, {Key::LeftShift, "L Shift", "Л. Shift"},
    {Key::RightShift, "R Shift", "П. Shift"}, {Key::LeftCtrl, "L Ctrl", "Л. Ctrl"},
    {Key::RightCtrl, "R Ctrl", "П. Ctrl"},   {Key::LeftAlt, "L Alt", "Л. Alt"},
    {Key::RightAlt, "R Alt", "П. Alt"},
};

constexpr std::string_view kPadNamesEn[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "L stick", "R stick",
                                            "LB", "RB", "D-pad ↑", "D-pad ↓", "D-pad ←", "D-pad →"};
constexpr std::string_view kPadNamesRu[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "Л. стик", "П. стик",
                                            "LB", "RB", "Крест ↑", "Крест ↓", "Крест ←", "Крест →"};
static_assert(std::size(kPadNamesEn) == detail::kPadCount && std::size(kPadNamesRu) == detail::kPadCount);

constexpr std::string_view kNothing = "—";

std::string nameOf(Key key, bool russian) {
    for (const KeyName& n : kKeyNames) {
        if (n.key == key) return std::string(russian ? n.ru : n.en);
    }
    return rt::keyName(key);
}

} // namespace

std::span<const Action> all() { return kActions; }

const Action* find(std::string_view name) {
    for (const Action& action : kActions) {
        if (action.name == name) return &action;
    }
    return nullptr;
}

std::vector<Key> keys(const Action& action) { return keysOf(action, stored(action).key); }

std::optional<GamepadButton> padButton(const Action& action) { return padOf(action, stored(action).pad); }

Change assignKey(const Action& action, Key key) {
    if (key >= Key::Count) return Change::NotAllowed;
    if (key == Key::None && !padButton(action)) return Change::LeavesNothing;
    action.keyOption.write(key == Key::None ? kNone : static_cast<int>(key));
    apply();
    return Change::Ok;
}

Change assignPad(const Action& action, std::optional<GamepadButton> button) {
    if (!action.hasPad() || (button && *button >= GamepadButton::Count)) return Change::NotAllowed;
    if (!button && keys(action).empty()) return Change::LeavesNothing;
    action.padOption->write(button ? static_cast<int>(*button) + 1 : kNone);
    apply();
    return Change::Ok;
}

void resetAll() {
    for (const Action& action : kActions) {
        action.keyOption.write(kDefault);
        if (action.hasPad()) action.padOption->write(kDefault);
    }
    apply();
}

bool keyConflict(const Action& action) {
    const std::vector<Key> mine = keys(action);
    return std::any_of(std::begin(kActions), std::end(kActions),
                       [&](const Action& other) { return &other != &action && shareKey(mine, keys(other)); });
}

bool padConflict(const Action& action) {
    const auto mine = padButton(action);
    return mine && std::any_of(std::begin(kActions), std::end(kActions), [&](const Action& other) {
        return &other != &action && padButton(other) == mine;
    });
}

std::string keyText(const std::vector<Key>& keys, bool russian) {
    if (keys.empty()) return std::string(kNothing);
    std::string text;
    for (Key key : keys) text += (text.empty() ? "" : ", ") + nameOf(key, russian);
    return text;
}

std::string padText(std::optional<GamepadButton> button, bool russian) {
    if (!button) return std::string(kNothing);
    return std::string((russian ? kPadNamesRu : kPadNamesEn)[static_cast<size_t>(*button)]);
}

void apply() {
    for (const Action& action : kActions) {
        const Choice choice = stored(action);
        for (Key gameKey : action.gameKeys) {
            rt::Controls::setKeySources(gameKey, choice.key == kDefault ? std::vector<Key>{gameKey}
                                                                        : keysOf(action, choice.key));
        }
        if (!action.hasPad()) continue;
        const auto pad = padOf(action, choice.pad);
        rt::Controls::setPadSources(action.gamePad, pad ? std::vector<GamepadButton>{*pad} : std::vector<GamepadButton>{});
    }
}

} // namespace Quillmoor::ControlKeys
