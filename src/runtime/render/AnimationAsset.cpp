// Reading controller assets: every fault names the file and the part of the document at fault,
// and a faulty part is left out while the rest of the asset stays usable.
#include "rt/render/Animation.hpp"

#include "rt/core/FieldCodecs.hpp"
#include "rt/core/SceneLoader.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace rt {
namespace {

class AssetReader {
public:
    AssetReader(AnimationControllerAsset& asset, const std::string& shown, std::vector<std::string>& faults)
        : asset_(asset), shown_(shown), faults_(faults) {}

    void read(const Json& document) {
        if (!document.is_object()) {
            fault("", "a controller document {\"parameters\", \"states\", \"transitions\"}");
            return;
        }
        // An unknown field is reported, which catches misspellings, but it does not stop the
        // reading.
        for (auto it = document.begin(); it != document.end(); ++it) {
            static const char* known[] = {"parameters", "states", "transitions", "defaultState", "resetUnusedTriggers"};
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
                std::end(known)) {
                fault("field '" + it.key() + "'", "only parameters, states, transitions, defaultState and resetUnusedTriggers");
            }
        }
        if (document.contains("resetUnusedTriggers")) {
            const Json& r = document["resetUnusedTriggers"];
            // A value of the wrong type leaves the asset's own default in place.
            if (r.is_boolean()) asset_.resetUnusedTriggers = r.get<bool>();
            else fault("field 'resetUnusedTriggers'", "true or false");
        }
        // Parameters and states must be complete before transitions are read, since
        // readCondition() and readTransition() look their names up in the finished lists.
        readList(document, "parameters", [this](const Json& p, const std::string& at) { readParameter(p, at); });
        readList(document, "states", [this](const Json& s, const std::string& at) { readState(s, at); });
        // Without a state there is nothing for a default or a transition to point at, so reading
        // ends here and parse() returns null. This also happens when states were listed but each
        // one was refused.
        if (asset_.states.empty()) {
            fault("field 'states'", "at least one state");
            return;
        }
        if (document.contains("defaultState")) {
            const Json& d = document["defaultState"];
            // A non-string and an unknown name both become -1 and give the same fault, leaving
            // defaultState as it was.
            const int index = d.is_string() ? asset_.stateIndex(d.get<std::string>()) : -1;
            if (index < 0) fault("field 'defaultState'", "the name of a state");
            else asset_.defaultState = index;
        }
        readList(document, "transitions", [this](const Json& t, const std::string& at) { readTransition(t, at); });
    }

private:
    // Builds "file: place: expected what"; an empty place is for faults of the document as a whole
    // and drops the middle part.
    void fault(const std::string& where, const std::string& expected) {
        faults_.push_back(shown_ + (where.empty() ? "" : ": " + where) + ": expected " + expected);
    }

    // Calls readEntry for each element with a zero-based place such as "states[2]". A missing list
    // is no fault, and a refused entry does not keep the later ones from being read.
    template <class Fn>
    void readList(const Json& document, const char* key, Fn readEntry) {
        if (!document.contains(key)) return;
        const Json& list = document[key];
        if (!list.is_array()) {
            fault(std::string("field '") + key + "'", "a list");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            readEntry(list[i], std::string(key) + "[" + std::to_string(i) + "]");
        }
    }

    static bool number(const Json& j, float& out) {
        const auto value = detail::finiteFloat(j);
        if (value) out = *value;
        return value.has_value();
    }

