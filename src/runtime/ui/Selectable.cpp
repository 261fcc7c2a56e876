/*
 * Turns pointer presses and navigation steps into clicks, slider and scroll bar values, and
 * scrolled content. For a slider or scroll bar, a screen point becomes a fraction along the parent
 * of its handle or fill, then passes through setValue, which constrains it and raises
 * onValueChanged only on a change. The visuals follow later: lateUpdate reads the value and places
 * the fill, handle or content from it. A ScrollRect stores no scroll position of its own; its
 * scroll bar's value is the position, and dragging writes to that.
 */
#include "rt/ui/Selectable.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/ui/UI.hpp"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

bool isVertical(SlideDirection d) { return d == SlideDirection::BottomToTop || d == SlideDirection::TopToBottom; }
// Frames run x right and y up, so these two directions grow against their axis and need their
// fractions mirrored.
bool isReversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

// Anchors a rectangle to span [from, to] of its parent along the axis and all of it across.
void anchorSpan(RectTransform& rt, int axis, float from, float to) {
    Vec2 lo(0.0f), hi(1.0f);
    lo[axis] = from;
    hi[axis] = to;
    if (rt.anchorMin != lo || rt.anchorMax != hi) rt.setAnchors(lo, hi);
}

// Where a screen point falls along the axis of an object's rectangle, 0 at its start, 1 at its end.
float fractionAlong(const GameObject& area, SlideDirection direction, const Vec2& screen) {
    const UIFrame frame = uiFrame(area);
    const Vec2 local = frame.fromCanvas(UI::screenToCanvas(frame.canvas, screen));
    const int axis = isVertical(direction) ? 1 : 0;
    const float length = frame.rect.size()[axis];
    // A rectangle of no length gives 0 before mirroring instead of dividing by zero. The result is
    // not clamped: a point outside gives less than 0 or more than 1, and the setters clamp it.
    const float t = length != 0.0f ? (local[axis] - frame.rect.min()[axis]) / length : 0.0f;
    return isReversed(direction) ? 1.0f - t : t;
}

// How far a navigation step (screen direction, y down) moves a control along its direction:
// +1 toward the end, -1 toward the start, 0 when the step runs across it.
float stepAlong(SlideDirection direction, const Vec2& step) {
    const float amount = isVertical(direction) ? -step.y : step.x;
    return isReversed(direction) ? -amount : amount;
}

// Picks the parent of the first rectangle that has one. The handle itself would not do as a ruler,
// because lateUpdate moves it as the value changes.
const GameObject& dragArea(const Ref<RectTransform>& first, const Ref<RectTransform>& second, const GameObject& own) {
    for (const auto* rt : {first.get(), second.get()}) {
        if (rt && rt->gameObject().parent()) return *rt->gameObject().parent();
    }
    return own;
}

} // namespace

// ---- Selectable ---------------------------------------------------------------------------------

void Selectable::onEnable() { tintTarget(); }

void Selectable::tintTarget() {
    // An assigned targetGraphic wins over a graphic on the control's own object; with neither,
    // nothing is tinted.
    Graphic* target = targetGraphic ? targetGraphic.get() : gameObject().getComponent<Graphic>();
    if (target) target->setTint(stateColor());
}

void Selectable::lateUpdate() {
    tintTarget();
    // Scale only changes when the selection does, so other changes to it stand.
    GameObject& own = gameObject();
    const bool grow = selectedScale != 1.0f && isInteractable() && UI::selected() == &own;
    if (grow == grown_) return;
    grown_ = grow;
    if (grow) {
        // Saved at the moment of growing, so deselecting or disabling restores this exact scale
        // even if selectedScale has changed since.
        ownScale_ = own.localScale();
        own.setLocalScale(ownScale_ * Vec3(selectedScale, selectedScale, 1.0f));
    } else {
        own.setLocalScale(ownScale_);
    }
}

