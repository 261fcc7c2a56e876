/*
 * Keeps a table of extra offsets per object, apart from the objects themselves; an object's
 * effective offset is the sum of its own and its ancestors'.
 */
#include "rt/core/RenderPlacement.hpp"

#include "rt/core/GameObject.hpp"

#include <unordered_map>

namespace rt {

namespace RenderPlacement {
namespace {
std::unordered_map<const GameObject*, Vec3>& offsets() {
    static std::unordered_map<const GameObject*, Vec3> table;
    return table;
}
}

void setOffset(const GameObject* object, const Vec3& offset) {
    // Zero offsets are removed, so the table can become empty again and offset() can skip the
    // parent walk.
    if (offset == Vec3(0.0f)) offsets().erase(object);
    else offsets()[object] = offset;
}

Vec3 offset(const GameObject& object) {
    const auto& table = offsets();
    if (table.empty()) return Vec3(0.0f);
    Vec3 sum(0.0f);
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto it = table.find(o); it != table.end()) sum += it->second;
    }
    return sum;
}

void clear() { offsets().clear(); }
} // namespace RenderPlacement

} // namespace rt
