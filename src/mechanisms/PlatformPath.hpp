#pragma once
/// The path of a moving platform picked in Tiled: up to eight point objects, each an object
/// property, in travel order. On creation, before the platform reads its path, the points set
/// become the points of the MovingPlatform (and the Points of a path list) on the same object;
/// with none set the platform keeps the path of its template.
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"

#include <array>

class PlatformPath : public rt::Component {
public:
    std::array<rt::Ref<rt::GameObject>, 8> Point;

    void awake() override;

    static void reflect(rt::Reflect<PlatformPath>& r);
};
