#pragma once
/// How often each output pixel is written when a frame's draw list is drawn, by layer: the fill
/// work of the frame. A write is blank when the texel and colour it draws are fully transparent
/// (it changes nothing), blended when it mixes with what is below.
#include "rt/render/Draw.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class Camera;

struct OverdrawLayer {
    std::string name; ///< sorting layer of world items, "canvas N" (its order) or "gui"
    int items = 0;
    uint64_t written = 0;
    uint64_t blank = 0;
    uint64_t blended = 0;
};

struct OverdrawReport {
    int width = 0;
    int height = 0;
    std::vector<OverdrawLayer> layers; ///< in drawing order
    int deepest = 0;                   ///< most writes to one pixel

    uint64_t written() const;
    uint64_t blank() const;
    uint64_t blended() const;
    /// Writes per output pixel.
    double perPixel() const;
};

/// Counts the writes of drawing list (sorted, as after a frame) into a width x height output
/// through camera (world items are skipped without one), as the render service places them.
/// Texels are read from the in-memory images and the atlas files the items name.
OverdrawReport countOverdraw(const DrawList& list, const Camera* camera, int width, int height);

} // namespace rt
