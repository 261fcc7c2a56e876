// Scene and template documents into objects.
//
// Loading runs in two passes. The first creates every object and component of the document
// (template instances are copied from their prototypes); the second reads field values, so a
// reference may point at any object of the document, whatever its place. Faults never stop a
// load: the faulty value is skipped, one line names file, object path and field, and the rest
// loads. Each fault also keeps those parts apart (and the entry's "origin"), so a converter that
// built the document can name its own objects instead of scene paths.
#include "rt/core/SceneLoader.hpp"

#include "rt/core/Cloner.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/core/Template.hpp"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace rt {
namespace {

// The table is built on first use, so a format can be registered from another file's static
// initialiser.
std::map<std::string, SceneLoader::FormatLoader>& formats() {
    static std::map<std::string, SceneLoader::FormatLoader> table;
    return table;
}

// Resolves paths of a document: relative to a template's root first, then within the scene
// being built.
class DocumentContext : public LoadContext {
public:
    DocumentContext(Scene& scene, GameObject* templateRoot) : scene_(scene), root_(templateRoot) {}
    void setRoot(GameObject* root) { root_ = root; }

    // With a root set, the search stays inside the template and does not fall back to the scene.
    // For a root "Door", the path "Door" is the root itself and "Door/Handle" looks for the child
    // "Handle"; if that fails, the full text is tried as a child path, which finds a "Handle"
    // below a child that is also called "Door". Without a root the path starts at the scene's
    // roots.
    GameObject* resolvePath(std::string_view path) override {
        if (root_) {
            if (path == root_->name()) return root_;
            const std::string prefix = root_->name() + "/";
            if (path.substr(0, prefix.size()) == prefix) {
                if (GameObject* o = root_->findChild(path.substr(prefix.size()))) return o;
            }
            if (GameObject* o = root_->findChild(path)) return o;
            return nullptr;
        }
        return scene_.findPath(path);
    }

private:
    Scene& scene_;
    GameObject* root_;
};

// The object's "name" when it is a string, else the fallback (the type fault is reported once,
// where the name is read for the object itself).
std::string nameOr(const Json& j, const std::string& fallback) {
    auto it = j.find("name");
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Values waiting for the second pass. A null fields pointer means that ownedFields holds them.
struct PendingFields {
    Component* component;
    const Json* fields; ///< owned by the document, which outlives the load
    Json ownedFields;   ///< for overrides assembled during the load
    std::string where;  ///< object path for messages
    int origin;         ///< the origin of the entry that made the component
};

LoadFault fileFault(const std::string& file, std::string message) {
    LoadFault fault;
    fault.file = file;
    // Built before message is moved from below.
    fault.line = file + ": " + message;
    fault.message = std::move(message);
    return fault;
}

// The entry's own "origin" when it is a whole number 1..INT_MAX; a bad one is reported with the
// entry's other keys.
std::optional<int> originOf(const Json& j) {
    // Numbers such as 5.0 pass as 5, while 0, negative numbers and strings give nullopt, which
    // leaves the enclosing entry's origin in force.
    if (!j.is_object() || !j.contains("origin")) return std::nullopt;
    const auto value = detail::wholeNumber(j["origin"]);
    if (!value || *value < 1 || *value > INT_MAX) return std::nullopt;
    return int(*value);
}

// Sets the origin for the entry being built and restores the outer one when it is done.
class ScopedOrigin {
public:
    // Lasts for the whole of buildObject(), children included, and the destructor restores the
    // outer origin on its early returns too. With an entry of origin 7 holding a child without
    // one, faults of the child also carry 7, and the next sibling sees the outer value again.
    ScopedOrigin(int& slot, int origin) : slot_(slot), outer_(slot) { slot_ = origin; }
    ~ScopedOrigin() { slot_ = outer_; }
    ScopedOrigin(const ScopedOrigin&) = delete;
    ScopedOrigin& operator=(const ScopedOrigin&) = delete;

private:
    int& slot_;
    int outer_;
};

// Builds the objects of one document. Call buildObject() for the top entries first and
// readFields() once afterwards; a template needs setTemplateRoot() in between, so that its
// references are resolved from its own root. The document has to stay alive and unchanged until
// readFields() is done, as pending_ points into it.
class DocumentBuilder {
public:
    DocumentBuilder(Scene& scene, std::string file, LoadReport& report, GameObject* templateRoot = nullptr)
        : scene_(scene), file_(std::move(file)), report_(report), context_(scene, templateRoot) {}

    void setTemplateRoot(GameObject* root) { context_.setRoot(root); }

    // Returns nullptr when the entry yields no object, after reporting why. The fault stays local:
    // the caller carries on with the next sibling. parentPath is the path shown in messages and is
    // empty for a top entry.
    GameObject* buildObject(const Json& j, GameObject* parent, const std::string& parentPath) {
        // An entry without an origin of its own belongs to the one it sits in.
        const ScopedOrigin scoped(origin_, originOf(j).value_or(origin_));
        if (!j.is_object()) {
            fault(parentPath, "", "an object description, got " + detail::describe(j));
            return nullptr;
        }
        // An instance takes its components and children from the template, so there these two keys
        // are reported as unknown.
        if (j.contains("template")) return buildInstance(j, parent, parentPath);

        const std::string name = nameOr(j, "Object");
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (j.contains("name") && !j["name"].is_string()) fault(path, "name", "a string, got " + detail::describe(j["name"]));
        static const char* const known[] = {"name", "tag", "layer", "active", "position", "rotation",
                                            "scale", "components", "children", "origin"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            // An unknown key is only reported; the object is built from the remaining keys.
            if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known)) {
                fault(path, it.key(), "one of name, tag, layer, active, position, rotation, scale, components, children");
            }
        }
        GameObject* object = scene_.createObject(name, parent);
        // Tag, layer, active state and transform are set before components and children are
        // attached to the object.
        applyIdentity(*object, j, path);
        if (j.contains("components")) {
            const Json& components = j["components"];
            if (!components.is_array()) {
                fault(path, "components", "a list, got " + detail::describe(components));
            } else {
                for (const Json& c : components) buildComponent(*object, c, path);
            }
        }
        if (j.contains("children")) {
            const Json& children = j["children"];
            if (!children.is_array()) {
                fault(path, "children", "a list, got " + detail::describe(children));
            } else {
                // Parents are created before their children, in document order. Scene::wake()
                // walks objects in creation order, so this decides the order of the awake calls.
                for (const Json& child : children) buildObject(child, object, path);
            }
        }
        return object;
    }

