#pragma once
/// Reflection: every component class registers its type name, its fields and its operations once,
/// and scene loading, templates, designer events, delayed calls, routines by name, UI buttons,
/// animation events, content checks and state dumps all go through it.
///
/// One block per class, as a static member so it can reach private state:
///
///     void Door_Mobile::reflect(rt::Reflect<Door_Mobile>& r) {
///         r.field("isInGame", &Door_Mobile::isInGame)
///          .field("spawnTraveller", &Door_Mobile::spawnTraveller)
///          .op("CloseDoor", &Door_Mobile::CloseDoor);
///     }
///     registry.add<Door_Mobile>("Quillmoor::Door_Mobile");
///
/// Field values travel as JSON through FieldCodec<T>, which other runtime headers specialise for
/// their own value types (assets, materials, enums).
#include "rt/core/Component.hpp"
#include "rt/core/Value.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rt {

using Json = nlohmann::json;
class GameObject;

/// Where field values are read: resolves object paths and templates, maps clones, gathers faults.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Object at a path: relative to the document being loaded first, then the active scene.
    virtual GameObject* resolvePath(std::string_view path) = 0;
    /// In a copy, the copy of an original object (or the original when it lies outside the copy).
    virtual GameObject* mapClone(GameObject* original) { return original; }
    /// Content root relative file names resolve against.
    virtual std::string contentPath(std::string_view relative) const;
};

/// How values of a field type are read from JSON, written to JSON and copied into a clone.
/// read returns an empty string on success, else what was expected.
template <class T, class Enable = void>
struct FieldCodec;

struct FieldInfo {
    std::string name;
    std::function<std::string(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(Component& copy, const Component& original, LoadContext&)> copy;
    /// Tells a Ref field its name, for the missing-reference message (null when not a Ref).
    std::function<void(Component&)> nameRef;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool routine = false;
    /// Runs a plain operation, or creates a routine operation's Routine.
    std::function<void(Component&, const Value&)> call;
    std::function<Routine(Component&, const Value&)> makeRoutine;
};

struct TypeInfo {
    std::string name;      ///< with namespace, "Quillmoor::Door_Mobile"
    std::string shortName; ///< without, "Door_Mobile"
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    uint32_t callPointMask = 0;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(std::string_view fieldName) const;
    const OpInfo* op(std::string_view opName) const;
};

/// Converts an operation argument between Value and C++.
template <class A> struct ArgTraits;
template <> struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const Value& v) { return v.intValue; }
};
template <> struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Value& v) { return v.floatValue; }
};
template <> struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Value& v) { return v.boolValue; }
};
template <> struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string get(const Value& v) { return v.stringValue; }
};
template <> struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* get(const Value& v) { return v.objectValue.get(); }
};

/// Builder handed to a class's reflect block.
template <class T>
class Reflect {
public:
    explicit Reflect(TypeInfo& info) : info_(info) {}

