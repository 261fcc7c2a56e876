#include "options/TouchLayoutKeys.hpp"

#include "rt/core/Scene.hpp"
#include "rt/render/Window.hpp"

#include <algorithm>
#include <cmath>

namespace Quillmoor::TouchLayoutKeys {

namespace {

constexpr rt::Vec2 kFrame(rt::kDesignWidth, rt::kDesignHeight);

float snappedAxis(float centre, float radius, float extent) {
    const float low = kSafeMargin + radius;
    const float high = extent - kSafeMargin - radius;
    // A control larger than the frame allows sits in the middle rather than past one edge.
    if (low > high) return extent / 2.0f;
    centre = std::clamp(centre, low, high);
    if (centre - low < kSnapDistance) return low;
    if (high - centre < kSnapDistance) return high;
    return centre;
}

} // namespace

const Control* find(std::string_view widget) {
    for (const Control& c : kControls) {
        if (c.widget == widget) return &c;
    }
    return nullptr;
}

rt::OnScreenControls::Placement read(const Control& control) {
    rt::OnScreenControls::Placement placement;
    const int x = control.x.read();
    const int y = control.y.read();
    if (x != kUnplaced && y != kUnplaced) placement.share = rt::Vec2(x, y) / 1000.0f;
    placement.size = static_cast<float>(control.size.read()) / 100.0f;
    placement.opacity = static_cast<float>(control.opacity.read()) / 100.0f;
    return placement;
}

void write(const Control& control, const rt::OnScreenControls::Placement& placement) {
    auto percent = [](float factor, const OptionKeys::ChoiceKey& key) {
        const int value = static_cast<int>(std::lround(factor * 100.0f));
        return std::clamp(value, key.allowed.front(), key.allowed.back());
    };
    if (placement.share) {
        const rt::Vec2 share = glm::clamp(*placement.share, rt::Vec2(0.0f), rt::Vec2(1.0f));
        control.x.write(static_cast<int>(std::lround(share.x * 1000.0f)));
        control.y.write(static_cast<int>(std::lround(share.y * 1000.0f)));
    } else {
        control.x.write(kUnplaced);
        control.y.write(kUnplaced);
    }
    control.size.write(percent(placement.size, control.size));
    control.opacity.write(percent(placement.opacity, control.opacity));
}

void resetAll() {
    for (const Control& c : kControls) write(c, {});
}

rt::Vec2 snapped(const rt::Vec2& centre, float radius) {
    return {snappedAxis(centre.x, radius, kFrame.x), snappedAxis(centre.y, radius, kFrame.y)};
}

void apply() {
    for (rt::OnScreenControls* controls : rt::findObjectsOfType<rt::OnScreenControls>()) {
        for (const Control& c : kControls) controls->place(c.widget, read(c));
    }
}

} // namespace Quillmoor::TouchLayoutKeys
