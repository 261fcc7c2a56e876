#pragma once
/// The player's options in the settings store: every key starts with "opt_", holds an integer and
/// has a fixed set of allowed values. A stored value outside that set (an older version's, a
/// damaged store's) reads as the default, with one log line per key and value.
///
///     if (OptionKeys::Shake.read() == OptionKeys::kShakeOff) ...
#include <optional>
#include <span>
#include <string>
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
/// The level timer on the HUD (TimeAttack.hpp).
inline constexpr ChoiceKey LevelTimer{"opt_timer", 0, kOnOff};
/// The ghost of the best run; it shows only in levels that have a best time.
inline constexpr ChoiceKey Ghost{"opt_ghost", 1, kOnOff};

/// The best time of each won level: the prefix and the level's build index ("opt_best7"), in
/// milliseconds of game time. A stored value outside 1..kLongestRunMs (a damaged store's) reads
/// as no best time, with one log line per key and value.
struct BestTimeKey {
    std::string_view prefix;

    std::string key(int level) const;
    std::optional<int> read(int level) const;
    /// Stores a time within 1..kLongestRunMs; any other is refused (false, nothing written).
    bool write(int level, int milliseconds) const;
};
inline constexpr int kLongestRunMs = 24 * 60 * 60 * 1000;
/// Build indices of the levels (1..60) and the extra stages (61..64).
inline constexpr int kFirstLevel = 1, kLastLevel = 64;
inline constexpr BestTimeKey BestTime{"opt_best"};

/// Every option key of a fixed set of choices, for the key catalogue and the options screen.
std::span<const ChoiceKey* const> all();

} // namespace Quillmoor::OptionKeys
