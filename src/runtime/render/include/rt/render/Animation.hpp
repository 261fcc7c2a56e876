#pragma once
/// Sprite animation driven by a data-made state machine.
///
/// A controller asset (content/animations/<name>.json, loaded once and shared) declares
/// parameters (bool, int, float, trigger), states that play sprite-frame clips and simple
/// property tracks, and transitions between states on parameter conditions. An
/// AnimationController component plays one asset on its object: it advances the current state
/// in every frame step by scaled time, takes at most one transition per step, writes the frame
/// into the object's SpriteRenderer and the tracks into its placement and tint, and raises the
/// clip's animation events as operations called by name on the object's components.
///
/// Asset document:
///
///     {"defaultState": "Stand", "resetUnusedTriggers": false,
///      "parameters": [{"name": "Grounded", "type": "bool", "default": true},
///                     {"name": "Speed", "type": "float"}, {"name": "Run", "type": "trigger"}],
///      "states": [{"name": "Run", "frames": "player/skin0/run", "fps": 12, "loop": true,
///                  "speed": 1, "length": 0.5,
///                  "tracks": {"scale": [[0, [1, 1, 1]], [0.25, [1.1, 0.9, 1]]],
///                             "color": [[0, [1, 1, 1, 1]]], "position": [[0, [0, 0]]]},
///                  "events": [{"time": 0.25, "operation": "FaceLeft",
///                              "component": "TikiEnemy_Mobile"}]}],
///      "transitions": [{"from": "any", "to": "Run", "exitTime": 0.9,
///                       "canTransitionToSelf": false,
///                       "conditions": [{"parameter": "Run", "mode": "trigger"},
///                                      {"parameter": "Speed", "mode": "greater", "value": 0.1}]}]}
///
/// "frames" is an animation name from the sprite catalogue, a sprite name, or a list of sprite
/// names. A state's length is its "length", else frames / fps, else its last key or event.
/// "from" is a state, a list of states, or "any". Condition modes: true, false (bool), greater,
/// less, equals, notEqual (int and float), trigger. "exitTime" (a fraction of the state's length;
/// past 1 counts further loops) makes a transition wait until the state has played that far; one
/// without it is taken as soon as its conditions hold. Each step takes the first transition, in
/// document order, that leaves the current state and whose exit time and conditions hold, and
/// consumes the triggers it names. A trigger stays set until a transition takes it; with
/// "resetUnusedTriggers" every trigger a step did not take is cleared at the end of that step
/// (for triggers fired every frame, where the state should follow the latest one). An event's
/// "arg" (number, bool or string) is passed to an operation that takes one.
#include "rt/core/Reflect.hpp"
#include "rt/render/Sprite.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class SpriteRenderer;

enum class AnimationParameterType : uint8_t { Bool, Int, Float, Trigger };

struct AnimationParameter {
    std::string name;
    AnimationParameterType type = AnimationParameterType::Bool;
    bool boolDefault = false;
    int intDefault = 0;
    float floatDefault = 0.0f;
};

/// One keyframe of a property track; unused components of value are ignored.
struct AnimationKey {
    float time = 0.0f;
    glm::vec4 value{0.0f};
};

struct AnimationTrack {
    enum class Property : uint8_t { Scale, Color, Position };
    Property property = Property::Scale;
    /// How many leading components of a key's value the track sets (x, y of a 2D position).
    int components = 3;
    std::vector<AnimationKey> keys; ///< sorted by time
    /// The linearly interpolated value at a clip time (held before the first and after the last key).
    glm::vec4 sample(float time) const;
};

/// An operation called by name on a component of the controller's object at a clip time.
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
    std::string component; ///< registered type name; empty: the first component that has the operation
    Json arg;              ///< null for operations without an argument
    int index = 0;         ///< position among all of the asset's events
};

struct AnimationState {
    std::string name;
    std::vector<Sprite> frames;
    float fps = 12.0f;
    bool loop = true;
    float speed = 1.0f;
    float length = 0.0f;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; ///< sorted by time
};

struct AnimationCondition {
    enum class Mode : uint8_t { True, False, Greater, Less, Equals, NotEqual, Trigger };
    int parameter = 0;
    Mode mode = Mode::True;
    float threshold = 0.0f;
};

struct AnimationTransition {
    bool fromAny = false;
    std::vector<int> from; ///< the states it leaves, when not from any state
    int to = 0;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
    std::vector<AnimationCondition> conditions;
};