    // Second pass: field values, now that every object exists.
    void readFields() {
        for (auto& pending : pending_) {
            // Building has long moved on, so the origin saved with the entry is put back for the
            // faults reported here.
            origin_ = pending.origin;
            const Json& fields = pending.fields ? *pending.fields : pending.ownedFields;
            const TypeInfo* type = pending.component->type();
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                const std::string label = type->shortName + "." + it.key();
                const FieldInfo* field = type->field(it.key());
                // A type that declares its own field called "enabled" takes precedence; only
                // without one does the key switch the component.
                if (!field && it.key() == "enabled") {
                    // Lets a template instance switch a component off: "Canvas.enabled": false.
                    if (it.value().is_boolean()) pending.component->setEnabled(it.value().get<bool>());
                    else fault(pending.where, label, "true or false, got " + detail::describe(it.value()));
                    continue;
                }
                if (!field) {
                    fault(pending.where, label, "a field of " + type->name);
                    continue;
                }
                // read() returns an empty text on success, otherwise the words that fault() puts
                // after "expected".
                auto error = field->read(*pending.component, it.value(), context_);
                if (!error.empty()) fault(pending.where, label, error);
            }
        }
        // Faults reported after this pass must not carry the origin of the last component.
        origin_ = 0;
        pending_.clear();
    }

    // Stores the parts separately and also joins them into one line, for example: scenes/a.json:
    // object 'Door/Handle' field 'tag': expected a string, got 5. An empty objectPath is shown as
    // "(document)", and an empty field is left out.
    void fault(const std::string& objectPath, const std::string& field, const std::string& expected) {
        LoadFault fault;
        fault.file = file_;
        fault.objectPath = objectPath;
        fault.field = field;
        fault.originId = origin_;
        fault.message = "expected " + expected;
        fault.line = file_ + ": ";
        fault.line += objectPath.empty() ? "(document)" : "object '" + objectPath + "'";
        if (!field.empty()) fault.line += " field '" + field + "'";
        fault.line += ": " + fault.message;
        report_.faults.push_back(std::move(fault));
    }

