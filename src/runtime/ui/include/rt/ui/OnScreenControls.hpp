#pragma once
/// The on-screen controls of a touch screen: a horizontal stick (or a left and a right pad) that
/// feeds the axis "Horizontal_Mobile", the buttons "Jump", "Fire1", "SWR", "Run" and the pause
/// button "Cancel".
///
/// Widgets are placed in design pixels of the 1280x720 frame (y down), which the window scales and
/// letterboxes whole, so each keeps its distance from its nearer edge at any window size. A
/// player's Placement (the touch layout editor's) moves, sizes and fades a widget over that. Every
/// widget answers to a touch circle larger than its picture. A finger that goes down on a widget
/// drives that widget alone until it lifts, wherever it moves; each widget takes one finger, so a
/// thumb on the stick and another on Jump work at once. The controls feed InputFeed as the touch
/// source. They show once a finger touches the screen (on a phone from the start) and hide again
/// at the next key or pad input, so on a desktop they never cover the level; while shown, the
/// mouse presses them too.
#include "rt/core/Component.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/input/Input.hpp"
#include "rt/render/Sprite.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace rt {

class DrawList;

class OnScreenControls : public Component {
public:
    enum class Mode { Stick, Pads };

    /// One control's place and look; written in documents as
    /// {"position": [x, y], "radius": r, "touchRadius": t, "sprite": name, "enabled": bool},
    /// where every key may be left out to keep the default.
    struct Widget {
        Vec2 position{0.0f};   ///< centre, design pixels
        float radius = 50.0f;  ///< of the picture
        float touchRadius = 80.0f;
        Sprite sprite;         ///< drawn over the picture circle; a plain disc when empty
        bool enabled = true;
    };

    Mode mode = Mode::Stick;
    Widget stick{{170.0f, 590.0f}, 80.0f, 150.0f, {}, true};
    Sprite stickKnob;
    Widget leftPad{{110.0f, 610.0f}, 60.0f, 95.0f, {}, true};
    Widget rightPad{{270.0f, 610.0f}, 60.0f, 95.0f, {}, true};
    Widget jump{{1160.0f, 600.0f}, 65.0f, 105.0f, {}, true};
    Widget fire1{{1015.0f, 630.0f}, 52.0f, 85.0f, {}, true};
    Widget swr{{1040.0f, 490.0f}, 45.0f, 75.0f, {}, true};
    Widget run{{1180.0f, 450.0f}, 45.0f, 75.0f, {}, true};
    Widget cancel{{1220.0f, 60.0f}, 34.0f, 60.0f, {}, true};
    /// Picture alpha at rest and while held.
    float opacity = 0.4f;
    float pressedOpacity = 0.75f;
    /// Stick deflection (share of its radius) below which the axis reads 0.
    float stickDeadZone = 0.15f;
    /// Canvas order of the pictures (above the game's canvases).
    int drawOrder = 1000;

    /// A player's placement of one widget over the document's values: its centre as a share of
    /// the frame (x of its width, y of its height, so it holds at any window size), and factors on
    /// its size (picture and touch circle alike) and on its opacity.
    struct Placement {
        std::optional<Vec2> share;
        float size = 1.0f;
        float opacity = 1.0f;
        bool operator==(const Placement&) const = default;
    };
    /// Names of the widgets, as held() and place() take them.
    static std::span<const char* const> widgetNames();
    /// Places a widget ("Jump", "Stick", ...); false for an unknown name. Applied at once.
    bool place(std::string_view widget, const Placement& placement);
    /// Where a widget is drawn and touched now, in design pixels, and how large and opaque it is,
    /// after its placement; nullopt for an unknown name.
    struct Shown {
        Vec2 position{0.0f};
        float radius = 0.0f;
        float touchRadius = 0.0f;
        float opacity = 0.0f;
        const Sprite* sprite = nullptr;
        bool usable = false;
    };
    std::optional<Shown> shown(std::string_view widget) const;

    /// A finger went down, moved or lifted, in design pixels. touchDown returns whether the
    /// finger took a widget.
    bool touchDown(int64_t finger, const Vec2& designPosition);
    void touchMove(int64_t finger, const Vec2& designPosition);
    void touchUp(int64_t finger);

    /// The value fed to "Horizontal_Mobile".
    float axisValue() const { return axis_; }
    /// Whether a widget is held ("Jump", "Fire1", "SWR", "Run", "Cancel", "Stick", "LeftPad", "RightPad").
    bool held(std::string_view widget) const;

    /// Whether the controls are shown (touch in use, no gamepad, the component on).
    bool visible() const;
    /// Adds translucent pictures of the controls as canvas items while they are shown.
    void submit(DrawList& list) const;
    /// Adds the pictures of every usable widget whether shown or not, for a layout editor, with a
    /// ring round the highlighted one (a name of widgetNames(), or empty).
    void submitPreview(DrawList& list, std::string_view highlighted) const;

    /// The mouse presses the shown controls like a finger.
    void update() override;
    void onEnable() override;
    void onDisable() override;
    ~OnScreenControls() override;

    static void reflect(Reflect<OnScreenControls>& r);

private:
    enum WidgetId { StickId, LeftPadId, RightPadId, JumpId, Fire1Id, SwrId, RunId, CancelId, WidgetCount };

    const Widget& widget(int id) const;
    Vec2 centreOf(int id) const;
    float radiusOf(int id) const;
    float touchRadiusOf(int id) const;
    /// Whether a widget takes part in the current mode and is switched on.
    bool usable(int id) const;
    void press(int id, bool down);
    void feedAxis();
    void releaseAll();
    bool onTouch(const Touch& touch);

    /// The finger id the mouse counts as (no device gives it to a finger).
    static constexpr int64_t kMouseFinger = INT64_MIN;

    std::array<std::optional<int64_t>, WidgetCount> fingers_{};
    std::array<Placement, WidgetCount> placements_{};
    float axis_ = 0.0f;
    float stickOffset_ = 0.0f; ///< knob offset from the stick centre, design pixels
    int touchListener_ = 0;
    uint32_t renderHook_ = 0; ///< RenderHooks overlay id
};

template <>
struct EnumNames<OnScreenControls::Mode> {
    static constexpr const char* names[] = {"stick", "pads"};
};

template <>
struct FieldCodec<OnScreenControls::Widget> {
    static std::string read(const Json& j, OnScreenControls::Widget& out, LoadContext& ctx);
    static Json write(const OnScreenControls::Widget& v);
    static void copy(OnScreenControls::Widget& dst, const OnScreenControls::Widget& src, LoadContext&) { dst = src; }
};

} // namespace rt
