/*
 * Describes the running game as JSON. state() gathers the clock, scene, settings, statics and log,
 * then walks the scene's roots and adds object() for each object in the tree. Settings and physics
 * bodies come from callbacks set from outside, so this code needs no knowledge of those systems.
 */
#include "rt/core/Dump.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Time.hpp"

namespace rt::Dump {
namespace {
// Both sources may stay unset: settings are then an empty object, and objects have no "body".
std::function<Json()> settingsSource;
std::function<Json(const GameObject&)> bodySource;

// Puts a parent before its children in one flat list; the nesting can still be read from each
// "path".
void addTree(const GameObject& o, Json& out) {
    out.push_back(object(o));
    for (const GameObject* child : o.children()) addTree(*child, out);
}
}

void setSettingsSource(std::function<Json()> source) { settingsSource = std::move(source); }
void setBodySource(std::function<Json(const GameObject&)> source) { bodySource = std::move(source); }

Json object(const GameObject& o) {
    Json j = {{"path", o.path()},
              {"name", o.name()},
              {"tag", o.tag()},
              {"layer", o.layer()},
              {"active", o.activeSelf()},
              {"position", FieldCodec<Vec3>::write(o.position())},
              {"rotation", FieldCodec<Vec3>::write(o.eulerAngles())},
              {"scale", FieldCodec<Vec3>::write(o.localScale())}};
    if (bodySource) {
        Json body = bodySource(o);
        if (!body.is_null()) j["body"] = std::move(body);
    }
    Json components = Json::array();
    for (const auto& c : o.components()) {
        Json entry = {{"type", std::string(c->typeName())}, {"enabled", c->enabled()}};
        Json fields = Json::object();
        if (const TypeInfo* type = c->type()) {
            for (const auto& f : type->fields) fields[f.name] = f.write(*c);
        }
        entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    j["components"] = std::move(components);
    return j;
}

Json state(uint64_t frame) {
    Engine& engine = Engine::instance();
    Json j = {{"frame", frame}, {"time", Time::time()}, {"timeScale", Time::timeScale()}};
    // Asked first because Engine::scene() makes an empty scene when there is none, and a dump must
    // not change what it reports.
    if (engine.hasScene()) {
        j["scene"] = {{"name", engine.scene().name()}, {"buildIndex", engine.scene().buildIndex()}};
    } else {
        j["scene"] = nullptr;
    }
    j["settings"] = settingsSource ? settingsSource() : Json::object();
    Json statics = Json::object();
    for (const auto& s : Registry::global().statics()) statics[s.name] = s.write();
    j["statics"] = std::move(statics);
    // This empties the log, so each dump holds the lines since the last take. Lines logged while
    // the objects below are written land in the next one.
    j["log"] = takeLogLines();
    Json objects = Json::array();
    if (engine.hasScene()) {
        for (const GameObject* root : engine.scene().roots()) addTree(*root, objects);
    }
    j["objects"] = std::move(objects);
    return j;
}

} // namespace rt::Dump