    void readParameter(const Json& p, const std::string& at) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") || !p["type"].is_string()) {
            fault(at, "{\"name\", \"type\": bool|int|float|trigger, \"default\"}");
            return;
        }
        AnimationParameter parameter;
        parameter.name = p["name"].get<std::string>();
        const std::string type = p["type"].get<std::string>();
        const std::string where = "parameter '" + parameter.name + "'";
        if (asset_.parameterIndex(parameter.name) >= 0) {
            fault(where, "a name not used by another parameter");
            return;
        }
        const Json& d = p.contains("default") ? p["default"] : Json();
        if (type == "bool") {
            parameter.type = AnimationParameterType::Bool;
            if (d.is_boolean()) parameter.boolDefault = d.get<bool>();
            else if (!d.is_null()) fault(where + ": field 'default'", "true or false");
        } else if (type == "int") {
            parameter.type = AnimationParameterType::Int;
            const auto whole = d.is_number_integer() ? detail::wholeNumber(d) : std::nullopt;
            if (whole && *whole >= INT32_MIN && *whole <= INT32_MAX) parameter.intDefault = int(*whole);
            else if (!d.is_null()) fault(where + ": field 'default'", "a 32-bit whole number");
        } else if (type == "float") {
            parameter.type = AnimationParameterType::Float;
            if (!d.is_null() && !number(d, parameter.floatDefault)) fault(where + ": field 'default'", "a number");
        } else if (type == "trigger") {
            parameter.type = AnimationParameterType::Trigger;
            if (!d.is_null()) fault(where + ": field 'default'", "no default for a trigger");
        } else {
            fault(where + ": field 'type'", "bool, int, float or trigger");
            return;
        }
        asset_.parameters.push_back(std::move(parameter));
    }

    /// Frames from an animation of the sprite catalogue, a single sprite, or a list of sprites.
    void readFrames(const Json& f, const std::string& where, AnimationState& state) {
        // Without a catalogue (content checks before the art is built) names cannot be confirmed.
        const bool canConfirm = !SpriteCatalog::assetDir().empty();
        auto sprite = [&](const std::string& name) {
            Sprite found = Sprite::find(name);
            if (found.empty() && canConfirm) fault(where, "sprites from the sprite catalogue, got '" + name + "'");
            // The frame is added even when the sprite was not found. The frame count, and with it
            // the length derived from fps, stays what the document asked for.
            state.frames.push_back(found);
        };
        if (f.is_string()) {
            const std::string name = f.get<std::string>();
            // A single string is tried as an animation name first, so an animation hides a sprite
            // of the same name.
            std::vector<Sprite> animation = SpriteCatalog::animation(name);
            if (!animation.empty()) state.frames = std::move(animation);
            else sprite(name);
        } else if (f.is_array()) {
            for (const Json& name : f) {
                if (!name.is_string()) {
                    fault(where, "sprite names");
                    // Frames read before the bad entry stay in the state; the rest of the list is
                    // skipped.
                    return;
                }
                sprite(name.get<std::string>());
            }
        } else {
            fault(where, "an animation name, a sprite name or a list of sprite names");
        }
    }

    // Reads one track as a whole: a single malformed key drops the track, because interpolating
    // across the gap would give a different motion. An accepted track has at least one key, which
    // readState() relies on when it takes the last key's time.
    void readTrack(const Json& keys, AnimationTrack::Property property, const std::string& where, AnimationState& state) {
        AnimationTrack track;
        track.property = property;
        // Colours take 3 or 4 numbers, positions and scales 2 or 3.
        const int minCount = property == AnimationTrack::Property::Color ? 3 : 2;
        const int maxCount = property == AnimationTrack::Property::Color ? 4 : 3;
        if (!keys.is_array() || keys.empty()) {
            fault(where, "a list of [time, value] keys");
            return;
        }
        int components = maxCount;
        for (size_t i = 0; i < keys.size(); ++i) {
            const Json& k = keys[i];
            AnimationKey key;
            // The tests run left to right, so k[0] and k[1] are read only once k is known to be a
            // pair.
            const bool shaped = k.is_array() && k.size() == 2 && number(k[0], key.time) && key.time >= 0.0f && k[1].is_array() &&
                                static_cast<int>(k[1].size()) >= minCount && static_cast<int>(k[1].size()) <= maxCount;
            bool numbers = shaped;
            for (size_t c = 0; numbers && c < k[1].size(); ++c) numbers = number(k[1][c], key.value[static_cast<int>(c)]);
            if (!numbers) {
                fault(where + "[" + std::to_string(i) + "]",
                      "[time >= 0, [" + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers]]");
                return;
            }
            // An opaque colour without alpha; a 2D position or scale leaves z alone.
            if (property == AnimationTrack::Property::Color && k[1].size() == 3) key.value.a = 1.0f;
            else if (property != AnimationTrack::Property::Color) components = std::min<int>(components, k[1].size());
            track.keys.push_back(key);
        }
        // sample() searches the keys by time and needs them ascending. The sort is stable so that
        // keys at the same time keep their document order, which decides the value after a jump.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
        track.components = components;
        state.tracks.push_back(std::move(track));
    }

    void readEvent(const Json& e, const std::string& where, AnimationState& state) {
        AnimationEvent event;
        // The time must be present before it is read, as the const lookup of a missing key is not
        // allowed. An event with a bad component or argument is dropped entirely further down,
        // rather than run with part of its data.
        if (!e.is_object() || !e.contains("time") || !number(e["time"], event.time) || event.time < 0.0f ||
            !e.contains("operation") || !e["operation"].is_string() || e["operation"].get<std::string>().empty()) {
            fault(where, "{\"time\" >= 0, \"operation\", \"component\", \"arg\"}");
            return;
        }
        event.operation = e["operation"].get<std::string>();
        if (e.contains("component")) {
            if (!e["component"].is_string()) {
                fault(where + ": field 'component'", "a component type name");
                return;
            }
            event.component = e["component"].get<std::string>();
        }
        if (e.contains("arg")) {
            const Json& arg = e["arg"];
            if (!arg.is_number() && !arg.is_boolean() && !arg.is_string()) {
                fault(where + ": field 'arg'", "a number, true/false or a string");
                return;
            }
            event.arg = arg;
        }
        state.events.push_back(std::move(event));
    }

    // Adds the state even when some of its fields are faulty, each of them falling back to a
    // default or being left out. Only a missing or unusable name refuses the whole state.
    void readState(const Json& s, const std::string& at) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            fault(at, "{\"name\", \"frames\", \"fps\", \"loop\", ...}");
            return;
        }
        AnimationState state;
        state.name = s["name"].get<std::string>();
        const std::string where = "state '" + state.name + "'";
        // "any" is reserved because a transition uses it as its source to mean every state.
        if (asset_.stateIndex(state.name) >= 0 || state.name == "any") {
            fault(where, "a name not used by another state (and not 'any')");
            return;
        }
        for (auto it = s.begin(); it != s.end(); ++it) {
            static const char* known[] = {"name", "frames", "fps", "loop", "speed", "length", "tracks", "events"};
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
                std::end(known)) {
                fault(where + ": field '" + it.key() + "'", "only name, frames, fps, loop, speed, length, tracks and events");
            }
        }
        if (s.contains("frames")) readFrames(s["frames"], where + ": field 'frames'", state);
        if (s.contains("fps") && (!number(s["fps"], state.fps) || state.fps <= 0.0f)) {
            fault(where + ": field 'fps'", "a number of frames per second above 0");
            // number() may already have stored a 0 or negative rate, and the length below divides
            // by fps, so the value is set back.
            state.fps = 12.0f;
        }
        if (s.contains("loop")) {
            if (s["loop"].is_boolean()) state.loop = s["loop"].get<bool>();
            else fault(where + ": field 'loop'", "true or false");
        }
        if (s.contains("speed") && (!number(s["speed"], state.speed) || state.speed < 0.0f)) {
            fault(where + ": field 'speed'", "a number of 0 or more");
            // Speed 0 is allowed, unlike fps, since nothing here divides by it.
            state.speed = 1.0f;
        }
        if (s.contains("tracks")) {
            const Json& tracks = s["tracks"];
            if (!tracks.is_object()) fault(where + ": field 'tracks'", "{\"scale\", \"color\", \"position\"}");
            else {
                for (auto it = tracks.begin(); it != tracks.end(); ++it) {
                    const std::string trackWhere = where + ": track '" + it.key() + "'";
                    if (it.key() == "scale") readTrack(it.value(), AnimationTrack::Property::Scale, trackWhere, state);
                    else if (it.key() == "color") readTrack(it.value(), AnimationTrack::Property::Color, trackWhere, state);
                    else if (it.key() == "position") readTrack(it.value(), AnimationTrack::Property::Position, trackWhere, state);
                    else fault(trackWhere, "a track named scale, color or position");
                }
            }
        }
        if (s.contains("events")) {
            const Json& events = s["events"];
            if (!events.is_array()) fault(where + ": field 'events'", "a list of events");
            else {
                for (size_t i = 0; i < events.size(); ++i) {
                    readEvent(events[i], where + ": events[" + std::to_string(i) + "]", state);
                }
            }
            // Sorting comes before numbering, so indices rise with time inside a state; events at
            // equal times keep their document order.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            // The counter belongs to the asset and runs on from state to state, which makes each
            // index unique in the controller. If one state takes two numbers, the next state's
            // events start right after them.
            for (auto& event : state.events) event.index = asset_.eventCount++;
        }
        float length = 0.0f;
        if (s.contains("length")) {
            if (!number(s["length"], length) || length < 0.0f) {
                fault(where + ": field 'length'", "a number of seconds, 0 or more");
                length = 0.0f;
            }
        }
        // A length of 0, whether written, missing or refused, means it is derived. Frames come
        // first: 6 frames at 12 fps last 0.5 seconds.
        if (length == 0.0f && !state.frames.empty()) length = static_cast<float>(state.frames.size()) / state.fps;
        if (length == 0.0f) {
            // Without frames the latest key or event sets the length: a last key at 0.8 and an
            // event at 1.2 give 1.2. The keys are sorted, so the last one is the latest. A state
            // with none of these keeps length 0.
            for (const auto& track : state.tracks) length = std::max(length, track.keys.back().time);
            for (const auto& event : state.events) length = std::max(length, event.time);
        }
        state.length = length;
        asset_.states.push_back(std::move(state));
    }

    // Appends one condition to the transition, or reports a fault and clears ok. It never sets ok
    // back to true, so one bad condition is remembered across the whole list.
    void readCondition(const Json& c, const std::string& where, AnimationTransition& transition, bool& ok) {
        if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string() || !c.contains("mode") ||
            !c["mode"].is_string()) {
            fault(where, "{\"parameter\", \"mode\", \"value\"}");
            ok = false;
            return;
        }
        const std::string name = c["parameter"].get<std::string>();
        const int index = asset_.parameterIndex(name);
        if (index < 0) {
            fault(where + ": field 'parameter'", "a declared parameter, got '" + name + "'");
            ok = false;
            return;
        }
        using Mode = AnimationCondition::Mode;
        using Type = AnimationParameterType;
        static const std::pair<const char*, Mode> modes[] = {
            {"true", Mode::True},   {"false", Mode::False},   {"greater", Mode::Greater}, {"less", Mode::Less},
            {"equals", Mode::Equals}, {"notEqual", Mode::NotEqual}, {"trigger", Mode::Trigger}};
        const std::string modeName = c["mode"].get<std::string>();
        const auto found = std::find_if(std::begin(modes), std::end(modes), [&](const auto& m) { return modeName == m.first; });
        const Type type = asset_.parameters[index].type;
        const bool numeric = type == Type::Int || type == Type::Float;
        // Starting from whether the mode is known keeps the end iterator from being dereferenced
        // in the switch.
        bool fits = found != std::end(modes);
        if (fits) {
            switch (found->second) {
            case Mode::True:
            case Mode::False: fits = type == Type::Bool; break;
            case Mode::Trigger: fits = type == Type::Trigger; break;
            // Greater, less, equals and notEqual all compare numbers, so they need an int or float
            // parameter.
            default: fits = numeric; break;
            }
        }
        if (!fits) {
            const char* expected = type == Type::Bool ? "true or false" : type == Type::Trigger ? "trigger" : "greater, less, equals or notEqual";
            fault(where + ": field 'mode'", std::string(expected) + " for parameter '" + name + "'");
            ok = false;
            return;
        }
        AnimationCondition condition;
        condition.parameter = index;
        condition.mode = found->second;
        // Only numeric parameters need a value; for bool and trigger parameters it is ignored. The
        // threshold is a float even for an int parameter, so "greater" than 2.5 is accepted there.
        if (numeric && (!c.contains("value") || !number(c["value"], condition.threshold))) {
            fault(where + ": field 'value'", "a number to compare with");
            ok = false;
            return;
        }
        transition.conditions.push_back(condition);
    }

    // Builds a transition locally and adds it only at the end, so an early return leaves the asset
    // unchanged. Sources and target are resolved to state indices, which remain valid because
    // states are only ever appended before this point.
    void readTransition(const Json& t, const std::string& at) {
        const bool shaped = t.is_object() && t.contains("from") && (t["from"].is_string() || t["from"].is_array()) &&
                            t.contains("to") && t["to"].is_string();
        if (!shaped) {
            fault(at, "{\"from\": state, [states] or \"any\", \"to\", \"conditions\", \"exitTime\"}");
            return;
        }
        AnimationTransition transition;
        const Json& from = t["from"];
        const std::string to = t["to"].get<std::string>();
        const std::string where = at + " (" + (from.is_string() ? from.get<std::string>() : from.dump()) + " -> " + to + ")";
        transition.fromAny = from == "any";
        if (!transition.fromAny) {
            // A single name is wrapped in a list so that both forms share the loop. "any" works
            // only as the plain string: inside a list it is looked up as a state and refused,
            // since no state can have that name.
            const Json names = from.is_string() ? Json::array({from}) : from;
            for (const Json& name : names) {
                const int index = name.is_string() ? asset_.stateIndex(name.get<std::string>()) : -1;
                if (index < 0) {
                    fault(where + ": field 'from'", "state names or \"any\", got " + name.dump());
                    return;
                }
                transition.from.push_back(index);
            }
            // An empty list passes the shape check above but would make a transition that no state
            // can take.
            if (transition.from.empty()) {
                fault(where + ": field 'from'", "at least one state");
                return;
            }
        }
        transition.to = asset_.stateIndex(to);
        if (transition.to < 0) {
            fault(where + ": field 'to'", "a state name");
            return;
        }
        if (t.contains("exitTime")) {
            if (!number(t["exitTime"], transition.exitTime) || transition.exitTime < 0.0f) {
                fault(where + ": field 'exitTime'", "a fraction of the state's length, 0 or more");
                return;
            }
            // Set only after the value passed, so a separate flag tells an exitTime of 0 from one
            // that was not given.
            transition.hasExitTime = true;
        }
        if (t.contains("canTransitionToSelf")) {
            if (t["canTransitionToSelf"].is_boolean()) transition.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
            else fault(where + ": field 'canTransitionToSelf'", "true or false");
        }
        bool ok = true;
        if (t.contains("conditions")) {
            const Json& conditions = t["conditions"];
            if (!conditions.is_array()) {
                fault(where + ": field 'conditions'", "a list of conditions");
                return;
            }
            for (size_t i = 0; i < conditions.size(); ++i) {
                readCondition(conditions[i], where + ": conditions[" + std::to_string(i) + "]", transition, ok);
            }
        }
        // The decision waits until all conditions were read, so the author sees every faulty one
        // at once. Dropping just the bad condition would let the transition fire more easily than
        // written.
        if (!ok) return;
        if (!transition.hasExitTime && transition.conditions.empty()) {
            // It would be taken in every step.
            fault(where, "conditions or an exitTime");
            return;
        }
        asset_.transitions.push_back(std::move(transition));
    }

    // All three members are references, so a reader must not outlive what it was given; parse()
    // uses it as a temporary within one statement.
    AnimationControllerAsset& asset_;
    const std::string& shown_;
    std::vector<std::string>& faults_;
};

