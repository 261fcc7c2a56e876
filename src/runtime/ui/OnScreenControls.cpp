#include "rt/ui/OnScreenControls.hpp"

#include "rt/render/Camera.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/Window.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {
namespace {

// A widget id indexes this table as well as the one in widget(), so the two must keep the same
// order. The first three entries drive the axis instead of a button.
constexpr const char* kWidgetNames[] = {"Stick", "LeftPad", "RightPad", "Jump", "Fire1", "SWR", "Run", "Cancel"};
constexpr int kFirstButton = 3; ///< widgets from here on are the virtual buttons of the same name
constexpr int kDiscSegments = 24;

// Builds the disc as a fan of 24 separate triangles around the centre, 15 degrees each.
void addDisc(DrawList& list, const Vec2& centre, float radius, const Color& color, int order) {
    Vertex vertices[kDiscSegments * 3];
    for (int i = 0; i < kDiscSegments; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kDiscSegments;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kDiscSegments;
        vertices[i * 3 + 0] = {centre, color, Vec2(0.0f)};
        vertices[i * 3 + 1] = {centre + radius * Vec2(std::cos(a0), std::sin(a0)), color, Vec2(0.0f)};
        vertices[i * 3 + 2] = {centre + radius * Vec2(std::cos(a1), std::sin(a1)), color, Vec2(0.0f)};
    }
    DrawItem item;
    item.space = DrawSpace::Canvas;
    item.order = order;
    list.add(item, vertices, kDiscSegments * 3);
}

/// A sprite scaled so its larger side spans the circle, or a plain disc without one.
void addPicture(DrawList& list, const Sprite& sprite, const Vec2& centre, float radius, float alpha, int order) {
    const Color color(1.0f, 1.0f, 1.0f, alpha);
    const SpriteData* data = sprite.data();
    // A sprite without a positive size takes the disc as well, which keeps the division below away
    // from zero.
    if (!data || data->w <= 0 || data->h <= 0) {
        addDisc(list, centre, radius, color, order);
        return;
    }
    // A 64x32 sprite in a circle of radius 40 gets a scale of 80 / 64 = 1.25.
    const float scale = 2.0f * radius / static_cast<float>(std::max(data->w, data->h));
    list.addSprite(sprite, DrawSpace::Canvas, Vec3(centre, 0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), Vec2(scale),
                   color, 0, order);
}

} // namespace

// The id is not range-checked; callers pass 0 to WidgetCount - 1.
const OnScreenControls::Widget& OnScreenControls::widget(int id) const {
    const Widget* widgets[] = {&stick, &leftPad, &rightPad, &jump, &fire1, &swr, &run, &cancel};
    return *widgets[id];
}

Vec2 OnScreenControls::centreOf(int id) const {
    const auto& share = placements_[id].share;
    return share ? *share * Vec2(kDesignWidth, kDesignHeight) : widget(id).position;
}

float OnScreenControls::radiusOf(int id) const { return widget(id).radius * placements_[id].size; }

float OnScreenControls::touchRadiusOf(int id) const { return widget(id).touchRadius * placements_[id].size; }

std::span<const char* const> OnScreenControls::widgetNames() { return kWidgetNames; }

bool OnScreenControls::place(std::string_view name, const Placement& placement) {
    for (int id = 0; id < WidgetCount; ++id) {
        if (name != kWidgetNames[id]) continue;
        placements_[id] = placement;
        return true;
    }
    return false;
}

std::optional<OnScreenControls::Shown> OnScreenControls::shown(std::string_view name) const {
    for (int id = 0; id < WidgetCount; ++id) {
        if (name != kWidgetNames[id]) continue;
        return Shown{centreOf(id), radiusOf(id), touchRadiusOf(id), opacity * placements_[id].opacity,
                     &widget(id).sprite, usable(id)};
    }
    return std::nullopt;
}

// Decides what can be pressed and drawn. It is not asked on release, so a finger can still let go
// of a widget that has become unusable meanwhile.
bool OnScreenControls::usable(int id) const {
    if (!widget(id).enabled) return false;
    if (id == StickId) return mode == Mode::Stick;
    if (id == LeftPadId || id == RightPadId) return mode == Mode::Pads;
    return true;
}

bool OnScreenControls::held(std::string_view name) const {
    for (int id = 0; id < WidgetCount; ++id) {
        if (name == kWidgetNames[id]) return fingers_[id].has_value();
    }
    return false;
}

bool OnScreenControls::touchDown(int64_t finger, const Vec2& designPosition) {
    for (const auto& owner : fingers_) {
        if (owner == finger) return true;
    }
    // Touch circles may overlap: the widget whose centre is relatively nearest wins.
    int best = -1;
    float bestShare = std::numeric_limits<float>::max();
    for (int id = 0; id < WidgetCount; ++id) {
        const float touchRadius = touchRadiusOf(id);
        if (!usable(id) || fingers_[id] || touchRadius <= 0.0f) continue;
        const float share = length(designPosition - centreOf(id)) / touchRadius;
        if (share <= 1.0f && share < bestShare) {
            best = id;
            bestShare = share;
        }
    }
    if (best < 0) return false;
    fingers_[best] = finger;
    if (best == StickId) stickOffset_ = clamp(designPosition.x - centreOf(StickId).x, -radiusOf(StickId), radiusOf(StickId));
    press(best, true);
    return true;
}

