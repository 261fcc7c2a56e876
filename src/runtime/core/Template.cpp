/*
 * Copies object trees and keeps one prototype per template file to copy from. A Template holds
 * either a file path or a reference to an object; prototype() turns both into an object, and
 * instantiate clones that into the active scene. TemplateLibrary builds each file once in a scene
 * of its own and remembers the outcome, including failure. The field codec reads, writes and
 * copies Template values, and asks the library for the prototype while reading so that faults
 * appear at load time.
 */
#include "rt/core/Template.hpp"

#include "rt/core/Cloner.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"

#include <algorithm>
#include <unordered_map>

namespace rt {
namespace {

// Maps originals to their copies while fields are copied. Values come from live objects, so there
// are no paths to resolve.
class CloneContext : public LoadContext {
public:
    GameObject* resolvePath(std::string_view) override { return nullptr; }
    GameObject* mapClone(GameObject* original) override {
        if (!original) return nullptr;
        auto it = map.find(original);
        // An object outside the cloned tree has no copy, so a reference to it keeps pointing at
        // the original.
        return it == map.end() ? original : it->second;
    }
    std::unordered_map<GameObject*, GameObject*> map;
};

// First pass: creates the objects and components and records each component pair, but leaves the
// reflected fields alone. The map must be complete before any field is copied.
GameObject* copyStructure(GameObject& original, Scene& scene, GameObject* parent, CloneContext& ctx,
                          std::vector<std::pair<Component*, const Component*>>& pairs) {
    GameObject* copy = scene.createObject(original.name(), parent);
    ctx.map[&original] = copy;
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copy->setActive(original.activeSelf());
    copy->setLocalPosition(original.localPosition());
    copy->setLocalRotation(original.localRotation());
    copy->setLocalScale(original.localScale());
    for (const auto& c : original.components()) {
        const TypeInfo* type = c->type();
        if (!type) {
            log("'" + original.path() + "': a component of an unregistered class is not copied");
            continue;
        }
        Component* made = copy->addComponent(type->create(), type, type->callPointMask);
        made->setEnabled(c->enabled());
        pairs.emplace_back(made, c.get());
    }
    // Loops over a copy of the child list, so objects created during the recursion cannot disturb
    // the iteration.
    for (GameObject* child : std::vector<GameObject*>(original.children())) {
        copyStructure(*child, scene, copy, ctx, pairs);
    }
    return copy;
}

} // namespace

GameObject* cloneObject(GameObject& original, Scene& scene, GameObject* parent) {
    CloneContext ctx;
    std::vector<std::pair<Component*, const Component*>> pairs;
    scene.beginBatch();
    GameObject* copy = copyStructure(original, scene, parent, ctx, pairs);
    // Second pass. If child B refers to its later sibling C, C is in the map by now; copying
    // fields during the first pass would have left B pointing at the original C.
    for (auto& [made, from] : pairs) {
        for (const auto& field : made->type()->fields) field.copy(*made, *from, ctx);
    }
    scene.endBatch();
    return copy;
}

TemplateLibrary& TemplateLibrary::instance() { return Engine::instance().templates(); }

GameObject* TemplateLibrary::prototype(const std::string& file, LoadReport& report) {
    if (auto it = entries_.find(file); it != entries_.end()) {
        // Faults are repeated for every caller, so each document that uses a broken template
        // reports them. A null root is remembered as well, and the file is not tried again until
        // clear().
        report.faults.insert(report.faults.end(), it->second.faults.begin(), it->second.faults.end());
        return it->second.root;
    }
    // building_ is the stack of files now being built. If a.json places b.json and b.json places
    // a.json, the second request for a.json finds it there and reports a.json -> b.json -> a.json.
    if (std::find(building_.begin(), building_.end(), file) != building_.end()) {
        std::string chain;
        for (const auto& f : building_) chain += f + " -> ";
        report.addLine(file + ": expected no template cycle, found " + chain + file);
        return nullptr;
    }
    if (!prototypes_) prototypes_ = std::make_unique<Scene>("(templates)", -1, true);
    building_.push_back(file);
    LoadReport own;
    GameObject* root = SceneLoader::buildTemplate(file, *prototypes_, own);
    building_.pop_back();
    // Added only after the build, so that a nested request for the same file meets the cycle check
    // above and not a half-made entry.
    auto& entry = entries_[file];
    entry.root = root;
    entry.faults = own.faults;
    report.faults.insert(report.faults.end(), own.faults.begin(), own.faults.end());
    return root;
}

bool TemplateLibrary::building(const std::string& file) const {
    return std::find(building_.begin(), building_.end(), file) != building_.end();
}

void TemplateLibrary::clear() {
    // The entries refer to objects in the prototype scene, so both go together. The next
    // prototype() call starts a new scene and builds again.
    entries_.clear();
    prototypes_.reset();
}

GameObject* Template::prototype() const {
    // A live object reference wins over the path. Faults from the library are dropped here;
    // callers see only null.
    if (GameObject* original = original_.get()) return original;
    if (path_.empty()) return nullptr;
    LoadReport report;
    GameObject* root = TemplateLibrary::instance().prototype(path_, report);
    return root;
}

GameObject* instantiate(GameObject& original, const Vec3& position, const Quat& rotation, GameObject* parent) {
    Scene& scene = activeScene();
    // This outer batch stays open until the pose is set, while the one inside cloneObject ends
    // before that.
    scene.beginBatch();
    GameObject* copy = cloneObject(original, scene, parent);
    copy->setPosition(position);
    copy->setRotation(rotation);
    scene.endBatch();
    return copy;
}

GameObject* instantiate(const Template& original, const Vec3& position, const Quat& rotation, GameObject* parent) {
    GameObject* prototype = original.prototype();
    if (!prototype) {
        log(original.empty() ? std::string("instantiate: the template is empty")
                             : "instantiate: template '" + original.path() + "' cannot be loaded");
        return nullptr;
    }
    return instantiate(*prototype, position, rotation, parent);
}

GameObject* instantiate(const Template& original) {
    GameObject* prototype = original.prototype();
    // Passes the failure on to the overload above, which logs the reason and returns null.
    if (!prototype) return instantiate(original, Vec3(0.0f), Quat(1, 0, 0, 0));
    return instantiate(original, prototype->position(), prototype->rotation());
}

// Returns an empty string on success, otherwise a description of the problem. JSON null is valid
// and gives an empty template.
std::string FieldCodec<Template>::read(const Json& j, Template& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = Template();
        return {};
    }
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        const auto file = j["template"].get<std::string>();
        std::string error;
        if (SceneLoader::resolveContentPath(file, &error).empty()) return error;
        out = Template(file);
        // A template may name itself or one that names it back (an enemy spawning its kind);
        // only placing instances in a cycle is a fault.
        if (TemplateLibrary::instance().building(file)) return {};
        LoadReport report;
        // Parsed now so faults and cycles show at load time; the prototype is kept for spawning.
        if (!TemplateLibrary::instance().prototype(file, report)) {
            return "a loadable template, '" + file + "' is not";
        }
        out = Template(file);
        return {};
    }
    if (j.is_object() && j.contains("ref")) {
        GameObject* object = nullptr;
        auto error = detail::resolveObjectRef(j, ctx, object);
        if (!error.empty()) return error;
        out = Template(object);
        return {};
    }
    return "a template {\"template\": \"templates/x.json\"} or {\"ref\": \"Path\"}, got " + detail::describe(j);
}

Json FieldCodec<Template>::write(const Template& v) {
    // The path is tested first because prototype() would load the file and yield the library's
    // object instead of the name.
    if (!v.path().empty()) return {{"template", v.path()}};
    if (GameObject* p = v.prototype()) return detail::writeObjectRef(p, nullptr);
    return nullptr;
}

void FieldCodec<Template>::copy(Template& dst, const Template& src, LoadContext& ctx) {
    if (!src.path().empty()) {
        dst = src;
    } else {
        // With no path, the template refers to an object. If that object lies inside the cloned
        // tree, the copy refers to its clone; otherwise both share the original.
        GameObject* original = src.prototype();
        dst = original ? Template(ctx.mapClone(original)) : Template();
    }
}

} // namespace rt
