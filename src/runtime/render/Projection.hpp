#pragma once
// Where draw items land in the output: world units through a camera, canvas and GUI pixels
// through the letterbox. Shared by the renderer and the overdraw count, so both see one picture.
#include "rt/render/Camera.hpp"
#include "rt/render/Window.hpp"

namespace rt::detail {

/// World units to output pixels through one camera, as x' = a.x * x + b.x, y' = a.y * y + b.y.
struct WorldToOutput {
    Vec2 a{0.0f};
    Vec2 b{0.0f};

    WorldToOutput(const Camera& camera, const Letterbox& frame) {
        // The camera's screen is scaled onto the design frame, which the letterbox places.
        const Vec2 toDesign = Vec2(kDesignWidth, kDesignHeight) / camera.pixelSize();
        const float ppu = camera.pixelsPerUnit();
        const Vec2 center = camera.viewCenter();
        a = Vec2(ppu, -ppu) * toDesign * frame.scale;
        b = frame.offset + (camera.pixelSize() * 0.5f * toDesign) * frame.scale - a * center;
    }
    Vec2 operator()(const Vec2& p) const { return a * p + b; }
};

} // namespace rt::detail
