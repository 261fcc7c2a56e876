#pragma once
/// UI controls that pointers press and keys or pads select: Button, Slider and ScrollBar; and
/// ScrollRect, which pointers drag but keys and pads pass over.
///
/// A Selectable tints its target graphic (by default the graphic on its own object) by state, once
/// per frame in lateUpdate: disabledColor while not interactable, pressedColor while a pointer
/// holds it, selectedColor while it is the UI's selected object, else normalColor. While selected
/// it also grows to selectedScale times its own scale, so keys and pads show where they are. Pointer events
/// come from rt::UI, which hit-tests canvases topmost first.
#include "rt/core/DesignerEvent.hpp"
#include "rt/ui/Graphic.hpp"

namespace rt {

/// The base of the controls: interactable flag, state tints and the pointer and navigation hooks.
class Selectable : public Component {
public:
    /// Tints at once: a control shown in the middle of a frame, before its first lateUpdate, must
    /// not draw that frame in another state's colour.
    void onEnable() override;
    void lateUpdate() override;

    bool interactable = true;
    Ref<Graphic> targetGraphic; ///< empty: the graphic on the own object
    Color normalColor{1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{1.0f, 0.93f, 0.7f, 1.0f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f}; ///< greyed and dimmed
    float selectedScale = 1.0f;
    bool navigable = true; ///< key and pad navigation may select it (pointers press it either way)

    /// Interactable, enabled and on an active object.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pointersHolding_ > 0; }
    /// The tint for the current state.
    const Color& stateColor() const;

    // Pointer events from rt::UI, in screen points (rt/ui/Layout.hpp).
    void pointerDown(const Vec2& screen);
    void pointerMove(const Vec2& screen) { dragged(screen); }
    /// over: the pointer went up over this control (not merely somewhere else).
    void pointerUp(const Vec2& screen, bool over);
    /// Enter or the pad's confirm button while selected.
    virtual void submit() {}
    /// A navigation step while selected (screen direction, y down); true when the control used it
    /// itself (a slider along its axis), false to move the selection.
    virtual bool navigate(const Vec2& direction) { return false; }

protected:
    virtual void pressed(const Vec2& screen) {}
    virtual void dragged(const Vec2& screen) {}
    virtual void released(const Vec2& screen, bool over) {}

    template <class T>
    static void reflectSelectable(Reflect<T>& r) {
        r.field("interactable", &Selectable::interactable)
            .field("targetGraphic", &Selectable::targetGraphic)
            .field("normalColor", &Selectable::normalColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("selectedColor", &Selectable::selectedColor)
            .field("disabledColor", &Selectable::disabledColor)
            .field("selectedScale", &Selectable::selectedScale)
            .field("navigable", &Selectable::navigable);
    }

private:
    void tintTarget();

    int pointersHolding_ = 0;
    /// Grown for the selection, and the object's own scale from before.
    bool grown_ = false;
    Vec3 ownScale_{1.0f};
};

/// Raises onClick when pressed and released by the same pointer, submitted while selected, or
/// clicked by an input script; never while not interactable.
class Button : public Selectable {
public:
    static void reflect(Reflect<Button>& r);

    DesignerEvent onClick;

    /// Raises onClick if interactable; returns whether it did.
    bool press();

    void submit() override { press(); }

protected:
    void released(const Vec2& screen, bool over) override;
};

/// Which way a slider or scroll bar grows.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SlideDirection> {
    static constexpr const char* names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

/// A value between minValue and maxValue, dragged along its rectangle (or along the parent of its
/// handle). Drives fillRect (anchors from the start up to the value) and handleRect (anchored at
/// the value). Arrow keys along its direction step it by a tenth of its range, or by 1 with
/// wholeNumbers.
class Slider : public Selectable {
public:
    static void reflect(Reflect<Slider>& r);

    void lateUpdate() override;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SlideDirection direction = SlideDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    DesignerEvent onValueChanged; ///< raised when the value changes through setValue or the pointer

    /// The value, kept within the range (and whole with wholeNumbers).
    float value() const;
    void setValue(float value);
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool navigate(const Vec2& direction) override;

protected:
    void pressed(const Vec2& screen) override { setFromPointer(screen); }
    void dragged(const Vec2& screen) override { setFromPointer(screen); }

private:
    float constrain(float v) const;
    void setFromPointer(const Vec2& screen);

    float value_ = 0.0f;
};

/// A value 0..1 and a handle whose length is size (0..1 of the track); numberOfSteps > 1 snaps the
/// value to that many positions.
class ScrollBar : public Selectable {
public:
    static void reflect(Reflect<ScrollBar>& r);

    void lateUpdate() override;

    float size = 0.2f;
    int numberOfSteps = 0;
    SlideDirection direction = SlideDirection::LeftToRight;
    Ref<RectTransform> handleRect;
    DesignerEvent onValueChanged;

    float value() const;
    /// Keeps the value within 0..1 (and on a step).
    void setValue(float value);

    bool navigate(const Vec2& direction) override;

protected:
    void pressed(const Vec2& screen) override { setFromPointer(screen); }
    void dragged(const Vec2& screen) override { setFromPointer(screen); }

private:
    float constrain(float v) const;
    void setFromPointer(const Vec2& screen);

    float value_ = 0.0f;
};

/// A viewport that shows part of its wider content and moves it by a horizontal scroll bar: the
/// content's left edge sits at the viewport's left edge at value 0 and its right edge at the
/// viewport's right edge at value 1. A pointer pressed on the viewport (not on a control inside
/// it) drags the content along. It takes no tint and no keyboard selection: the scroll bar and
/// the controls inside do.
class ScrollRect : public Selectable {
public:
    static void reflect(Reflect<ScrollRect>& r);

    ScrollRect() { navigable = false; }

    void lateUpdate() override;

    Ref<RectTransform> content;
    Ref<ScrollBar> horizontalScrollbar;

    /// How far the content reaches beyond the viewport, in canvas units (0 when it fits).
    float scrollRange() const;

protected:
    void pressed(const Vec2& screen) override;
    void dragged(const Vec2& screen) override;

private:
    Vec2 pressedAt_{0.0f};
    float valueAtPress_ = 0.0f;
};

} // namespace rt