// The order of the tests is the priority. UI::pointerDown selects a control before pressing it, so
// pressed has to be tested ahead of selected for its colour to show.
const Color& Selectable::stateColor() const {
    if (!isInteractable()) return disabledColor;
    if (isPressed()) return pressedColor;
    if (UI::selected() == &gameObject()) return selectedColor;
    return normalColor;
}

void Selectable::pointerDown(const Vec2& screen) {
    // A count rather than a flag, because several pointers can hold one control: with two fingers
    // down, lifting one leaves 1.
    ++pointersHolding_;
    pressed(screen);
}

void Selectable::pointerUp(const Vec2& screen, bool over) {
    // The guard keeps a release without a matching press from taking the count below zero.
    if (pointersHolding_ > 0) --pointersHolding_;
    released(screen, over);
}

// ---- Button -------------------------------------------------------------------------------------

void Button::reflect(Reflect<Button>& r) {
    reflectSelectable(r);
    r.field("onClick", &Button::onClick);
}

bool Button::press() {
    if (!isInteractable()) return false;
    onClick.raise();
    return true;
}

void Button::released(const Vec2&, bool over) {
    // Letting go away from the button cancels the click.
    if (over) press();
}

// ---- Slider -------------------------------------------------------------------------------------

void Slider::reflect(Reflect<Slider>& r) {
    reflectSelectable(r);
    r.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged);
}

float Slider::constrain(float v) const {
    // Sorting the bounds lets minValue exceed maxValue: 10 and 0 still clamp to 0..10.
    v = clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

// Constrains on reading too, since the limits and the reflected value_ can change without passing
// through setValue.
float Slider::value() const { return constrain(value_); }

void Slider::setValue(float v) {
    // Compares with the constrained value, not the raw one: with a maximum of 10 and 15 stored,
    // setting 12 stores 10 and raises nothing.
    const float before = value();
    value_ = constrain(v);
    if (value_ != before) onValueChanged.raise();
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // The signed range keeps minValue at 0 even when the bounds are swapped: from 10 to 0, a value
    // of 2.5 gives -7.5 / -10 = 0.75. A range near zero gives 0.
    return std::fabs(range) > 1e-6f ? (value() - minValue) / range : 0.0f;
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * clamp01(t)); }

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    const int axis = isVertical(direction) ? 1 : 0;
    const float t = normalizedValue();
    const bool reversed = isReversed(direction);
    // The fill grows from the direction's start: at t = 0.3 it spans 0 to 0.3, or 0.7 to 1 when
    // reversed.
    if (RectTransform* fill = fillRect.get()) anchorSpan(*fill, axis, reversed ? 1.0f - t : 0.0f, reversed ? 1.0f : t);
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1.0f - t : t;
        anchorSpan(*handle, axis, at, at);
    }
}

void Slider::setFromPointer(const Vec2& screen) {
    if (!isInteractable()) return;
    setNormalizedValue(fractionAlong(dragArea(handleRect, fillRect, gameObject()), direction, screen));
}

bool Slider::navigate(const Vec2& step) {
    const float amount = stepAlong(direction, step);
    // False hands the step back to the UI, which then moves the selection. A step along the slider
    // returns true even at its end, so the selection stays put.
    if (amount == 0.0f || !isInteractable()) return false;
    const float increment = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    setValue(value() + amount * increment);
    return true;
}

// ---- ScrollBar ----------------------------------------------------------------------------------

void ScrollBar::reflect(Reflect<ScrollBar>& r) {
    reflectSelectable(r);
    r.field("value", &ScrollBar::value_)
        .field("size", &ScrollBar::size)
        .field("numberOfSteps", &ScrollBar::numberOfSteps)
        .field("direction", &ScrollBar::direction)
        .field("handleRect", &ScrollBar::handleRect)
        .field("onValueChanged", &ScrollBar::onValueChanged);
}

