#pragma once
/// Designer events: a field holding the operations a level designer bound to it, on any objects
/// of the scene. Raising the event runs them in the order bound, each inside the call guard.
///
/// In documents: [{"target": "Path/To/Object", "component": "Type", "operation": "Name",
/// "arg": value}, ...]; "arg" is left out for operations without an argument.
#include "rt/core/Reflect.hpp"

#include <vector>

namespace rt {

class DesignerEvent {
public:
    struct Binding {
        Ref<GameObject> target;
        const TypeInfo* type = nullptr;
        const OpInfo* op = nullptr;
        Value arg;
    };

    /// Runs every bound operation whose target still exists, in order.
    void raise() const;
    bool empty() const { return bindings_.empty(); }
    void add(Binding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    void clear() { bindings_.clear(); }

private:
    std::vector<Binding> bindings_;
};

template <>
struct FieldCodec<DesignerEvent> {
    static std::string read(const Json& j, DesignerEvent& out, LoadContext& ctx);
    static Json write(const DesignerEvent& v);
    static void copy(DesignerEvent& dst, const DesignerEvent& src, LoadContext& ctx);
};

/// Runs one named operation on a component with an argument, inside the call guard.
/// Returns false (and logs) when the argument does not fit.
bool callOperation(Component& component, const OpInfo& op, const Value& arg);

} // namespace rt
