#include "mechanisms/MvPlatformVisiblePoints_Mobile.hpp"

#include <algorithm>

namespace Corvane::Ledgeworks {

bool MvPlatformVisiblePoints_Mobile::PathEnumerator::moveNext() {
    if (ended_) return false;
    const int count = static_cast<int>(owner_->Points.size());
    if (!begun_) {
        begun_ = true;
        if (count == 0) {
            ended_ = true;
            return false;
        }
        direction = 1;
        index = 0;
        return true;
    }
    // The list may have shrunk since the last step; the walk turns at its new end.
    if (count == 0) {
        ended_ = true;
        return false;
    }
    index = std::min(index, count - 1);
    if (count != 1) {
        if (index <= 0) direction = 1;
        else if (index >= count - 1) direction = -1;
        index += direction;
    }
    return true;
}

rt::Ref<rt::GameObject> MvPlatformVisiblePoints_Mobile::PathEnumerator::current() const {
    const auto& points = owner_->Points;
    if (!begun_ || ended_ || index < 0 || index >= static_cast<int>(points.size())) return nullptr;
    return points[static_cast<size_t>(index)];
}

void MvPlatformVisiblePoints_Mobile::reflect(rt::Reflect<MvPlatformVisiblePoints_Mobile>& r) {
    r.field("Points", &MvPlatformVisiblePoints_Mobile::Points);
}

} // namespace Corvane::Ledgeworks
