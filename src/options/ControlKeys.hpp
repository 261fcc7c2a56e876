#pragma once
/// The player's controls: every action the game reads from a key or a pad button, the game keys
/// and pad button it stands for, and the key and pad button the player chose for it, stored as
/// options ("opt_key_" and "opt_pad_" and the action's name).
///
/// A stored key is the rt::Key value; a stored pad button is 1 + the rt::GamepadButton value; 0
/// (or nothing stored) means the action's default keys or button, -1 means none. A chosen key
/// presses every game key of the action (the Jump action's Space and J alike). An action is never
/// left without a key or a button: such a change is refused, and a store that holds it anyway
/// (a damaged one) gives the action its defaults back, with one log line.
///
///     ControlKeys::assignKey(ControlKeys::find("jump"), rt::Key::X); // X jumps, Space no longer does
#include "options/OptionKeys.hpp"

#include "rt/input/Input.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmoor::ControlKeys {

inline constexpr std::string_view kKeyPrefix = "opt_key_";
inline constexpr std::string_view kPadPrefix = "opt_pad_";
inline constexpr int kDefault = 0, kNone = -1;

namespace detail {
inline constexpr int kKeyCount = static_cast<int>(rt::Key::Count);
inline constexpr int kPadCount = static_cast<int>(rt::GamepadButton::Count);
/// -1, 0 and every key's value; -1, 0 and 1 + every pad button's.
inline constexpr auto kKeyChoices = [] {
    std::array<int, kKeyCount + 1> values{};
    for (int i = 0; i <= kKeyCount; ++i) values[i] = i - 1;
    return values;
}();
inline constexpr auto kPadChoices = [] {
    std::array<int, kPadCount + 2> values{};
    for (int i = 0; i < kPadCount + 2; ++i) values[i] = i - 1;
    return values;
}();
} // namespace detail

constexpr OptionKeys::ChoiceKey keyChoice(std::string_view text) { return {text, kDefault, detail::kKeyChoices}; }
constexpr OptionKeys::ChoiceKey padChoice(std::string_view text) { return {text, kDefault, detail::kPadChoices}; }

inline constexpr OptionKeys::ChoiceKey LeftKey = keyChoice("opt_key_left"), LeftPad = padChoice("opt_pad_left");
inline constexpr OptionKeys::ChoiceKey RightKey = keyChoice("opt_key_right"), RightPad = padChoice("opt_pad_right");
inline constexpr OptionKeys::ChoiceKey UpKey = keyChoice("opt_key_up"), UpPad = padChoice("opt_pad_up");
inline constexpr OptionKeys::ChoiceKey DownKey = keyChoice("opt_key_down"), DownPad = padChoice("opt_pad_down");
inline constexpr OptionKeys::ChoiceKey JumpKey = keyChoice("opt_key_jump"), JumpPad = padChoice("opt_pad_jump");
inline constexpr OptionKeys::ChoiceKey FireKey = keyChoice("opt_key_fire"), FirePad = padChoice("opt_pad_fire");
inline constexpr OptionKeys::ChoiceKey SwitchKey = keyChoice("opt_key_switch"), SwitchPad = padChoice("opt_pad_switch");
inline constexpr OptionKeys::ChoiceKey RunKey = keyChoice("opt_key_run"), RunPad = padChoice("opt_pad_run");
inline constexpr OptionKeys::ChoiceKey PauseKey = keyChoice("opt_key_pause"), PausePad = padChoice("opt_pad_pause");
inline constexpr OptionKeys::ChoiceKey BackKey = keyChoice("opt_key_back"), BackPad = padChoice("opt_pad_back");
inline constexpr OptionKeys::ChoiceKey ConfirmKey = keyChoice("opt_key_confirm");
inline constexpr OptionKeys::ChoiceKey FullscreenKey = keyChoice("opt_key_fullscreen");

struct Action {
    std::string_view name;
    std::string_view labelEn;
    std::string_view labelRu;
    /// The keys the game and the bindings read for this action.
    std::span<const rt::Key> gameKeys;
    /// The pad button the bindings read for it; Count for an action pads do not have.
    rt::GamepadButton gamePad;
    const OptionKeys::ChoiceKey& keyOption;
    /// Null for an action pads do not have.
    const OptionKeys::ChoiceKey* padOption;

    bool hasPad() const { return padOption != nullptr; }
};

/// Every action, in the order the controls page lists them.
std::span<const Action> all();
/// The action of that name, or nullptr.
const Action* find(std::string_view name);

/// The keys and the pad button that press the action now (after the stored choices).
std::vector<rt::Key> keys(const Action& action);
std::optional<rt::GamepadButton> padButton(const Action& action);

/// Why a change is refused, or Ok.
enum class Change { Ok, LeavesNothing, NotAllowed };
/// Gives the action this key in place of its keys (Key::None: no key). Applied at once.
Change assignKey(const Action& action, rt::Key key);
Change assignPad(const Action& action, std::optional<rt::GamepadButton> button);
/// Every action back to its default keys and buttons.
void resetAll();

/// Whether another action is pressed by one of this action's keys, or by its pad button.
bool keyConflict(const Action& action);
bool padConflict(const Action& action);

/// Names as the controls page shows them ("Space", "Пробел", "RB", "—" for none).
std::string keyText(const std::vector<rt::Key>& keys, bool russian);
std::string padText(std::optional<rt::GamepadButton> button, bool russian);

/// Pushes the stored choices into the runtime's control map.
void apply();

} // namespace Quillmoor::ControlKeys