private:
    // Shared by plain objects and template instances. Each key is handled on its own, and a
    // missing or faulty one leaves the object's present value, so an instance keeps what its
    // template set.
    void applyIdentity(GameObject& object, const Json& j, const std::string& path) {
        if (j.contains("origin") && !originOf(j)) {
            fault(path, "origin", "the id (1 or more) of the object this entry was converted from, got " + detail::describe(j["origin"]));
        }
        if (j.contains("tag")) {
            if (j["tag"].is_string()) object.setTag(j["tag"].get<std::string>());
            else fault(path, "tag", "a string, got " + detail::describe(j["tag"]));
        }
        if (j.contains("layer")) {
            const Json& layer = j["layer"];
            // Only integers count as numbers here, so 3 is accepted but 3.0 is a fault, as are -1
            // and 32. A string is looked up as a layer name, and a negative result from byName()
            // is taken as unknown.
            const auto index = layer.is_number_integer() ? detail::wholeNumber(layer) : std::nullopt;
            if (index && *index >= 0 && *index < 32) {
                object.setLayer(int(*index));
            } else if (layer.is_string() && Layers::byName(layer.get<std::string>()) >= 0) {
                object.setLayer(Layers::byName(layer.get<std::string>()));
            } else {
                fault(path, "layer", "a layer number 0..31 or a layer name from project.json, got " + detail::describe(layer));
            }
        }
        if (j.contains("active")) {
            if (j["active"].is_boolean()) object.setActive(j["active"].get<bool>());
            else fault(path, "active", "true or false, got " + detail::describe(j["active"]));
        }
        if (j.contains("position")) {
            Vec3 p = object.localPosition();
            // Starts from the current position, so a list of two numbers keeps z: [4, 5] on an
            // object at z 2 gives (4, 5, 2).
            float v[3] = {p.x, p.y, p.z};
            auto error = detail::readFloats(j["position"], v, 2, 3);
            if (error.empty()) object.setLocalPosition(Vec3(v[0], v[1], v[2]));
            else fault(path, "position", error);
        }
        if (j.contains("rotation")) {
            const Json& r = j["rotation"];
            // A single number is a turn about z, with x and y set to 0; a list must hold three
            // angles, as two would be ambiguous.
            if (r.is_number()) {
                if (const auto degrees = detail::finiteFloat(r)) object.setLocalEulerAngles(Vec3(0, 0, *degrees));
                else fault(path, "rotation", "degrees about z from -3.4e38 to 3.4e38, got " + detail::describe(r));
            } else {
                float v[3] = {0, 0, 0};
                auto error = detail::readFloats(r, v, 3, 3);
                if (error.empty()) object.setLocalEulerAngles(Vec3(v[0], v[1], v[2]));
                else fault(path, "rotation", "degrees about z, or " + error);
            }
        }
        if (j.contains("scale")) {
            Vec3 s = object.localScale();
            // As with the position, two numbers leave the z scale as it is.
            float v[3] = {s.x, s.y, s.z};
            auto error = detail::readFloats(j["scale"], v, 2, 3);
            if (error.empty()) object.setLocalScale(Vec3(v[0], v[1], v[2]));
            else fault(path, "scale", error);
        }
    }

    // Creates the component in the first pass and only queues its fields. An entry without a
    // usable type is dropped, while the object and its other components stay.
    void buildComponent(GameObject& object, const Json& c, const std::string& path) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            fault(path, "components", "{\"type\": name, \"fields\": {...}}, got " + detail::describe(c));
            return;
        }
        const auto typeName = c["type"].get<std::string>();
        const TypeInfo* type = Registry::global().find(typeName);
        if (!type) {
            fault(path, typeName, "a registered component type");
            return;
        }
        for (auto it = c.begin(); it != c.end(); ++it) {
            // Field values placed beside "type" instead of inside "fields" end up here: they are
            // reported and not applied.
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields") {
                fault(path, typeName, "only type, enabled and fields, found '" + it.key() + "'");
            }
        }
        Component* component = object.addComponent(type->create(), type, type->callPointMask);
        if (c.contains("enabled")) {
            // Applied at once, so an "enabled" override read in the second pass has the last word.
            if (c["enabled"].is_boolean()) component->setEnabled(c["enabled"].get<bool>());
            else fault(path, typeName + ".enabled", "true or false");
        }
        if (c.contains("fields")) {
            if (!c["fields"].is_object()) {
                fault(path, typeName, "\"fields\" to be an object, got " + detail::describe(c["fields"]));
            } else {
                // Keeps a pointer into the document, not a copy. The path and origin are saved
                // with it because both belong to the entry being built now.
                pending_.push_back({component, &c["fields"], Json(), path, origin_});
            }
        }
    }

    // Copies the template's prototype into the scene and then applies the entry's own keys on top:
    // name first, then identity, then overrides.
    GameObject* buildInstance(const Json& j, GameObject* parent, const std::string& parentPath) {
        const std::string shownParent = parentPath.empty() ? "" : parentPath + "/";
        if (!j["template"].is_string()) {
            fault(shownParent + nameOr(j, "?"), "template", "a template file name");
            return nullptr;
        }
        const auto templateFile = j["template"].get<std::string>();
        std::string pathError;
        const std::string templatePath = SceneLoader::resolveContentPath(templateFile, &pathError);
        std::error_code ec;
        // Tested before asking the library, so a missing file is reported at the object that names
        // it and not merely as a file fault.
        if (templatePath.empty() || !fs::is_regular_file(templatePath, ec)) {
            // No object exists yet to take a name from. Without a "name" the file's stem stands
            // in, so "templates/door.json" is shown as "door".
            const std::string where = shownParent + nameOr(j, fs::path(templateFile).stem().string());
            fault(where, "template", templatePath.empty() ? pathError : "an existing template file, '" + templateFile + "' is missing");
            return nullptr;
        }
        // A report of its own shows whether the template itself had faults; they are then passed
        // on to the caller's report.
        LoadReport templateReport;
        GameObject* prototype = TemplateLibrary::instance().prototype(templateFile, templateReport);
        const bool templateFaulty = !templateReport.faults.empty();
        for (auto& line : templateReport.faults) report_.faults.push_back(std::move(line));
        if (!prototype) {
            // The template's own lines say why; only a silent failure needs one here.
            if (!templateFaulty) fault(parentPath, "template", "a loadable template, '" + templateFile + "' is not");
            return nullptr;
        }
        // A prototype with faults is still used, so whatever part of it did load appears in the
        // scene.
        GameObject* object = cloneObject(*prototype, scene_, parent);
        if (j.contains("name") && j["name"].is_string()) object->setName(j["name"].get<std::string>());
        // Uses the final name, so messages show the path that the object has after a rename.
        const std::string path = shownParent + object->name();
        if (j.contains("name") && !j["name"].is_string()) fault(path, "name", "a string, got " + detail::describe(j["name"]));
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const char* const known[] = {"template", "name", "tag", "layer", "active", "position",
                                                "rotation", "scale", "overrides", "origin"};
            if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known)) {
                fault(path, it.key(), "one of template, name, tag, layer, active, position, rotation, scale, overrides");
            }
        }
        Json identity = j;
        identity.erase("name");
        applyIdentity(*object, identity, path);
        // The clone already carries the template's values, and the overrides are queued for the
        // second pass, so they replace them and may refer to objects built later in the document.
        if (j.contains("overrides")) addOverrides(*object, j["overrides"], path);
        return object;
    }

    // Turns keys into queued field values. "Arm/Hand/Light.color" splits at the last slash into
    // the child path "Arm/Hand" and the member "Light.color", and that at its first dot into type
    // and field. The type therefore has to be written without dots, as a short name or with "::".
    // A key without a slash addresses the root of the instance.
    void addOverrides(GameObject& root, const Json& overrides, const std::string& path) {
        if (!overrides.is_object()) {
            fault(path, "overrides", "an object of \"Component.field\": value, got " + detail::describe(overrides));
            return;
        }
        std::map<Component*, size_t> slot;
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string& key = it.key();
            const auto slash = key.rfind('/');
            const std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
            const std::string member = slash == std::string::npos ? key : key.substr(slash + 1);
            const auto dot = member.find('.');
            if (dot == std::string::npos) {
                fault(path, key, "an override key \"[Child/Path/]Component.field\"");
                continue;
            }
            GameObject* target = childPath.empty() ? &root : root.findChild(childPath);
            if (!target) {
                fault(path, key, "a child '" + childPath + "' in the template");
                continue;
            }
            const TypeInfo* type = Registry::global().find(member.substr(0, dot));
            Component* component = nullptr;
            // The first component of exactly this type takes the value. An unknown type matches
            // nothing and ends in the fault below.
            for (const auto& c : target->components()) {
                if (type && c->type() == type) {
                    component = c.get();
                    break;
                }
            }
            if (!component) {
                fault(path, key, "a " + member.substr(0, dot) + " on '" + target->path() + "'");
                continue;
            }
            // Several keys for one component share one queue entry. The map stores an index and
            // not a pointer, because pending_ may reallocate as it grows. pending_.size() is the
            // index that the new entry gets from the push_back below; for a known component
            // emplace changes nothing and returns the earlier index.
            auto [at, added] = slot.emplace(component, pending_.size());
            if (added) pending_.push_back({component, nullptr, Json::object(), target->path(), origin_});
            pending_[at->second].ownedFields[member.substr(dot + 1)] = it.value();
        }
    }

    Scene& scene_;
    std::string file_;
    LoadReport& report_;
    DocumentContext context_;
    std::vector<PendingFields> pending_;
    int origin_ = 0; ///< origin of the entry being built or read
};

