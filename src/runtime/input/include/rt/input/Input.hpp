#pragma once
/// Input as components read it, frame by frame: keyboard keys, named axes, the pointer and touches,
/// and the on-screen controls layer of virtual axes and buttons.
///
/// "Down" and "up" mean during this frame (not this physics step): a key that goes down and up
/// between two frames reads as down, held and up in that frame. Devices, the on-screen controls and
/// input scripts feed the state through InputFeed during the frame's input step (between
/// InputFeed::beginFrame and finishFrame); a change fed at any other moment counts for the next
/// frame's edges.
#include "rt/core/Engine.hpp"
#include "rt/core/Math.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Registry;

enum class Key {
    None, Left, Right, Up, Down, Space, LeftShift, RightShift, F, W, A, S, D, E, Q, R, P, M,
    Escape, Return, Tab, Backspace, F11, Num1, Num2, Num3, Num4,
    B, C, G, H, I, J, K, L, N, O, T, U, V, X, Y, Z, Num0, Num5, Num6, Num7, Num8, Num9,
    LeftCtrl, RightCtrl, LeftAlt, RightAlt, Count
};
/// Key by its script name ("Left", "Space", "LeftShift", "F", "Escape", "J", "1", ...),
/// Key::None if unknown.
Key keyByName(std::string_view name);
const char* keyName(Key key);

/// Where an input came from. A virtual button held by several sources stays held until all let go;
/// of several sources feeding one axis, the largest deflection wins.
enum class InputSource : uint8_t { Script, Keyboard, Gamepad, Touch, Count };

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

/// One finger on the screen. An ended touch stays listed (phase Ended) for the frame it ended in.
struct Touch {
    int64_t id = 0;
    Vec2 position{0.0f};   ///< window pixels, y down
    Vec2 normalized{0.0f}; ///< 0..1 across the window, y down
    TouchPhase phase = TouchPhase::Began;
    bool claimed = false;  ///< taken by an on-screen control; UI hit testing should skip it
};

namespace Input {
bool getKey(Key key);
bool getKeyDown(Key key);
bool getKeyUp(Key key);
/// Named axes "Horizontal", "Vertical", "360_VerticalDPAD": smoothed, and raw (-1, 0 or 1 from
/// keys, the stick value from a pad). Unknown names read 0.
float getAxis(std::string_view name);
float getAxisRaw(std::string_view name);
/// First mouse button or any touch held, and where (in window pixels; y down). A touch wins over
/// the mouse for the position.
bool pointerHeld();
bool pointerDown();
bool pointerUp();
Vec2 pointerPosition();
/// Fingers on the screen, oldest first.
const std::vector<Touch>& touches();
/// Whether the latest input came from a gamepad (the on-screen controls hide meanwhile).
bool gamepadInUse();
/// Whether a finger touched the screen since the last key or pad input (on a phone, from the
/// start): the on-screen controls show only then.
bool touchInUse();
/// Window size in pixels (1280 x 720 until a window reports its size).
Vec2 screenSize();
/// The key that went down in this frame as it was pressed, before the control map
/// (rt/input/Controls.hpp) turns it into game keys; Key::None when none did. A prompt that waits
/// for the next key reads this.
Key pressedKey();
}

/// The on-screen controls layer: the axis "Horizontal_Mobile" and the buttons "Jump", "Fire1",
/// "SWR", "Run", "Cancel", and "Back" (one menu screen back; held by keys and pads only).
namespace OnScreen {
float getAxis(std::string_view name);
bool getButton(std::string_view name);
bool getButtonDown(std::string_view name);
bool getButtonUp(std::string_view name);
}

