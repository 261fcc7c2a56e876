#include "Renderer.hpp"
#include "Projection.hpp"

#include "rt/core/Log.hpp"
#include "rt/render/Camera.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/render/TileLayer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace rt {
namespace {

SDL_Color toSdlColor(const Color& c) {
    // Clamping comes first because converting an out-of-range float to Uint8 is undefined. Adding
    // 0.5 rounds to nearest: 0.5 becomes 128.
    auto channel = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

class RenderService : public Service {
public:
    RenderService(SDL_Renderer* renderer, bool cutQuadsInSoftware) : renderer_(renderer), overlay_(renderer) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        quadCuts_ = !software_ || cutQuadsInSoftware;
        SDL_AddEventWatch(&RenderService::watchDeviceReset, this);
    }
    ~RenderService() override {
        SDL_DelEventWatch(&RenderService::watchDeviceReset, this);
        dropTextures();
    }

    void sceneLoaded(Scene&) override { applySortingLayers(Engine::instance().project()); }

    void render(Scene&) override {
        if (deviceReset_.exchange(false)) dropTextures();
        DrawList& list = DrawList::frame();
        list.clear();
        list.setQuadCuts(quadCuts_);
        Camera* camera = Camera::main();
        if (!camera && !Camera::all().empty()) camera = Camera::all().front();
        // Parallax layers are placed for this frame's camera, which every lateUpdate has moved by
        // now, before visibility and culling ask where things are drawn.
        if (camera) Parallax::applyShifts(*camera);
        SpriteRenderer::updateVisibility();
        if (camera) {
            // Tiles first: on equal sorting keys the sprites standing on them draw in front.
            TileLayer::submitVisible(list, *camera);
            SpriteRenderer::submitVisible(list, *camera);
            RenderHooks::submitWorld(list, *camera);
        }
        Parallax::removeShifts();
        RenderHooks::submitOverlay(list);
        list.sort();
        list.cutCovered();

        const Vec2 output = detail::renderOutputSize(renderer_);
        const Letterbox frame = Letterbox::fit(output);
        const SDL_Rect viewport = viewportRect(frame);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // A clear is a fast fill on the GL drivers, a filled rectangle a rasterised quad: where
        // the frame covers the whole output, clearing to the camera's colour writes no pixel twice.
        const bool framed = viewport.x > 0 || viewport.y > 0 || viewport.w < output.x || viewport.h < output.y;
        const SDL_Color bg = camera ? toSdlColor(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
        const SDL_Color clear = framed ? SDL_Color{0, 0, 0, 255} : bg;
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
        if (camera && framed) {
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(renderer_, &viewport);
        }
        SDL_RenderSetClipRect(renderer_, &viewport);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        drawList(list, camera, frame);
        overlay_.draw(frame);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        Vec2 size{1.0f};
        uint32_t imageVersion = 0; ///< 0: loaded from an atlas file
        bool failed = false;
    };

    // A lost graphics device (phones, some drivers) takes every texture with it; they are
    // loaded again on next use.
    static int SDLCALL watchDeviceReset(void* self, SDL_Event* event) {
        // SDL may run event watches on the thread that raised the event, so this only sets an
        // atomic flag and leaves the textures to render.
        if (event->type == SDL_RENDER_DEVICE_RESET) static_cast<RenderService*>(self)->deviceReset_ = true;
        return 0;
    }

    void dropTextures() {
        for (auto& [name, entry] : textures_) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        }
        textures_.clear();
        overlay_.dropTextures();
    }

    static SDL_Rect viewportRect(const Letterbox& frame) {
        const Vec2 topLeft = frame.toWindow(Vec2(0.0f));
        const Vec2 bottomRight = frame.toWindow(Vec2(kDesignWidth, kDesignHeight));
        const int x = static_cast<int>(std::lround(topLeft.x)), y = static_cast<int>(std::lround(topLeft.y));
        // Rounds both edges and subtracts, so the right edge lands where it belongs. A frame from
        // 10.4 to 110.8 becomes x 10 and width 101; rounding its width of 100.4 alone would end it
        // one pixel short.
        return {x, y, static_cast<int>(std::lround(bottomRight.x)) - x, static_cast<int>(std::lround(bottomRight.y)) - y};
    }

    // The texture a draw item names: an in-memory image (re-uploaded when its version moves
    // on), else an atlas file in the asset folder, loaded on first use. Failures are logged once
    // and remembered, so a missing file costs one lookup a frame.
    TextureEntry* texture(std::string_view name) {
        auto it = textures_.find(name);
        if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureEntry{}).first;
        TextureEntry& entry = it->second;
        // An in-memory image wins over an atlas file of the same name. A failed image is tried
        // again only when its version changes, and a failed atlas only after dropTextures has
        // emptied the cache.
        if (const Textures::Image* image = Textures::image(name)) {
            if (entry.imageVersion != image->version) upload(it->first, entry, *image);
        } else if (!entry.texture && !entry.failed) {
            loadAtlas(it->first, entry);
        }
        return entry.failed ? nullptr : &entry;
    }

