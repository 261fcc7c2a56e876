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
uint64_t changes = 0;
}

void setOffset(const GameObject* object, const Vec3& offset) {
    auto& table = offsets();
    if (offset == Vec3(0.0f)) {
        changes += table.erase(object);
        return;
    }
    auto [it, added] = table.try_emplace(object, offset);
    if (added || it->second != offset) {
        it->second = offset;
        ++changes;
    }
}

uint64_t version() { return changes; }

Vec3 offset(const GameObject& object) {
    const auto& table = offsets();
    if (table.empty()) return Vec3(0.0f);
    Vec3 sum(0.0f);
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto it = table.find(o); it != table.end()) sum += it->second;
    }
    return sum;
}

void clear() {
    offsets().clear();
    ++changes;
}
} // namespace RenderPlacement

} // namespace rt