fs::path contentRoot() {
    const auto& dir = Engine::instance().contentDir();
    std::error_code ec;
    // Worked out anew on each call, so a change of the content folder takes effect at once. A
    // relative folder is taken from the current directory.
    fs::path root = fs::absolute(dir.empty() ? Engine::defaultContentDir() : dir, ec).lexically_normal();
    // "content/" normalises with an empty last element, which no file below it shares.
    if (!root.has_filename()) root = root.parent_path();
    return root;
}

// The part of full below root (both absolute and normal), or nullopt when full is not below it.
std::optional<fs::path> below(const fs::path& full, const fs::path& root) {
    // For the root /g/content, /g/content/scenes/a.json gives "scenes/a.json", while /g/other
    // gives "../other" and so nullopt. Comparing the whole first element keeps a file whose name
    // merely begins with two dots. The root itself counts as inside.
    fs::path inside = full.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") return std::nullopt;
    return inside;
}

// Name for messages: relative to the content folder when the file lies in it, otherwise the path
// as given.
std::string shownName(const std::string& path) {
    const std::string inside = SceneLoader::contentRelative(path);
    return inside.empty() ? path : inside;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const LoadFault& fault) { return out << fault.line; }

// For a message that comes as finished text: only the line is filled in, so the separate parts
// stay at their defaults.
void LoadReport::addLine(std::string line) {
    LoadFault fault;
    fault.line = std::move(line);
    faults.push_back(std::move(fault));
}