    void upload(const std::string& name, TextureEntry& entry, const Textures::Image& image) {
        // Recorded before the checks, so a malformed image is not examined again every frame.
        entry.imageVersion = image.version;
        const bool wellFormed = image.width > 0 && image.height > 0 &&
                                image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
        if (!wellFormed) {
            logOnce(entry, "image '" + name + "' has no pixels or the wrong number of bytes; not drawn");
            return;
        }
        // An SDL texture cannot change size, so only an image with new dimensions needs a new one;
        // otherwise the pixels are replaced in place.
        if (entry.texture && (entry.size.x != image.width || entry.size.y != image.height)) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
        if (!entry.texture) {
            entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              image.width, image.height);
            if (!entry.texture) {
                logOnce(entry, "image '" + name + "': " + SDL_GetError());
                return;
            }
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.size = Vec2(image.width, image.height);
        }
        // Clearing the flag also lets a later failure of this image be logged again.
        entry.failed = false;
        SDL_UpdateTexture(entry.texture, nullptr, image.rgba.data(), image.width * 4);
    }

    void loadAtlas(const std::string& name, TextureEntry& entry) {
        const std::string& dir = SpriteCatalog::assetDir();
        const std::string file = dir.empty() ? name : dir + "/" + name;
        SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
        if (!texture) {
            logOnce(entry, "atlas '" + file + "' cannot be loaded (" + IMG_GetError() + "); its sprites are not drawn");
            return;
        }
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        entry.texture = texture;
        // At least 1 each way, because drawList divides by this size.
        entry.size = Vec2(std::max(w, 1), std::max(h, 1));
    }

    static void logOnce(TextureEntry& entry, const std::string& line) {
        if (!entry.failed) log("renderer: " + line);
        entry.failed = true;
    }

    // Consecutive items on one texture go out in one SDL_RenderGeometry call.
    void drawList(const DrawList& list, const Camera* camera, const Letterbox& frame) {
        const std::vector<Vertex>& vertices = list.vertices();
        std::optional<detail::WorldToOutput> world;
        if (camera) world.emplace(*camera, frame);
        batch_.clear();
        SDL_Texture* batchTexture = nullptr;
        bool batchOpaque = false;
        std::string_view lastName;
        const TextureEntry* lastEntry = nullptr;
        bool lastResolved = false;
        for (const DrawItem& item : list.items()) {
            if (item.vertexCount == 0 || (item.space == DrawSpace::World && !world)) continue;
            const TextureEntry* entry = nullptr;
            if (!item.texture.empty()) {
                if (!lastResolved || item.texture.data() != lastName.data() || item.texture.size() != lastName.size()) {
                    lastEntry = texture(item.texture);
                    lastName = item.texture;
                    lastResolved = true;
                }
                entry = lastEntry;
                if (!entry || !entry->texture) continue;
            }
            SDL_Texture* itemTexture = entry ? entry->texture : nullptr;
            if (itemTexture != batchTexture || item.opaque != batchOpaque) {
                flush(batchTexture, batchOpaque);
                batchTexture = itemTexture;
                batchOpaque = item.opaque;
            }
            const Vec2 uvScale = entry ? Vec2(1.0f) / entry->size : Vec2(0.0f);
            const size_t itemStart = batch_.size();
            for (uint32_t i = 0; i < item.vertexCount; ++i) {
                const Vertex& v = vertices[item.firstVertex + i];
                const Vec2 out = item.space == DrawSpace::World ? (*world)(v.position) : frame.toWindow(v.position);
                // SDL refuses texture coordinates outside 0..1.
                const Vec2 uv = glm::clamp(v.uv * uvScale, Vec2(0.0f), Vec2(1.0f));
                batch_.push_back({{out.x, out.y}, toSdlColor(v.color), {uv.x, uv.y}});
            }
            if (software_ && entry) splitLargeQuads(itemStart, std::max(entry->size.x, entry->size.y));
        }
        flush(batchTexture, batchOpaque);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }

    // SDL's software rasteriser works texture coordinates out in fixed point, which overflows on
    // large triangles from large pages: a level's full-screen sky from a 2048-wide page drew half
    // its gradient in the wrong texels. Quads whose doubled area in pixels times the page's larger
    // side passes 2^29 are drawn there as a grid of smaller ones.
    void splitLargeQuads(size_t first, float textureSide) {
        constexpr float kLimit = 1u << 29;
        const size_t end = batch_.size();
        for (size_t q = first; q + 6 <= end; q += 6) {
            const SDL_Vertex* v = &batch_[q];
            const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
            const bool quad = samePoint(v[0], v[3]) && samePoint(v[2], v[4]) && a.position.y == b.position.y &&
                              b.position.x == c.position.x && c.position.y == d.position.y && d.position.x == a.position.x &&
                              a.tex_coord.y == b.tex_coord.y && b.tex_coord.x == c.tex_coord.x &&
                              c.tex_coord.y == d.tex_coord.y && d.tex_coord.x == a.tex_coord.x;
            if (!quad) continue;
            const float area = std::abs((b.position.x - a.position.x) * (c.position.y - b.position.y));
            if (area * textureSide < kLimit) continue;
            const int n = static_cast<int>(std::ceil(std::sqrt(area * textureSide / kLimit)));
            // Copies: the pieces added below may move the batch.
            const SDL_FPoint at0 = a.position, at1 = c.position, uv0 = a.tex_coord, uv1 = c.tex_coord;
            const SDL_Color color = a.color;
            // Grid lines are worked out once and shared by the pieces on both sides.
            auto line = [n](float from, float to, int i) { return i == 0 ? from : i == n ? to : from + (to - from) * i / n; };
            for (int j = 0; j < n; ++j) {
                const float y0 = line(at0.y, at1.y, j), y1 = line(at0.y, at1.y, j + 1);
                const float v0 = line(uv0.y, uv1.y, j), v1 = line(uv0.y, uv1.y, j + 1);
                for (int i = 0; i < n; ++i) {
                    const float x0 = line(at0.x, at1.x, i), x1 = line(at0.x, at1.x, i + 1);
                    const float u0 = line(uv0.x, uv1.x, i), u1 = line(uv0.x, uv1.x, i + 1);
                    const SDL_Vertex p[4] = {{{x0, y0}, color, {u0, v0}}, {{x1, y0}, color, {u1, v0}},
                                             {{x1, y1}, color, {u1, v1}}, {{x0, y1}, color, {u0, v1}}};
                    const SDL_Vertex piece[6] = {p[0], p[1], p[2], p[0], p[2], p[3]};
                    if (i == 0 && j == 0) std::copy(piece, piece + 6, batch_.begin() + static_cast<long>(q));
                    else batch_.insert(batch_.end(), piece, piece + 6);
                }
            }
        }
    }

    static bool samePoint(const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
               a.tex_coord.y == b.tex_coord.y;
    }

    void flush(SDL_Texture* texture, bool opaque) {
        if (batch_.empty()) return;
        // The blend mode is taken when the triangles are queued, so each batch carries its own.
        const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (texture) SDL_SetTextureBlendMode(texture, blend);
        else SDL_SetRenderDrawBlendMode(renderer_, blend);
        if (SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0) != 0 &&
            !geometryFailureLogged_) {
            log(std::string("renderer: drawing triangles failed: ") + SDL_GetError());
            geometryFailureLogged_ = true;
        }
        batch_.clear();
    }

    SDL_Renderer* renderer_;
    std::map<std::string, TextureEntry, std::less<>> textures_;
    std::vector<SDL_Vertex> batch_;
    detail::AdOverlay overlay_;
    bool software_ = false; ///< SDL's software renderer, whose rasteriser needs large quads split
    // Its rasteriser picks the nearest texel by each triangle's own corners, so a cut quad moves
    // its sharp edges by a texel there; GL samples every piece alike.
    bool quadCuts_ = true;
    bool geometryFailureLogged_ = false;
    std::atomic<bool> deviceReset_{false};
};

} // namespace

std::shared_ptr<Service> makeRenderService(SDL_Renderer* renderer, bool cutQuadsInSoftware) {
    return std::make_shared<RenderService>(renderer, cutQuadsInSoftware);
}

namespace detail {

void setRenderHints() {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL reads this when a texture is created, so setting it later would not change existing
    // ones.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

Vec2 renderOutputSize(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    // A failed query or a minimized window can give 0; at least 1 keeps the letterbox calculation
    // from dividing by zero.
    return Vec2(std::max(w, 1), std::max(h, 1));
}

bool saveRendererPng(SDL_Renderer* renderer, const std::string& file) {
    const Vec2 size = renderOutputSize(renderer);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    bool saved = false;
    if (surface && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0) {
        saved = IMG_SavePNG(surface, file.c_str()) == 0;
    }
    // Logs before freeing the surface, while the error text is still that of the failed step.
    // SDL_image reports through the same SDL error.
    if (!saved) log("screenshot: cannot write '" + file + "': " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return saved;
}

} // namespace detail
} // namespace rt