// Faults are kept beside the asset so that each later load() can report them again without reading
// the file.
struct CachedAsset {
    AnimationControllerAssetPtr asset;
    std::vector<std::string> faults;
};

// The transparent comparison std::less<> lets load() search with a string_view without building a
// string first.
std::map<std::string, CachedAsset, std::less<>>& cache() {
    static std::map<std::string, CachedAsset, std::less<>> assets;
    return assets;
}

// Accepts relative names such as "npc/guard" and refuses an empty name, a leading slash and dots,
// so the path built from the name stays below the animations folder. The cast matters because
// isalnum is undefined for negative char values.
bool plainName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/';
    });
}

} // namespace

// Interpolates linearly between the two keys around the time and holds the first or last value
// outside them. With 1.0 at 0 s and 2.0 at 0.5 s, time 0.25 gives t = 0.5 and the value 1.5. The
// keys must be sorted by time.
glm::vec4 AnimationTrack::sample(float time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than the time. When two keys share a time, the later one
    // in the list therefore applies from that moment on, which makes a jump.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey& k) { return t < k.time; });
    const auto previous = next - 1;
    const float span = next->time - previous->time;
    const float t = span > 0.0f ? (time - previous->time) / span : 1.0f;
    return previous->value + (next->value - previous->value) * t;
}

