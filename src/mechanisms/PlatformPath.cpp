#include "mechanisms/PlatformPath.hpp"

#include "mechanisms/MovingPlatform.hpp"
#include "mechanisms/MvPlatformVisiblePoints_Mobile.hpp"

#include <string>

void PlatformPath::awake() {
    std::vector<rt::Ref<rt::GameObject>> path;
    for (const auto& point : Point) {
        if (point) path.push_back(point);
    }
    if (path.empty()) return;
    if (auto* platform = gameObject().getComponent<MovingPlatform>()) platform->points = path;
    if (auto* list = gameObject().getComponent<Corvane::Ledgeworks::MvPlatformVisiblePoints_Mobile>()) list->Points = path;
}

void PlatformPath::reflect(rt::Reflect<PlatformPath>& r) {
    for (size_t i = 0; i < 8; ++i) r.element("Point" + std::to_string(i + 1), &PlatformPath::Point, i);
}