std::vector<std::string> LoadReport::lines() const {
    std::vector<std::string> out;
    out.reserve(faults.size());
    for (const auto& fault : faults) out.push_back(fault.line);
    return out;
}

namespace SceneLoader {

std::string contentFolder() { return contentRoot().string(); }

// Gives the path below the content folder with forward slashes, or an empty string when it lies
// outside or cannot be resolved. The plain text comparison comes first and settles the usual case
// without resolving links.
std::string contentRelative(std::string_view path) {
    std::error_code ec;
    const fs::path full = fs::absolute(fs::path(path), ec).lexically_normal();
    const fs::path root = contentRoot();
    if (auto inside = below(full, root)) return inside->generic_string();
    // Another spelling of the folder: a symbolic link on either side.
    const fs::path realFull = fs::weakly_canonical(full, ec);
    if (ec) return {};
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return {};
    if (auto inside = below(realFull, realRoot)) return inside->generic_string();
    return {};
}

std::string resolveContentPath(std::string_view relative, std::string* error) {
    const fs::path rel(relative);
    const fs::path root = contentRoot();
    const fs::path full = (root / rel).lexically_normal();
    if (relative.empty() || rel.is_absolute() || !below(full, root)) {
        if (error) *error = "a file inside the content folder, got '" + std::string(relative) + "'";
        return {};
    }
    // The text stays inside; a symbolic link on the way may still lead out.
    std::error_code ec;
    const fs::path realFull = fs::weakly_canonical(full, ec);
    const fs::path realRoot = ec ? fs::path() : fs::weakly_canonical(root, ec);
    if (ec || !below(realFull, realRoot)) {
        if (error) *error = "a file inside the content folder, got '" + std::string(relative) + "', which a link leads out of it";
        return {};
    }
    return full.string();
}

namespace {
// Walks a text without building it, noting the first fault and its byte; stops when nesting
// goes past the bound. The library's parser is iterative, so this never recurses.
class TextCheck : public nlohmann::json_sax<Json> {
public:
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        // The library's text is "[json.exception.kind.id] what", and a parse error's what starts
        // with its line and column; only the rest is news beside the byte.
        std::string what = e.what();
        if (const auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        if (what.rfind("parse error", 0) == 0) {
            if (const auto cut = what.find(": "); cut != std::string::npos) what = what.substr(cut + 2);
        }
        error = "not valid JSON at byte " + std::to_string(position) + ": " + what;
        return false;
    }

private:
    bool open() {
        if (++depth_ <= kMaxJsonDepth) return true;
        error = "not valid JSON: lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    bool close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};
} // namespace

Json parseJson(std::string_view text, std::string& error) {
    TextCheck check;
    if (!Json::sax_parse(text.begin(), text.end(), &check, nlohmann::json::input_format_t::json, false)) {
        error = check.error.empty() ? "not valid JSON" : check.error;
        return Json(Json::value_t::discarded);
    }
    Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) error = "not valid JSON";
    return document;
}

Json readJson(const std::string& path, const std::string& shown, LoadReport& report) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        report.faults.push_back(fileFault(shown, "is a folder, not a file"));
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.faults.push_back(fileFault(shown, "cannot be read (missing file?)"));
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    Json document = parseJson(buffer.str(), error);
    if (document.is_discarded()) {
        report.faults.push_back(fileFault(shown, error));
        return nullptr;
    }
    return document;
}

// Returns nullptr only when the document is not an object; other faults go to the report and the
// scene is still returned. wake() is not called here, so the caller decides when the callbacks
// begin.
std::unique_ptr<Scene> loadDocument(const Json& document, const std::string& file, int buildIndex,
                                    LoadReport& report) {
    if (!document.is_object()) {
        report.faults.push_back(fileFault(file, "expected a scene document {\"name\", \"settings\", \"objects\"}"));
        return nullptr;
    }
    // Without a usable "name" the scene is called after its file: "scenes/intro.json" gives
    // "intro".
    std::string name = fs::path(file).stem().string();
    if (document.contains("name")) {
        if (document["name"].is_string()) name = document["name"].get<std::string>();
        else {
            LoadFault fault = fileFault(file, "field 'name': expected a string");
            fault.field = "name";
            // Replaces the text set by fileFault(), which repeats the field name that is now kept
            // in field.
            fault.message = "expected a string";
            report.faults.push_back(std::move(fault));
        }
    }
    auto scene = std::make_unique<Scene>(name, buildIndex);
    scene->setFile(file);
    DocumentBuilder sceneBuilder(*scene, file, report);
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "name" && it.key() != "settings" && it.key() != "objects") {
            sceneBuilder.fault("", it.key(), "only name, settings and objects at the top of a scene");
        }
    }
    if (document.contains("settings")) {
        if (document["settings"].is_object()) scene->setSettings(document["settings"]);
        else sceneBuilder.fault("", "settings", "an object");
    }
    if (document.contains("objects")) {
        const Json& objects = document["objects"];
        if (!objects.is_array()) {
            sceneBuilder.fault("", "objects", "a list of objects");
        } else {
            for (const Json& o : objects) sceneBuilder.buildObject(o, nullptr, "");
        }
    }
    // Runs after the last top-level entry, so a reference in the first object can point into the
    // last.
    sceneBuilder.readFields();
    return scene;
}

