#include "options/OptionKeys.hpp"

#include "rt/core/Log.hpp"
#include "rt/platform/SettingsStore.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace Quillmoor::OptionKeys {

namespace {

constexpr std::array<const ChoiceKey*, 6> kAll{&Shake, &Flashes, &GameSpeed, &Vsync, &FrameRateCounter,
                                               &PauseOnFocusLoss};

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

std::span<const ChoiceKey* const> all() { return kAll; }

} // namespace Quillmoor::OptionKeys