int AnimationControllerAsset::parameterIndex(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

int AnimationControllerAsset::stateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const AnimationControllerAsset> AnimationControllerAsset::parse(const Json& document, std::string assetName,
                                                                                const std::string& shownName,
                                                                                std::vector<std::string>& faults) {
    auto asset = std::make_shared<AnimationControllerAsset>();
    asset->name = std::move(assetName);
    AssetReader(*asset, shownName, faults).read(document);
    // A null result means no usable state; any other asset is returned even with faults, so
    // callers must look at the list too.
    if (asset->states.empty()) return nullptr;
    return asset;
}

// Reads each name at most once until clearCache(). Failures are cached as well, so a corrected
// file is not noticed before then. The faults are appended to the caller's list on every call, and
// the result is null when the name, the file or the states were unusable.
std::shared_ptr<const AnimationControllerAsset> AnimationControllerAsset::load(std::string_view assetName,
                                                                               std::vector<std::string>& faults) {
    auto& assets = cache();
    auto it = assets.find(assetName);
    if (it == assets.end()) {
        CachedAsset entry;
        const std::string shown = "animations/" + std::string(assetName) + ".json";
        if (!plainName(assetName)) {
            entry.faults.push_back("animation controller '" + std::string(assetName) +
                                   "': expected a name of letters, digits, '_', '-' and '/'");
        } else {
            LoadReport report;
            const Json document = SceneLoader::readJson(SceneLoader::resolveContentPath(shown), shown, report);
            // Assigned before parse(), which appends its own faults to the same list.
            entry.faults = report.lines();
            if (!document.is_null()) entry.asset = parse(document, std::string(assetName), shown, entry.faults);
        }
        it = assets.emplace(std::string(assetName), std::move(entry)).first;
    }
    faults.insert(faults.end(), it->second.faults.begin(), it->second.faults.end());
    return it->second.asset;
}

// Assets still held through a shared pointer live on; the next load() of the name makes a new,
// separate object.
void AnimationControllerAsset::clearCache() { cache().clear(); }

// Returns an empty text on success, otherwise what was expected. Null clears the field without a
// fault, while a value that is neither null nor a string leaves out unchanged.
std::string FieldCodec<AnimationControllerAssetPtr>::read(const Json& j, AnimationControllerAssetPtr& out, LoadContext&) {
    if (j.is_null()) {
        out = nullptr;
        return {};
    }
    if (!j.is_string()) return "the name of an animation controller in content/animations, got " + detail::describe(j);
    std::vector<std::string> faults;
    auto asset = AnimationControllerAsset::load(j.get<std::string>(), faults);
    if (!faults.empty()) {
        std::string joined = "a usable animation controller; ";
        for (size_t i = 0; i < faults.size(); ++i) joined += (i ? "; " : "") + faults[i];
        // A faulty asset that still has states stays usable.
        out = asset;
        return joined;
    }
    out = asset;
    return {};
}

// Writes only the name, which read() resolves through load() again; a null pointer becomes JSON
// null, so both cases can be read back.
Json FieldCodec<AnimationControllerAssetPtr>::write(const AnimationControllerAssetPtr& v) {
    return v ? Json(v->name) : Json();
}

} // namespace rt
