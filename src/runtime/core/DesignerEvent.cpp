/*
 * Calls component operations that are bound in data rather than in code. Reading resolves each
 * binding's path, type and operation name once and checks its argument, so raise() has only to
 * find the component on the target and call it through callOperation(). Writing turns the bindings
 * back into names and paths, and copying points them at cloned objects.
 */
#include "rt/core/DesignerEvent.hpp"

#include "rt/core/CallGuard.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Log.hpp"

#include <climits>

namespace rt {

// The kinds must match exactly: an Int given to a Float operation is refused, not converted. True
// means that the call was handed to guarded(), not that the operation achieved anything.
bool callOperation(Component& component, const OpInfo& op, const Value& arg) {
    if (op.arg != arg.kind) {
        log(std::string(component.typeName()) + " on '" + component.gameObject().path() + "': operation '" +
            op.name + "' needs " + argKindName(op.arg) + ", was given " + argKindName(arg.kind));
        return false;
    }
    detail::guarded(&component, op.name, [&] { op.call(component, arg); });
    return true;
}

void DesignerEvent::raise() const {
    // Copy: a bound operation may change the event it was raised from.
    const auto bindings = bindings_;
    for (const auto& b : bindings) {
        GameObject* target = b.target.get();
        // A binding without a live target or an operation is passed over, and the ones after it
        // still run.
        if (!target || !b.op) continue;
        for (const auto& c : target->components()) {
            // Only the first component of the bound type is called. The loop ends straight after,
            // so it doesn't walk on through a list the operation may have changed.
            if (c->type() == b.type) {
                callOperation(*c, *b.op, b.arg);
                break;
            }
        }
    }
}

namespace {
// Returns an empty string on success, else the tail of a sentence saying what was expected, which
// read() puts after the binding's number. The output is set only on success.
std::string readArg(const Json& j, ArgKind kind, Value& out, LoadContext& ctx) {
    switch (kind) {
    case ArgKind::None:
        // read() passes null when "arg" is absent, so a written null counts as no argument too.
        if (!j.is_null()) return "no \"arg\" for this operation";
        out = Value{};
        return {};
    case ArgKind::Int: {
        if (!j.is_number_integer()) return "\"arg\" to be a whole number";
        const auto v = detail::wholeNumber(j);
        // The range is tested before the cast to int: 3000000000 is a whole number but lies above
        // 2147483647, so it is reported instead of wrapping.
        if (!v || *v < INT32_MIN || *v > INT32_MAX) return "\"arg\" to be a 32-bit whole number, got " + detail::describe(j);
        out = Value::ofInt(int(*v));
        return {};
    }
    case ArgKind::Float: {
        if (!j.is_number()) return "\"arg\" to be a number";
        const auto v = detail::finiteFloat(j);
        if (!v) return "\"arg\" to be a number from -3.4e38 to 3.4e38, got " + detail::describe(j);
        out = Value::ofFloat(*v);
        return {};
    }
    case ArgKind::Bool:
        if (!j.is_boolean()) return "\"arg\" to be true or false";
        out = Value::ofBool(j.get<bool>());
        return {};
    case ArgKind::String:
        if (!j.is_string()) return "\"arg\" to be a string";
        out = Value::ofString(j.get<std::string>());
        return {};
    case ArgKind::Object: {
        GameObject* object = nullptr;
        auto error = detail::resolveObjectRef(j, ctx, object);
        if (!error.empty()) return "\"arg\" to be " + error;
        out = Value::ofObject(object);
        return {};
    }
    }
    return {};
}
}

// All or nothing: bindings collect in a local event that replaces the output only after the last
// one passes. An error in binding 2 thus leaves the output as it was, without bindings 0 and 1.
std::string FieldCodec<DesignerEvent>::read(const Json& j, DesignerEvent& out, LoadContext& ctx) {
    if (!j.is_array()) return "a list of {\"target\", \"component\", \"operation\"} bindings, got " + detail::describe(j);
    DesignerEvent event;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& b = j[i];
        const std::string at = "binding " + std::to_string(i) + ": ";
        if (!b.is_object() || !b.contains("target") || !b["target"].is_string() ||
            !b.contains("component") || !b["component"].is_string() || !b.contains("operation") ||
            !b["operation"].is_string()) {
            return at + "{\"target\": path, \"component\": type, \"operation\": name}, got " + detail::describe(b);
        }
        DesignerEvent::Binding binding;
        const auto targetPath = b["target"].get<std::string>();
        GameObject* target = ctx.resolvePath(targetPath);
        if (!target) return at + "an object at path '" + targetPath + "', found none";
        const auto typeName = b["component"].get<std::string>();
        // The order of the lookups matters from here on: the type is needed to check the object
        // and to find the operation, and the operation decides which kind of "arg" is accepted.
        binding.type = Registry::global().find(typeName);
        if (!binding.type) return at + "a known component type, got '" + typeName + "'";
        bool carries = false;
        // Checked at load because raise() skips a target without such a component silently.
        for (const auto& c : target->components()) carries = carries || c->type() == binding.type;
        if (!carries) return at + "object '" + targetPath + "' to carry a " + typeName;
        const auto opName = b["operation"].get<std::string>();
        binding.op = binding.type->op(opName);
        if (!binding.op) return at + "an operation of " + typeName + ", got '" + opName + "'";
        auto error = readArg(b.contains("arg") ? b["arg"] : Json(), binding.op->arg, binding.arg, ctx);
        if (!error.empty()) return at + error;
        binding.target = target;
        event.add(std::move(binding));
    }
    out = std::move(event);
    return {};
}

Json FieldCodec<DesignerEvent>::write(const DesignerEvent& v) {
    Json list = Json::array();
    for (const auto& b : v.bindings()) {
        // A target that is gone is written as null, and a missing type or operation as an empty
        // string, so the entry still holds its place in the list.
        Json entry = {{"target", b.target ? Json(b.target->path()) : Json()},
                      {"component", b.type ? b.type->name : ""},
                      {"operation", b.op ? b.op->name : ""}};
        switch (b.arg.kind) {
        case ArgKind::Int: entry["arg"] = b.arg.intValue; break;
        case ArgKind::Float: entry["arg"] = b.arg.floatValue; break;
        case ArgKind::Bool: entry["arg"] = b.arg.boolValue; break;
        case ArgKind::String: entry["arg"] = b.arg.stringValue; break;
        case ArgKind::Object: entry["arg"] = detail::writeObjectRef(b.arg.objectValue.get(), nullptr); break;
        // No "arg" key at all, which is how read() expects an operation without an argument.
        case ArgKind::None: break;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

// The target and an object argument both go through the clone mapping, so that a copied event can
// act on the copies; type and operation stay the same. The bindings are gathered aside first, so
// the source is read in full before the destination changes.
void FieldCodec<DesignerEvent>::copy(DesignerEvent& dst, const DesignerEvent& src, LoadContext& ctx) {
    DesignerEvent event;
    for (auto b : src.bindings()) {
        b.target = ctx.mapClone(b.target.get());
        if (b.arg.kind == ArgKind::Object) b.arg.objectValue = ctx.mapClone(b.arg.objectValue.get());
        event.add(std::move(b));
    }
    dst = std::move(event);
}

} // namespace rt