/// Device and script side of the input state.
namespace InputFeed {
/// Starts a new frame's input step: last frame's downs and ups are over; held state carries over.
void beginFrame();
/// Ends the input step: smoothed axes step toward their raw values.
void finishFrame(float unscaledDeltaTime);
/// A key as pressed; the control map decides which game keys it holds.
void setKey(Key key, bool down);
/// Sets a virtual button ("Jump") held or released by one source.
void setButton(std::string_view name, bool down, InputSource source = InputSource::Script);
/// Sets a virtual or device axis value ("Horizontal_Mobile", "Horizontal", ...) from one source.
void setAxis(std::string_view name, float value, InputSource source = InputSource::Script);
/// The mouse part of the pointer.
void setPointer(bool held, const Vec2& position);
/// A finger went down (Began), moved or lifted (Ended); normalized is 0..1 across the window.
void touch(int64_t id, TouchPhase phase, const Vec2& normalized);
void setScreenSize(const Vec2& pixels);
void setGamepadInUse(bool inUse);
/// A touch begins it; a key going down and a pad in use end it.
void setTouchInUse(bool inUse);
/// Whether a name is a known virtual button or axis.
bool isButtonName(std::string_view name);
bool isAxisName(std::string_view name);
/// Rate (units per second) at which smoothed axes follow their raw value.
void setAxisSensitivity(float unitsPerSecond);
/// Works out every game key again from the keys held (after the control map changed).
void refreshKeys();
/// Clears the state and the control map (new runs, tests); listeners stay.
void reset();
/// The engine service that frames the input step: beginFrame before the devices and scripts
/// poll, finishFrame after them, reset with the engine. Lives for the program's run.
std::shared_ptr<Service> makeService();

/// Sees every touch as it is fed; returning true claims the touch (Touch::claimed).
using TouchListener = std::function<bool(const Touch&)>;
/// Returns a handle for removeTouchListener.
int addTouchListener(TouchListener listener);
void removeTouchListener(int handle);

/// A change of the fed state, as a recorder sees it: a key as pressed (before the control map, so
/// a replay goes through the map again) or the combined hold of a virtual button went down or up,
/// or the combined value an axis is fed changed (for the device axes the part not coming from keys). frame is the frame the change counts in (Time::frameCount() during
/// the input step, the next frame outside it).
struct Change {
    enum class Kind : uint8_t { Key, Button, Axis } kind;
    std::string_view name;
    bool down = false;
    float value = 0.0f;
    uint64_t frame = 0;
};
/// One listener at a time; an empty function removes it.
void setChangeListener(std::function<void(const Change&)> listener);
/// The frame a change fed now counts in (at least 1).
uint64_t changeFrame();
}

/// Gamepad controls the bindings name ("a", "rightshoulder", ... in content/config/input.json);
/// the values follow SDL's game controller order.
enum class GamepadButton : uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
namespace Input {
/// The pad button that went down in this frame as pressed, before the control map.
std::optional<GamepadButton> pressedPadButton();
}
namespace InputFeed {
/// A pad's own button went down (what Input::pressedPadButton reports).
void padButtonPressed(GamepadButton button);
}

/// DpadX (right positive) and DpadY (up positive) are made from the D-pad's buttons.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, DpadX, DpadY, Count };

/// Which keys and gamepad controls feed the virtual buttons and axes (content/config/input.json,
/// documented in content/config/INPUT.md). Arrow keys and WASD feed "Horizontal" and "Vertical"
/// directly; bindings add to that.
struct InputBindings {
    struct Button {
        std::string name; ///< virtual button
        std::vector<Key> keys;
        std::vector<GamepadButton> padButtons;
    };
    struct PadAxis {
        GamepadAxis axis;
        bool inverted = false;
    };
    struct Axis {
        std::string name; ///< virtual or device axis
        std::vector<Key> negativeKeys;
        std::vector<Key> positiveKeys;
        std::vector<PadAxis> padAxes;
    };
    std::vector<Button> buttons;
    std::vector<Axis> axes;
    float sensitivity = 3.0f; ///< smoothed axes, units per second
    float deadZone = 0.2f;    ///< stick deflection below this reads 0

    /// J Jump, K Fire1, Q SWR, L Run, P Cancel, Backspace Back, A/D Horizontal_Mobile; pad A Jump,
    /// X Fire1, Y SWR, right shoulder Run, Start Cancel, B Back, left stick and D-pad for the axes.
    static InputBindings defaults();
    /// Reads bindings from JSON text; on a fault returns false and sets error to one line that
    /// names the file.
    static bool parse(std::string_view text, const std::string& file, InputBindings& out, std::string& error);
    /// Reads the file and makes it the active bindings. A missing or faulty file leaves the
    /// defaults active, with one log line. Returns whether the file was used.
    static bool load(const std::string& path);
    /// The bindings the devices use.
    static const InputBindings& active();
    /// Makes bindings active and applies their axis sensitivity.
    static void use(InputBindings bindings);
};

/// Registers the input module's components (rt::OnScreenControls).
void registerInput(Registry& registry);

} // namespace rt