void OnScreenControls::touchMove(int64_t finger, const Vec2& designPosition) {
    if (fingers_[StickId] != finger) return;
    stickOffset_ = clamp(designPosition.x - centreOf(StickId).x, -radiusOf(StickId), radiusOf(StickId));
    feedAxis();
}

void OnScreenControls::touchUp(int64_t finger) {
    for (int id = 0; id < WidgetCount; ++id) {
        if (fingers_[id] != finger) continue;
        // Freed before press, because the pads' axis is read from fingers_ and would otherwise
        // still count this one.
        fingers_[id].reset();
        if (id == StickId) stickOffset_ = 0.0f;
        press(id, false);
    }
}

void OnScreenControls::press(int id, bool down) {
    // Stick and pads share one axis, so for them the whole value is computed again whichever way
    // the widget changed.
    if (id >= kFirstButton) InputFeed::setButton(kWidgetNames[id], down, InputSource::Touch);
    else feedAxis();
}

void OnScreenControls::feedAxis() {
    if (mode == Mode::Stick) {
        const float radius = radiusOf(StickId);
        const float share = radius > 0.0f ? stickOffset_ / radius : 0.0f;
        const float dead = clamp(stickDeadZone, 0.0f, 0.99f);
        // Past the dead zone the axis starts from 0 again, so small deflections stay fine-grained.
        axis_ = std::fabs(share) <= dead ? 0.0f : std::copysign((std::fabs(share) - dead) / (1.0f - dead), share);
    } else {
        axis_ = (fingers_[RightPadId] ? 1.0f : 0.0f) - (fingers_[LeftPadId] ? 1.0f : 0.0f);
    }
    InputFeed::setAxis("Horizontal_Mobile", axis_, InputSource::Touch);
}

void OnScreenControls::releaseAll() {
    for (int id = 0; id < WidgetCount; ++id) {
        if (!fingers_[id]) continue;
        fingers_[id].reset();
        // Buttons are released one by one; stick and pads need just the single feedAxis at the
        // end, which yields 0 once no finger is left.
        if (id >= kFirstButton) press(id, false);
    }
    stickOffset_ = 0.0f;
    feedAxis();
}

// Returns true only for a starting touch that holds a widget; later phases of that same touch
// return false.
bool OnScreenControls::onTouch(const Touch& touch) {
    const Vec2 design = Letterbox::fit(Input::screenSize()).toDesign(touch.position);
    switch (touch.phase) {
    case TouchPhase::Began: return touchDown(touch.id, design);
    case TouchPhase::Moved: touchMove(touch.id, design); break;
    case TouchPhase::Ended: touchUp(touch.id); break;
    case TouchPhase::Stationary: break;
    }
    return false;
}

bool OnScreenControls::visible() const {
    return isActiveAndEnabled() && Input::touchInUse() && !Input::gamepadInUse();
}

void OnScreenControls::submit(DrawList& list) const {
    if (!visible()) return;
    for (int id = 0; id < WidgetCount; ++id) {
        if (!usable(id)) continue;
        const Vec2 centre = centreOf(id);
        const float radius = radiusOf(id);
        const float alpha = (fingers_[id] ? pressedOpacity : opacity) * placements_[id].opacity;
        addPicture(list, widget(id).sprite, centre, radius, alpha, drawOrder);
        if (id == StickId) {
            addPicture(list, stickKnob, centre + Vec2(stickOffset_, 0.0f), radius * 0.45f, alpha, drawOrder);
        }
    }
}

void OnScreenControls::submitPreview(DrawList& list, std::string_view highlighted) const {
    constexpr float kRingWidth = 6.0f;
    for (int id = 0; id < WidgetCount; ++id) {
        if (!usable(id)) continue;
        const Vec2 centre = centreOf(id);
        const float radius = radiusOf(id);
        if (highlighted == kWidgetNames[id]) {
            addDisc(list, centre, radius + kRingWidth, Color(1.0f, 0.86f, 0.45f, 0.9f), drawOrder);
        }
        addPicture(list, widget(id).sprite, centre, radius, opacity * placements_[id].opacity, drawOrder + 1);
    }
}