class AnimationControllerAsset {
public:
    std::string name;
    std::vector<AnimationParameter> parameters;
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> transitions;
    int defaultState = 0;
    bool resetUnusedTriggers = false;
    int eventCount = 0;

    /// Index of a parameter or state by name, or -1.
    int parameterIndex(std::string_view parameterName) const;
    int stateIndex(std::string_view stateName) const;

    /// Reads an asset document; faults name shownName and the part at fault. Returns nullptr
    /// when the document cannot be used at all (no states).
    static std::shared_ptr<const AnimationControllerAsset> parse(const Json& document, std::string assetName,
                                                                 const std::string& shownName,
                                                                 std::vector<std::string>& faults);
    /// The asset content/animations/<name>.json, read on first use and shared afterwards; the
    /// faults of that first read are returned again on every later call.
    static std::shared_ptr<const AnimationControllerAsset> load(std::string_view assetName,
                                                                std::vector<std::string>& faults);
    /// Forgets loaded assets (tests; content that changed on disk).
    static void clearCache();
};

using AnimationControllerAssetPtr = std::shared_ptr<const AnimationControllerAsset>;

/// Written in documents as the asset's name ("player"), or null.
template <>
struct FieldCodec<AnimationControllerAssetPtr> {
    static std::string read(const Json& j, AnimationControllerAssetPtr& out, LoadContext&);
    static Json write(const AnimationControllerAssetPtr& v);
    static void copy(AnimationControllerAssetPtr& dst, const AnimationControllerAssetPtr& src, LoadContext&) {
        dst = src;
    }
};

class AnimationController : public Component {
public:
    /// The asset played; set it from code with setController so the state machine restarts.
    AnimationControllerAssetPtr controller;
    /// Playback speed multiplier: 2 plays twice as fast, 0 holds the current frame.
    float speed = 1.0f;

    void setController(AnimationControllerAssetPtr asset);

    // Parameters, by name. Unknown names (and a missing asset) are logged once and ignored;
    // getters then return false / 0.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// Whether a trigger is set and waiting for a transition to take it.
    bool getTrigger(std::string_view name) const;

    /// Switches to the named state at once, from its start, and shows its first frame.
    void play(std::string_view stateName);

    /// Name of the current state ("" without an asset).
    const std::string& currentState() const;
    bool isInState(std::string_view stateName) const { return currentState() == stateName; }
    /// Seconds played in the current state (speed included).
    float stateTime() const { return stateTime_; }
    /// stateTime over the state's length; counts on past 1 for further loops.
    float normalizedTime() const;
    /// Index of the clip frame shown, or -1 when the state has no frames.
    int frameIndex() const;
    /// The sprite the current frame shows (empty when the state has none).
    Sprite currentSprite() const;

    void awake() override;
    void update() override;

    static void reflect(Reflect<AnimationController>& r);

private:
    struct ParameterValue {
        bool b = false;
        int i = 0;
        float f = 0.0f;
    };
    /// An animation event's target, found on first use and kept while it lives.
    struct EventTarget {
        Ref<Component> component;
        const OpInfo* op = nullptr;
        Value arg;
        bool reported = false;
    };

    // Operations called by name ("play", "setTrigger", "resetTrigger") take owned strings.
    void playOp(std::string stateName) { play(stateName); }
    void setTriggerOp(std::string name) { setTrigger(name); }
    void resetTriggerOp(std::string name) { resetTrigger(name); }

    void restart();
    void enter(int state);
    ParameterValue* parameter(std::string_view name, AnimationParameterType type, const char* use);
    const ParameterValue* parameter(std::string_view name, AnimationParameterType type, const char* use) const;
    void fireEvents(float from, float to);
    void fireEvent(const AnimationEvent& event);
    bool conditionsHold(const AnimationTransition& transition) const;
    void takeTransitions();
    void applyOutput();
    SpriteRenderer* renderer();

    AnimationControllerAssetPtr active_; ///< the asset the state below belongs to
    std::vector<ParameterValue> values_;
    std::vector<EventTarget> eventTargets_;
    int state_ = -1;
    uint32_t stateSerial_ = 0; ///< grows on every state entry, so events notice a switch
    float stateTime_ = 0.0f;
    Ref<SpriteRenderer> renderer_;
};

/// Registers "rt::AnimationController".
void registerAnimation(Registry& registry);

} // namespace rt
