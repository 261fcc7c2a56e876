#include "rt/render/Offscreen.hpp"

#include "Renderer.hpp"

#include <SDL_image.h>

#include <cstring>

namespace rt {
namespace {

// The caller keeps ownership of the surface passed in. A null surface or a failed conversion gives
// an empty image.
PixelImage copySurface(SDL_Surface* surface) {
    PixelImage image;
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because the surface's pitch may exceed width times 4, while
        // the image has no padding.
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}

std::array<uint8_t, 4> PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Four bytes per pixel, row by row: at width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4
    // = 92.
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

struct OffscreenRenderer::Parts {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<Service> service;
};

OffscreenRenderer::OffscreenRenderer(int width, int height, bool cutQuads) : parts_(std::make_unique<Parts>()) {
    detail::setRenderHints();
    parts_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (parts_->surface) parts_->renderer = SDL_CreateSoftwareRenderer(parts_->surface);
    if (parts_->renderer) parts_->service = makeRenderService(parts_->renderer, cutQuads);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The service's textures belong to the renderer: they go first. A copy of the service
    // still held elsewhere (an engine not reset) would outlive the renderer, so the owner
    // must reset the engine before this goes.
    parts_->service.reset();
    // The software renderer draws into the surface, so the surface is freed after it.
    if (parts_->renderer) SDL_DestroyRenderer(parts_->renderer);
    if (parts_->surface) SDL_FreeSurface(parts_->surface);
}

// The service is built last, so its presence means that the surface and renderer were created too.
bool OffscreenRenderer::ready() const { return parts_->service != nullptr; }

const std::shared_ptr<Service>& OffscreenRenderer::service() const { return parts_->service; }

PixelImage OffscreenRenderer::pixels() const { return copySurface(parts_->surface); }

PixelImage loadPng(const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    PixelImage image = copySurface(surface);
    if (surface) SDL_FreeSurface(surface);
    return image;
}

bool savePng(const PixelImage& image, const std::string& file) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return false;
    // The surface borrows the image's pixels instead of copying them, so it must be freed while
    // the image still exists. The cast is needed because SDL takes a non-const pointer; saving
    // only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    return saved;
}

} // namespace rt
