#pragma once
/// A software renderer drawing into memory with the game's render service on top, and PNG
/// reading, for tests and benchmarks that check pixels without a window. Free of SDL types.
#include "rt/core/Engine.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

/// RGBA pixels, rows top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    std::array<uint8_t, 4> at(int x, int y) const;
};

class OffscreenRenderer {
public:
    /// A width x height RGBA picture; ready() tells whether SDL could make it. With cutQuads the
    /// frame's draw list is cut as the GL drivers draw it (DrawList::quadCuts), for counting what
    /// the game draws; the picture's sharp edges may then move by a texel.
    OffscreenRenderer(int width, int height, bool cutQuads = false);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ready() const;
    /// The render service drawing into this picture; add it to the engine to draw frames.
    const std::shared_ptr<Service>& service() const;
    /// What has been drawn so far.
    PixelImage pixels() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

/// Reads a PNG file; empty on failure.
PixelImage loadPng(const std::string& file);
/// Writes pixels as a PNG file; false on failure.
bool savePng(const PixelImage& image, const std::string& file);

} // namespace rt