// An absolute path is used as it stands, even outside the content folder; a relative one must stay
// inside it.
std::unique_ptr<Scene> loadFile(const std::string& file, int buildIndex, LoadReport& report) {
    const std::string path = fs::path(file).is_absolute() ? file : resolveContentPath(file);
    if (path.empty()) {
        report.faults.push_back(fileFault(file, "not a file inside the content folder"));
        return nullptr;
    }
    const std::string extension = fs::path(path).extension().string();
    // A registered format takes the file over entirely and receives the full path. The extension
    // includes its dot and is compared exactly, so a loader for ".tmj" does not see ".TMJ". An
    // entry for ".json" would replace the built-in reader below.
    if (auto it = formats().find(extension); it != formats().end()) return it->second(path, buildIndex, report);
    const std::string shown = shownName(path);
    Json document = readJson(path, shown, report);
    if (document.is_null()) return nullptr;
    return loadDocument(document, shown, buildIndex, report);
}

// Builds one object tree from a template file into the given scene and returns its root, or
// nullptr after reporting why. Faults inside the tree do not prevent the root from being returned.
GameObject* buildTemplate(const std::string& file, Scene& scene, LoadReport& report) {
    std::string error;
    const std::string path = resolveContentPath(file, &error);
    if (path.empty()) {
        report.faults.push_back(fileFault(file, "expected " + error));
        return nullptr;
    }
    const Json document = readJson(path, file, report);
    if (document.is_null()) return nullptr;
    DocumentBuilder builder(scene, file, report);
    // An "objects" key marks a scene document, which has no single root to copy.
    if (!document.is_object() || document.contains("objects")) {
        builder.fault("", "", "a template document holding one object {\"name\", \"components\", ...}");
        return nullptr;
    }
    // In a scene that is already awake, each object would otherwise wake on creation, before its
    // fields are read. The batch puts that off until endBatch(), which has to be reached on each
    // path from here.
    scene.beginBatch();
    GameObject* root = builder.buildObject(document, nullptr, "");
    if (root) {
        // The root is known only once it is built, and has to be set before the fields are read,
        // or their paths would be searched from the scene's roots.
        builder.setTemplateRoot(root);
        builder.readFields();
    }
    scene.endBatch();
    return root;
}

