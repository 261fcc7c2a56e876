/*
 * Looks up reflected component types and converts between JSON values and the numbers and
 * references that fields hold. Registry owns the TypeInfo records and indexes them by full name,
 * dotted name, short name and C++ type. The readers in detail report failure through an empty
 * optional or through a text that says what was expected, which the caller puts after "expected";
 * an empty text means success. Object references are written as paths and turned back into
 * pointers through a LoadContext.
 */
#include "rt/core/Reflect.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/SceneLoader.hpp"

#include <cmath>
#include <limits>

namespace rt {

const char* argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "a whole number";
    case ArgKind::Float: return "a number";
    case ArgKind::Bool: return "true or false";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object reference";
    }
    return "?";
}

Value Value::ofObject(GameObject* v) {
    Value x;
    x.kind = ArgKind::Object;
    x.objectValue = v;
    return x;
}

std::string LoadContext::contentPath(std::string_view relative) const {
    return SceneLoader::resolveContentPath(relative);
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view opName) const {
    for (const auto& o : ops) {
        if (o.name == opName) return &o;
    }
    return nullptr;
}

Registry& Registry::global() {
    static Registry registry;
    return registry;
}

// On a duplicate name the passed record is discarded and the reference is to the earlier one, so
// callers must go on with the result and not with their own pointer. The maps hold raw pointers,
// which stay valid while types_ grows because each record sits behind its own unique_ptr.
TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info) {
    if (auto it = byName_.find(info->name); it != byName_.end()) {
        // Registering twice (tests set up more than once) keeps the first entry.
        return *it->second;
    }
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[raw->name] = raw;
    std::string dotted = raw->name;
    // Makes a second key for the same record: "game::ui::Panel" can also be found as
    // "game.ui.Panel".
    for (size_t at = dotted.find("::"); at != std::string::npos; at = dotted.find("::", at)) {
        dotted.replace(at, 2, ".");
    }
    byName_[dotted] = raw;
    byShortName_[raw->shortName].push_back(raw);
    byType_[raw->cppType] = raw;
    return *raw;
}

const TypeInfo* Registry::find(std::string_view name) const {
    if (auto it = byName_.find(std::string(name)); it != byName_.end()) return it->second;
    // A short name counts only while a single type carries it. With two, the lookup gives nullptr
    // rather than picking one, and the full name is needed.
    if (auto it = byShortName_.find(std::string(name)); it != byShortName_.end() && it->second.size() == 1) {
        return it->second.front();
    }
    return nullptr;
}

const TypeInfo* Registry::find(const std::type_info& type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::create(const TypeInfo& type) const { return type.create(); }

const TypeInfo* findTypeInfo(const std::type_info& type) { return Registry::global().find(type); }

namespace detail {

std::string describe(const Json& j) {
    std::string text = j.dump();
    // Long values are cut to 37 characters plus three dots, so 40 is the most a message receives.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

bool isWholeNumber(const Json& j) {
    if (j.is_number_integer()) return true;
    return j.is_number_float() && j.get<double>() == std::trunc(j.get<double>());
}

// Accepts floats without a fraction, so 3.0 gives 3 while 3.5 gives nullopt. Unsigned values are
// tested first, because one above INT64_MAX would not survive the conversion to a signed type.
std::optional<int64_t> wholeNumber(const Json& j) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > uint64_t(INT64_MAX)) return std::nullopt;
        return int64_t(v);
    }
    if (j.is_number_integer()) return j.get<int64_t>();
    if (!j.is_number_float()) return std::nullopt;
    // 2^63 is exactly a double, and the first one past int64's range; checking before the cast
    // keeps it defined.
    const double d = j.get<double>();
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d)) return std::nullopt;
    return int64_t(d);
}

std::optional<float> finiteFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Written as a negated <= so that NaN, for which the comparison is false, is rejected along
    // with infinities and values too large for a float.
    if (!(std::abs(d) <= double(std::numeric_limits<float>::max()))) return std::nullopt;
    return float(d);
}

// Checks shape, element types and range before the first write, so out is untouched on an error. A
// list shorter than maxCount leaves the remaining elements as the caller set them, which is how a
// two-number position keeps its z.
std::string readFloats(const Json& j, float* out, int minCount, int maxCount) {
    const std::string expected = minCount == maxCount
        ? "a list of " + std::to_string(minCount) + " numbers"
        : "a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers";
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
        return expected + ", got " + describe(j);
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return expected + ", got " + describe(j);
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!finiteFloat(j[i])) return "numbers from -3.4e38 to 3.4e38, got " + describe(j);
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = *finiteFloat(j[i]);
    return {};
}

Json writeObjectRef(const GameObject* object, const Component* component) {
    if (!object) return nullptr;
    Json j = {{"ref", object->path()}};
    if (component) j["component"] = std::string(component->typeName());
    return j;
}

// A JSON null is a valid reference to nothing. When the component check fails, out already points
// at the object, so success has to be judged by the returned text.
std::string resolveObjectRef(const Json& j, LoadContext& ctx, GameObject*& out) {
    out = nullptr;
    if (j.is_null()) return {};
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
        return "an object reference {\"ref\": \"Path/To/Object\"}, got " + describe(j);
    }
    const auto path = j["ref"].get<std::string>();
    out = ctx.resolvePath(path);
    if (!out) return "an object at path '" + path + "', found none";
    if (j.contains("component")) {
        if (!j["component"].is_string()) return "a component type name, got " + describe(j["component"]);
        const auto typeName = j["component"].get<std::string>();
        const TypeInfo* type = Registry::global().find(typeName);
        if (!type) return "a known component type, got '" + typeName + "'";
        bool found = false;
        for (const auto& c : out->components()) found = found || c->type() == type;
        if (!found) return "object '" + path + "' to carry a " + typeName;
    }
    return {};
}

// Finds the counterpart of a component in a cloned object by its position in the component list,
// so clones must keep the order of the original. Without a counterpart at that index the result is
// nullptr.
Component* mapComponent(const Component* original, LoadContext& ctx) {
    if (!original) return nullptr;
    GameObject& owner = original->gameObject();
    GameObject* mapped = ctx.mapClone(&owner);
    // An owner that maps to itself or to nothing has no separate copy, so the reference keeps
    // pointing at the original component.
    if (mapped == &owner || !mapped) return const_cast<Component*>(original);
    const auto& from = owner.components();
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == original && i < mapped->components().size()) return mapped->components()[i].get();
    }
    return nullptr;
}

} // namespace detail
} // namespace rt