float ScrollBar::constrain(float v) const {
    v = clamp01(v);
    // Snaps to evenly spaced stops that include both ends: with 5 steps, 0.6 becomes round(2.4) /
    // 4 = 0.5. A count of 1 or less leaves the value continuous.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}

float ScrollBar::value() const { return constrain(value_); }

void ScrollBar::setValue(float v) {
    const float before = value();
    value_ = constrain(v);
    if (value_ != before) onValueChanged.raise();
}

void ScrollBar::lateUpdate() {
    Selectable::lateUpdate();
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const float length = clamp01(size);
    // The handle travels only the space it does not fill: size 0.2 and value 0.5 start it at 0.4
    // and end it at 0.6, and value 1 ends it exactly at 1.
    const float start = value() * (1.0f - length);
    const int axis = isVertical(direction) ? 1 : 0;
    if (isReversed(direction)) anchorSpan(*handle, axis, 1.0f - start - length, 1.0f - start);
    else anchorSpan(*handle, axis, start, start + length);
}

void ScrollBar::setFromPointer(const Vec2& screen) {
    if (!isInteractable()) return;
    const float length = clamp01(size);
    // A handle filling the whole bar has nowhere to travel, and the division below would be by
    // zero.
    if (length >= 1.0f) return;
    // The handle centres on the pointer.
    const float t = fractionAlong(dragArea(handleRect, handleRect, gameObject()), direction, screen);
    // Inverts the placement in lateUpdate: a pointer at 0.5 with size 0.2 gives (0.5 - 0.1) / 0.8
    // = 0.5.
    setValue((t - length * 0.5f) / (1.0f - length));
}

bool ScrollBar::navigate(const Vec2& step) {
    const float amount = stepAlong(direction, step);
    if (amount == 0.0f || !isInteractable()) return false;
    // One step is exactly the distance between stops, 0.25 for 5 steps, so rounding lands on the
    // next one.
    const float increment = numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : 0.1f;
    setValue(value() + amount * increment);
    return true;
}

// ---- ScrollRect ---------------------------------------------------------------------------------

void ScrollRect::reflect(Reflect<ScrollRect>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("content", &ScrollRect::content)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
}

float ScrollRect::scrollRange() const {
    const RectTransform* viewport = gameObject().getComponent<RectTransform>();
    if (!content || !viewport) return 0.0f;
    // Content 1000 wide in a viewport of 400 can scroll 600; content that fits gives 0.
    return std::max(0.0f, content->rect().size().x - viewport->rect().size().x);
}

void ScrollRect::lateUpdate() {
    RectTransform* moved = content.get();
    const RectTransform* viewport = gameObject().getComponent<RectTransform>();
    if (!moved || !viewport || !horizontalScrollbar) return;
    // Anchored at the viewport's left edge, so the position is the distance scrolled.
    moved->setAnchors({0.0f, moved->anchorMin.y}, {0.0f, moved->anchorMax.y});
    moved->pivot.x = 0.0f;
    // Negative because content slides left as the value grows: value 0.5 over a range of 600 puts
    // it at -300.
    moved->anchoredPosition.x = -horizontalScrollbar->value() * scrollRange();
}

void ScrollRect::pressed(const Vec2& screen) {
    // Drags are measured from this point and value rather than from the previous move, so small
    // moves are not lost when the scroll bar snaps to steps.
    pressedAt_ = screen;
    valueAtPress_ = horizontalScrollbar ? horizontalScrollbar->value() : 0.0f;
}

void ScrollRect::dragged(const Vec2& screen) {
    const float range = scrollRange();
    if (!isInteractable() || !isPressed() || !horizontalScrollbar || range <= 0.0f) return;
    const Canvas* canvas = uiFrame(gameObject()).canvas;
    // Both points are converted because scrollRange is in canvas units, not screen points.
    const float moved = UI::screenToCanvas(canvas, screen).x - UI::screenToCanvas(canvas, pressedAt_).x;
    // Content follows the pointer: dragging 150 left over a range of 600 raises the value by 0.25.
    horizontalScrollbar->setValue(valueAtPress_ - moved / range);
}

} // namespace rt