// The extension has to include its dot, as in ".tmj", to match the lookup in loadFile().
// Registering it again replaces the earlier loader.
void registerFormat(std::string extension, FormatLoader loader) {
    formats()[std::move(extension)] = std::move(loader);
}

// Loads files only for their faults and returns the lines, empty when there are none. Without
// paths it covers the build list and then the content folders; otherwise just the files given.
std::vector<std::string> checkContent(const std::vector<std::string>& paths) {
    std::vector<std::string> faults;
    std::vector<std::string> files;
    const std::string root = contentFolder();
    if (paths.empty()) {
        for (const auto& line : SceneManager::loadBuildList(root)) faults.push_back(line);
        // Normalised, so a level the build list names is still checked only once.
        for (const auto& entry : SceneManager::buildList()) {
            files.push_back(fs::path(entry.file).lexically_normal().generic_string());
        }
        const std::pair<const char*, const char*> folders[] = {{"scenes", ".json"}, {"templates", ".json"}, {"levels", ".tmj"}};
        for (const auto& [folder, extension] : folders) {
            std::error_code ec;
            const fs::path dir = fs::path(root) / folder;
            // A content folder may lack any of these directories; that is not reported.
            if (!fs::is_directory(dir, ec)) continue;
            std::vector<std::string> found;
            for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
                if (e.is_regular_file() && e.path().extension() == extension) {
                    found.push_back(fs::relative(e.path(), root).generic_string());
                }
            }
            // Directory iteration has no fixed order, so sorting keeps the report the same from
            // run to run.
            std::sort(found.begin(), found.end());
            for (auto& f : found) {
                if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
            }
        }
    } else {
        for (const auto& p : paths) {
            std::error_code ec;
            const fs::path full = fs::path(p).is_absolute() ? fs::path(p) : fs::path(root) / p;
            // An existing file is made relative to the content folder, so the "templates/" test
            // below works for absolute paths too. A missing one is passed on as written, and
            // loading it produces the fault.
            files.push_back(fs::exists(full, ec) ? fs::relative(full, root, ec).string() : p);
        }
    }
    for (const auto& file : files) {
        LoadReport report;
        const bool isTemplate = file.rfind("templates/", 0) == 0;
        if (isTemplate) {
            // Goes through the library just as instances in a scene do, since loadFile() would
            // read the template as a scene document.
            TemplateLibrary::instance().prototype(file, report);
        } else {
            // The returned scene is discarded immediately; only the report is of interest.
            loadFile(file, -1, report);
        }
        for (auto& line : report.lines()) faults.push_back(std::move(line));
    }
    // A template may be reported by every scene that places it; keep each line once.
    std::vector<std::string> unique;
    // A linear search instead of a set, so the lines keep the order in which they first appeared.
    for (auto& line : faults) {
        if (std::find(unique.begin(), unique.end(), line) == unique.end()) unique.push_back(std::move(line));
    }
    return unique;
}

// Sums up the gaps in the build list from 1 to kLastLevel as ranges. With entries 3, 5, 6 and 7
// missing the text is "build list: levels 3, 5-7 not made yet"; with none missing it is empty.
std::string missingLevelsLine() {
    constexpr int kLastLevel = 60;
    std::string ranges;
    int count = 0;
    for (int first = 1; first <= kLastLevel; ++first) {
        if (SceneManager::entry(first)) continue;
        // Extends the gap to its last missing number. For 5 to 7, last ends at 7 and count grows
        // by 3.
        int last = first;
        while (last < kLastLevel && !SceneManager::entry(last + 1)) ++last;
        if (!ranges.empty()) ranges += ", ";
        ranges += std::to_string(first) + (last > first ? "-" + std::to_string(last) : "");
        count += last - first + 1;
        // The loop's own increment then moves on to the number after the gap.
        first = last;
    }
    if (count == 0) return {};
    return std::string("build list: level") + (count > 1 ? "s " : " ") + ranges + " not made yet";
}

} // namespace SceneLoader
} // namespace rt
