#include "progress/ProgressKeys.hpp"

#include "options/ControlKeys.hpp"
#include "options/OptionKeys.hpp"
#include "options/TouchLayoutKeys.hpp"
#include "rt/platform/SettingsStore.hpp"

#include <array>
#include <charconv>

namespace Quillmoor::ProgressKeys {

int IntKey::read() const { return rt::settings().getInt(text, defaultValue); }
void IntKey::write(int value) const { rt::settings().setInt(text, value); }

float FloatKey::read() const { return rt::settings().getFloat(text, defaultValue); }
void FloatKey::write(float value) const { rt::settings().setFloat(text, value); }

// Negative numbers are not refused: -1 with the prefix "Level_" gives "Level_-1", a form
// isNumberText accepts too.
std::string NumberedIntKey::key(int number) const {
    std::string out(prefix);
    out += std::to_string(number);
    return out;
}
int NumberedIntKey::read(int number) const { return rt::settings().getInt(key(number), defaultValue); }
void NumberedIntKey::write(int number, int value) const { rt::settings().setInt(key(number), value); }

// The value goes into both keys unchecked, so callers must pass 0 or 1.
void chooseLanguage(int english) {
    Lang.write(english);
    Language.write(english);
}

namespace {

constexpr Entry entry(const IntKey& k) { return {k.text, KeyType::Int, double(k.defaultValue), false, 0, 0}; }
constexpr Entry entry(const FloatKey& k) { return {k.text, KeyType::Float, double(k.defaultValue), false, 0, 0}; }
constexpr Entry entry(const OptionKeys::ChoiceKey& k) { return {k.text, KeyType::Int, double(k.defaultValue), false, 0, 0}; }
constexpr Entry entry(const OptionKeys::BestTimeKey& k) {
    return {k.prefix, KeyType::Int, 0.0, true, OptionKeys::kFirstLevel, OptionKeys::kLastLevel};
}
constexpr Entry entry(const NumberedIntKey& k) {
    return {k.prefix, KeyType::Int, double(k.defaultValue), true, k.first, k.last};
}

constexpr std::array kCatalogue{
    entry(LevelStars), entry(LevelScore), entry(World1Star), entry(World2Star), entry(World3Star),
    entry(World4Star), entry(ExtraStagePassed), entry(Mir), entry(MirSelect),
    entry(CoinAmount), entry(Wp1Ammo), entry(Wp2Ammo), entry(Wp3Ammo), entry(Wp4Ammo), entry(AdsVD),
    entry(SkinsSelektor), entry(Skins2Bought), entry(Skins3Bought),
    entry(Lang), entry(Language), entry(SVolumeM), entry(SVolumeS), entry(PlayerCurrentLives),
    entry(StartVideo), entry(LevelPassed),
    // The player's options, each one of a fixed set of values (options/OptionKeys.hpp).
    entry(OptionKeys::Shake), entry(OptionKeys::Flashes), entry(OptionKeys::GameSpeed), entry(OptionKeys::Vsync),
    entry(OptionKeys::FrameRateCounter), entry(OptionKeys::PauseOnFocusLoss),
    entry(OptionKeys::LevelTimer), entry(OptionKeys::Ghost), entry(OptionKeys::BestTime),
    // The player's controls, a key and a pad button per action (options/ControlKeys.hpp).
    entry(ControlKeys::LeftKey), entry(ControlKeys::LeftPad), entry(ControlKeys::RightKey), entry(ControlKeys::RightPad),
    entry(ControlKeys::UpKey), entry(ControlKeys::UpPad), entry(ControlKeys::DownKey), entry(ControlKeys::DownPad),
    entry(ControlKeys::JumpKey), entry(ControlKeys::JumpPad), entry(ControlKeys::FireKey), entry(ControlKeys::FirePad),
    entry(ControlKeys::SwitchKey), entry(ControlKeys::SwitchPad), entry(ControlKeys::RunKey), entry(ControlKeys::RunPad),
    entry(ControlKeys::PauseKey), entry(ControlKeys::PausePad), entry(ControlKeys::BackKey), entry(ControlKeys::BackPad),
    entry(ControlKeys::ConfirmKey), entry(ControlKeys::FullscreenKey),
    // The player's touch layout, four keys per on-screen control (options/TouchLayoutKeys.hpp).
    entry(TouchLayoutKeys::kControls[0].x), entry(TouchLayoutKeys::kControls[0].y), entry(TouchLayoutKeys::kControls[0].size), entry(TouchLayoutKeys::kControls[0].opacity),
    entry(TouchLayoutKeys::kControls[1].x), entry(TouchLayoutKeys::kControls[1].y), entry(TouchLayoutKeys::kControls[1].size), entry(TouchLayoutKeys::kControls[1].opacity),
    entry(TouchLayoutKeys::kControls[2].x), entry(TouchLayoutKeys::kControls[2].y), entry(TouchLayoutKeys::kControls[2].size), entry(TouchLayoutKeys::kControls[2].opacity),
    entry(TouchLayoutKeys::kControls[3].x), entry(TouchLayoutKeys::kControls[3].y), entry(TouchLayoutKeys::kControls[3].size), entry(TouchLayoutKeys::kControls[3].opacity),
    entry(TouchLayoutKeys::kControls[4].x), entry(TouchLayoutKeys::kControls[4].y), entry(TouchLayoutKeys::kControls[4].size), entry(TouchLayoutKeys::kControls[4].opacity),
    entry(TouchLayoutKeys::kControls[5].x), entry(TouchLayoutKeys::kControls[5].y), entry(TouchLayoutKeys::kControls[5].size), entry(TouchLayoutKeys::kControls[5].opacity),
    entry(TouchLayoutKeys::kControls[6].x), entry(TouchLayoutKeys::kControls[6].y), entry(TouchLayoutKeys::kControls[6].size), entry(TouchLayoutKeys::kControls[6].opacity),
    entry(TouchLayoutKeys::kControls[7].x), entry(TouchLayoutKeys::kControls[7].y), entry(TouchLayoutKeys::kControls[7].size), entry(TouchLayoutKeys::kControls[7].opacity),
};

/// A numbered key's suffix: a decimal number as to_string writes it (optional '-', no leading
/// zeros), so "Level_07" is not "Level_7".
bool isNumberText(std::string_view text) {
    if (text.empty()) return false;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Three tests in turn: the number must fit an int, use up the whole text ("7a" stops at the
    // a), and print back the same ("-0" parses as 0, which prints "0").
    return error == std::errc() && end == text.data() + text.size() && std::to_string(value) == text;
}

} // namespace

std::span<const Entry> catalogue() { return kCatalogue; }

// Only the form of a numbered key is checked, not its range: "Level_70" is known although
// first..last ends at 60. A bare prefix such as "CStar" is not, because its suffix is empty.
// Letter case counts, which keeps "Level_7" and "level7" apart.
bool isKnownKey(std::string_view key) {
    for (const Entry& e : kCatalogue) {
        if (!e.numbered) {
            if (key == e.text) return true;
        } else if (key.starts_with(e.text) && isNumberText(key.substr(e.text.size()))) {
            return true;
        }
    }
    return false;
}

} // namespace Quillmoor::ProgressKeys
