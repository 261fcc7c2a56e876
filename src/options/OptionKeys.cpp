#include "options/OptionKeys.hpp"

#include "rt/core/Log.hpp"
#include "rt/platform/SettingsStore.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace Quillmoor::OptionKeys {

namespace {

constexpr std::array<const ChoiceKey*, 8> kAll{&Shake, &Flashes, &GameSpeed, &Vsync, &FrameRateCounter,
                                               &PauseOnFocusLoss,
                                               &LevelTimer, &Ghost};

/// Reads happen every frame for some options: a bad value is reported once, not once a frame.
bool firstReport(std::string_view key, int value) {
    static std::map<std::string, int, std::less<>> reported;
    const auto it = reported.find(key);
    if (it != reported.end() && it->second == value) return false;
    reported[std::string(key)] = value;
    return true;
}

} // namespace

bool ChoiceKey::allows(int value) const { return std::ranges::find(allowed, value) != allowed.end(); }

int ChoiceKey::read() const {
    const int value = rt::settings().getInt(text, defaultValue);
    if (allows(value)) return value;
    if (firstReport(text, value)) {
        rt::log("options: " + std::string(text) + " = " + std::to_string(value) + " is not a choice; using " +
                std::to_string(defaultValue));
    }
    return defaultValue;
}

bool ChoiceKey::write(int value) const {
    if (!allows(value)) return false;
    rt::settings().setInt(text, value);
    return true;
}

std::string BestTimeKey::key(int level) const { return std::string(prefix) + std::to_string(level); }

std::optional<int> BestTimeKey::read(int level) const {
    const std::string text = key(level);
    if (!rt::settings().hasKey(text)) return std::nullopt;
    const int value = rt::settings().getInt(text, 0);
    if (value >= 1 && value <= kLongestRunMs) return value;
    if (firstReport(text, value)) {
        rt::log("options: " + text + " = " + std::to_string(value) + " is not a time; the level has no best time");
    }
    return std::nullopt;
}

bool BestTimeKey::write(int level, int milliseconds) const {
    if (milliseconds < 1 || milliseconds > kLongestRunMs) return false;
    rt::settings().setInt(key(level), milliseconds);
    return true;
}

std::span<const ChoiceKey* const> all() { return kAll; }

} // namespace Quillmoor::OptionKeys