    template <class F, class C>
    Reflect& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field must belong to the class or its base");
        return addField<F>(name, [member](auto& c) -> decltype(auto) { return (c.*member); }, name);
    }

    /// One element of an array member under a name of its own: designer fields that come in
    /// long numbered runs ("Star1".."Star45") are kept in an array and reflected one by one.
    template <class F, std::size_t N, class C>
    Reflect& element(std::string name, std::array<F, N> C::*member, std::size_t index) {
        static_assert(std::is_base_of_v<C, T>, "field must belong to the class or its base");
        if (index >= N) throw std::out_of_range("reflected element " + name + " lies past its array");
        return addField<F>(std::move(name),
                           [member, index](auto& c) -> decltype(auto) { return ((c.*member)[index]); });
    }

    template <class R, class C>
    Reflect& op(const char* name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        OpInfo o;
        o.name = name;
        bind(o, [fn](Component& c, const Value&) { return (static_cast<T&>(c).*fn)(); });
        info_.ops.push_back(std::move(o));
        return *this;
    }

    template <class R, class C, class A>
    Reflect& op(const char* name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::remove_cvref_t<A>;
        OpInfo o;
        o.name = name;
        o.arg = ArgTraits<Arg>::kind;
        bind(o, [fn](Component& c, const Value& v) {
            return (static_cast<T&>(c).*fn)(ArgTraits<Arg>::get(v));
        });
        info_.ops.push_back(std::move(o));
        return *this;
    }

    /// A class-wide operation: level data calls it on any component of the class.
    template <class R>
    Reflect& op(const char* name, R (*fn)()) {
        OpInfo o;
        o.name = name;
        bind(o, [fn](Component&, const Value&) { return fn(); });
        info_.ops.push_back(std::move(o));
        return *this;
    }

    template <class R, class A>
    Reflect& op(const char* name, R (*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        OpInfo o;
        o.name = name;
        o.arg = ArgTraits<Arg>::kind;
        bind(o, [fn](Component&, const Value& v) { return fn(ArgTraits<Arg>::get(v)); });
        info_.ops.push_back(std::move(o));
        return *this;
    }

private:
    /// access(component) gives the field's storage, const or not as the component is. A Ref
    /// keeps its field's name as a pointer: literal names are handed on as they are.
    template <class F, class Access>
    Reflect& addField(std::string name, Access access, const char* literalName = nullptr) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [access](Component& c, const Json& j, LoadContext& ctx) {
            return FieldCodec<F>::read(j, access(static_cast<T&>(c)), ctx);
        };
        f.write = [access](const Component& c) { return FieldCodec<F>::write(access(static_cast<const T&>(c))); };
        f.copy = [access](Component& dst, const Component& src, LoadContext& ctx) {
            FieldCodec<F>::copy(access(static_cast<T&>(dst)), access(static_cast<const T&>(src)), ctx);
        };
        if constexpr (requires(F& value) { value.setFieldName(""); }) {
            // A built name is read from the type's own list when the Ref is named: the list is
            // complete and stays put by then, as long as the registry does.
            f.nameRef = [access, literalName, info = &info_, slot = info_.fields.size()](Component& c) {
                access(static_cast<T&>(c)).setFieldName(literalName ? literalName : info->fields[slot].name.c_str());
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class Fn>
    void bind(OpInfo& o, Fn fn) {
        using R = std::invoke_result_t<Fn, Component&, const Value&>;
        if constexpr (std::is_same_v<R, Routine>) {
            o.routine = true;
            o.makeRoutine = fn;
            o.call = [fn](Component& c, const Value& v) { c.startRoutine(fn(c, v)); };
        } else {
            o.call = [fn](Component& c, const Value& v) { fn(c, v); };
        }
    }

    TypeInfo& info_;
};

/// A class-wide value shown in dumps as "Class.field".
struct StaticInfo {
    std::string name;
    std::function<Json()> write;
};

/// Every registered type, by name and by C++ type.
class Registry {
public:
    template <class T>
    TypeInfo& add(std::string fullName) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(fullName);
        const auto colon = info->name.rfind("::");
        info->shortName = colon == std::string::npos ? info->name : info->name.substr(colon + 2);
        info->cppType = typeid(T);
        info->callPointMask = callPointMask<T>();
        info->create = [] { return std::make_unique<T>(); };
        Reflect<T> builder(*info);
        if constexpr (requires { T::reflect(builder); }) T::reflect(builder);
        return insert(std::move(info));
    }

    /// Registers a class-wide value for dumps.
    template <class V>
    void addStatic(std::string name, V* value) {
        statics_.push_back({std::move(name), [value] { return FieldCodec<V>::write(*value); }});
    }

    /// By full name ("Quillmoor::Door_Mobile", also "Quillmoor.Door_Mobile") or by short name
    /// when that is unambiguous.
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_info& type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }
    const std::vector<StaticInfo>& statics() const { return statics_; }

    /// Creates a component of a registered type (GameObject::addComponent names its Ref fields).
    std::unique_ptr<Component> create(const TypeInfo& type) const;

    /// The program's registry.
    static Registry& global();

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::string, std::vector<TypeInfo*>> byShortName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<StaticInfo> statics_;
};

} // namespace rt

#include "rt/core/FieldCodecs.hpp"