void OnScreenControls::update() {
    // Taken before any press below, so a click that starts in this update is released in a later
    // one at the earliest, even if the mouse button is already up again.
    const bool mouseHolds = std::find(fingers_.begin(), fingers_.end(), kMouseFinger) != fingers_.end();
    // Fingers come through the touch listener; the pointer then follows a finger, not the mouse.
    if (!visible() || !Input::touches().empty()) {
        // Without this, a button held by the mouse would stay down once the controls hide or a
        // finger takes over.
        if (mouseHolds) touchUp(kMouseFinger);
        return;
    }
    const Vec2 design = Letterbox::fit(Input::screenSize()).toDesign(Input::pointerPosition());
    if (Input::pointerDown()) {
        touchDown(kMouseFinger, design);
    } else if (mouseHolds && Input::pointerHeld()) {
        // Keeps the stick following the mouse while its button is down; for other widgets the call
        // has no effect.
        touchMove(kMouseFinger, design);
    }
    if (mouseHolds && !Input::pointerHeld()) touchUp(kMouseFinger);
}

void OnScreenControls::onEnable() {
    // An id of 0 means not registered, so enabling twice does not add a second listener or hook.
    if (!touchListener_) touchListener_ = InputFeed::addTouchListener([this](const Touch& t) { return onTouch(t); });
    if (!renderHook_) renderHook_ = RenderHooks::addOverlay([this](DrawList& list) { submit(list); });
}

void OnScreenControls::onDisable() {
    InputFeed::removeTouchListener(touchListener_);
    RenderHooks::remove(renderHook_);
    // Clearing the ids lets onEnable register again and tells the destructor that there is nothing
    // left to remove.
    touchListener_ = 0;
    renderHook_ = 0;
    // No touch end will arrive through the removed listener, so whatever is still held has to be
    // released here.
    releaseAll();
}

// The listener and the hook capture this object, so they must not outlive it.
OnScreenControls::~OnScreenControls() {
    if (touchListener_) InputFeed::removeTouchListener(touchListener_);
    if (renderHook_) RenderHooks::remove(renderHook_);
}

void OnScreenControls::reflect(Reflect<OnScreenControls>& r) {
    r.field("mode", &OnScreenControls::mode)
        .field("stick", &OnScreenControls::stick)
        .field("stickKnob", &OnScreenControls::stickKnob)
        .field("leftPad", &OnScreenControls::leftPad)
        .field("rightPad", &OnScreenControls::rightPad)
        .field("jump", &OnScreenControls::jump)
        .field("fire1", &OnScreenControls::fire1)
        .field("swr", &OnScreenControls::swr)
        .field("run", &OnScreenControls::run)
        .field("cancel", &OnScreenControls::cancel)
        .field("opacity", &OnScreenControls::opacity)
        .field("pressedOpacity", &OnScreenControls::pressedOpacity)
        .field("stickDeadZone", &OnScreenControls::stickDeadZone)
        .field("drawOrder", &OnScreenControls::drawOrder)
        .field("axis", &OnScreenControls::axis_);
}

// Fills a copy and stores it only after every check has passed, so a failure leaves the widget
// unchanged. Omitted entries keep their current values, and an unknown entry is an error.
std::string FieldCodec<OnScreenControls::Widget>::read(const Json& j, OnScreenControls::Widget& out, LoadContext& ctx) {
    constexpr const char* kExpected = "an object with position, radius, touchRadius, sprite and enabled";
    if (!j.is_object()) return std::string(kExpected) + ", got " + detail::describe(j);
    OnScreenControls::Widget w = out;
    for (const auto& [key, value] : j.items()) {
        std::string error;
        if (key == "position") error = FieldCodec<Vec2>::read(value, w.position, ctx);
        else if (key == "radius") error = FieldCodec<float>::read(value, w.radius, ctx);
        else if (key == "touchRadius") error = FieldCodec<float>::read(value, w.touchRadius, ctx);
        else if (key == "sprite") error = FieldCodec<Sprite>::read(value, w.sprite, ctx);
        else if (key == "enabled") error = FieldCodec<bool>::read(value, w.enabled, ctx);
        else return std::string(kExpected) + ", got an entry '" + key + "'";
        if (!error.empty()) return key + ": " + error;
    }
    // Ranges are checked after the loop because the radii are compared with each other and may
    // come in either order. A radius of 50 given alone fails if the widget's current touchRadius
    // is 40.
    if (w.position.x < 0.0f || w.position.x > kDesignWidth || w.position.y < 0.0f || w.position.y > kDesignHeight) {
        return "position: a point inside the 1280x720 design frame, got " + FieldCodec<Vec2>::write(w.position).dump();
    }
    // Written as a negated comparison so that a NaN is rejected too.
    if (!(w.radius >= 0.0f)) return "radius: 0 or more";
    if (!(w.touchRadius >= w.radius)) return "touchRadius: at least the radius (the touch area surrounds the picture)";
    out = w;
    return {};
}

// Writes the same five entries that read accepts.
Json FieldCodec<OnScreenControls::Widget>::write(const OnScreenControls::Widget& v) {
    return Json{{"position", FieldCodec<Vec2>::write(v.position)},
                {"radius", v.radius},
                {"touchRadius", v.touchRadius},
                {"sprite", FieldCodec<Sprite>::write(v.sprite)},
                {"enabled", v.enabled}};
}

void registerInput(Registry& registry) { registry.add<OnScreenControls>("rt::OnScreenControls"); }

} // namespace rt
