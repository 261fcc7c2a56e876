#pragma once
/// A list of path points with an endless back-and-forth walk over them: 0, 1, ..., n-1, n-2,
/// ..., 1, 0, 1, ... with each end point once per pass. It has no behaviour in play.
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"

#include <vector>

namespace Corvane::Ledgeworks {

class MvPlatformVisiblePoints_Mobile : public rt::Component {
public:
    /// The path.
    std::vector<rt::Ref<rt::GameObject>> Points;

    /// The walk over Points; it reads the list as it stands at every step.
    class PathEnumerator {
    public:
        explicit PathEnumerator(const MvPlatformVisiblePoints_Mobile& owner) : owner_(&owner) {}
        /// Moves to the next point; false once the walk has ended (only an empty list ends it).
        bool moveNext();
        /// The point reached by the last successful moveNext.
        rt::Ref<rt::GameObject> current() const;

    private:
        const MvPlatformVisiblePoints_Mobile* owner_;
        bool begun_ = false;
        bool ended_ = false;
        int direction = 1;
        int index = 0;
    };

    /// A new walk from the first point.
    PathEnumerator GetPathEnumerator() const { return PathEnumerator(*this); }

    static void reflect(rt::Reflect<MvPlatformVisiblePoints_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
