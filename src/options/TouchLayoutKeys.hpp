#pragma once
/// The player's touch layout: where each on-screen control sits, how large and how opaque it is,
/// stored as options ("opt_touch_" and the control's name and "_x", "_y", "_size", "_opacity").
///
/// The centre is kept in thousandths of the frame's width and height, so it holds at any window
/// size (-1: where the level frame puts it); size and opacity are percentages of the frame's own
/// (50 to 200, 10 to 100). A stored value outside its range reads as the default, with one log line.
#include "options/OptionKeys.hpp"

#include "rt/core/Math.hpp"
#include "rt/ui/OnScreenControls.hpp"

#include <array>
#include <span>
#include <string_view>

namespace Quillmoor::TouchLayoutKeys {

inline constexpr int kUnplaced = -1;

namespace detail {
template <int First, int Last>
inline constexpr auto kRange = [] {
    std::array<int, Last - First + 1> values{};
    for (int i = 0; i < static_cast<int>(values.size()); ++i) values[i] = First + i;
    return values;
}();
/// -1 and 0..1000.
inline constexpr auto& kShare = kRange<kUnplaced, 1000>;
inline constexpr auto& kSize = kRange<50, 200>;
inline constexpr auto& kOpacity = kRange<10, 100>;
} // namespace detail

struct Control {
    /// As rt::OnScreenControls names it ("Jump").
    std::string_view widget;
    std::string_view labelEn;
    std::string_view labelRu;
    OptionKeys::ChoiceKey x, y, size, opacity;
};

constexpr Control control(std::string_view widget, std::string_view en, std::string_view ru, std::string_view x,
                          std::string_view y, std::string_view size, std::string_view opacity) {
    return {widget, en, ru, {x, kUnplaced, detail::kShare}, {y, kUnplaced, detail::kShare},
            {size, 100, detail::kSize}, {opacity, 100, detail::kOpacity}};
}

inline constexpr Control kControls[] = {
    control("Stick", "Stick", "Стик", "opt_touch_stick_x", "opt_touch_stick_y", "opt_touch_stick_size", "opt_touch_stick_opacity"),
    control("LeftPad", "Left", "Влево", "opt_touch_left_x", "opt_touch_left_y", "opt_touch_left_size", "opt_touch_left_opacity"),
    control("RightPad", "Right", "Вправо", "opt_touch_right_x", "opt_touch_right_y", "opt_touch_right_size", "opt_touch_right_opacity"),
    control("Jump", "Jump", "Прыжок", "opt_touch_jump_x", "opt_touch_jump_y", "opt_touch_jump_size", "opt_touch_jump_opacity"),
    control("Fire1", "Shoot", "Выстрел", "opt_touch_fire_x", "opt_touch_fire_y", "opt_touch_fire_size", "opt_touch_fire_opacity"),
    control("SWR", "Switch weapon", "Смена оружия", "opt_touch_switch_x", "opt_touch_switch_y", "opt_touch_switch_size", "opt_touch_switch_opacity"),
    control("Run", "Run", "Бег", "opt_touch_run_x", "opt_touch_run_y", "opt_touch_run_size", "opt_touch_run_opacity"),
    control("Cancel", "Pause", "Пауза", "opt_touch_pause_x", "opt_touch_pause_y", "opt_touch_pause_size", "opt_touch_pause_opacity"),
};

/// Design pixels the controls keep from the frame's edges (rounded corners, notches, thumbs on the bezel).
inline constexpr float kSafeMargin = 24.0f;
/// Closer than this to the safe margin, a control snaps onto it.
inline constexpr float kSnapDistance = 32.0f;

const Control* find(std::string_view widget);

rt::OnScreenControls::Placement read(const Control& control);
/// Stores a placement (rounded to what the keys hold; out-of-range sizes and opacities clamped).
void write(const Control& control, const rt::OnScreenControls::Placement& placement);
/// Every control back where the level frame puts it.
void resetAll();

/// A centre for a picture of this radius that keeps the safe margin from every edge of the frame,
/// snapped onto the margin when it comes near.
rt::Vec2 snapped(const rt::Vec2& centre, float radius);

/// Places every on-screen controls component of the active scene as stored.
void apply();

} // namespace Quillmoor::TouchLayoutKeys
