#pragma once
/// The player's options in the settings store: every key starts with "opt_", holds an integer and
/// has a fixed set of allowed values. A stored value outside that set (an older version's, a
/// damaged store's) reads as the default, with one log line per key and value.
///
///     if (OptionKeys::Shake.read() == OptionKeys::kShakeOff) ...
#include <span>
#include <string_view>

namespace Quillmoor::OptionKeys {

inline constexpr std::string_view kPrefix = "opt_";

struct ChoiceKey {
    std::string_view text;
    int defaultValue = 0;
    std::span<const int> allowed;

    bool allows(int value) const;
    int read() const;
    /// Stores an allowed value; any other is refused (false, nothing written).
    bool write(int value) const;
};

inline constexpr int kShakeFull = 0, kShakeReduced = 1, kShakeOff = 2;
inline constexpr int kShakeChoices[] = {kShakeFull, kShakeReduced, kShakeOff};
inline constexpr int kFlashesFull = 0, kFlashesReduced = 1;
inline constexpr int kFlashChoices[] = {kFlashesFull, kFlashesReduced};
/// Game speed in percent.
inline constexpr int kSpeedChoices[] = {100, 90, 80, 70};
inline constexpr int kOnOff[] = {0, 1};

inline constexpr ChoiceKey Shake{"opt_shake", kShakeFull, kShakeChoices};
inline constexpr ChoiceKey Flashes{"opt_flashes", kFlashesFull, kFlashChoices};
inline constexpr ChoiceKey GameSpeed{"opt_speed", 100, kSpeedChoices};
inline constexpr ChoiceKey Vsync{"opt_vsync", 1, kOnOff};
inline constexpr ChoiceKey FrameRateCounter{"opt_fps", 0, kOnOff};
inline constexpr ChoiceKey PauseOnFocusLoss{"opt_focusPause", 1, kOnOff};

/// Every option key, for the key catalogue and the options screen.
std::span<const ChoiceKey* const> all();

} // namespace Quillmoor::OptionKeys
