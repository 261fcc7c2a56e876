#pragma once
/// The single argument of an operation called by name: nothing, an int, float, bool, string or
/// object.
#include "rt/core/Ref.hpp"

#include <string>
#include <variant>

namespace rt {

class GameObject;

enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* argKindName(ArgKind kind);

struct Value {
    ArgKind kind = ArgKind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string stringValue;
    Ref<GameObject> objectValue;

    static Value ofInt(int v) { Value x; x.kind = ArgKind::Int; x.intValue = v; return x; }
    static Value ofFloat(float v) { Value x; x.kind = ArgKind::Float; x.floatValue = v; return x; }
    static Value ofBool(bool v) { Value x; x.kind = ArgKind::Bool; x.boolValue = v; return x; }
    static Value ofString(std::string v) {
        Value x; x.kind = ArgKind::String; x.stringValue = std::move(v); return x;
    }
    static Value ofObject(GameObject* v);
};

} // namespace rt
