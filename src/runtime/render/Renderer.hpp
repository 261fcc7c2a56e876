#pragma once
// The SDL side of drawing: turns each frame's DrawList into SDL_RenderGeometry calls on one
// SDL_Renderer. Private to the runtime.
#include "rt/core/Engine.hpp"
#include "rt/render/Window.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

namespace rt {

/// The render service: in render() it runs the visibility pass, gathers sprites and hooked
/// submitters into the frame's DrawList, sorts it and draws it letterboxed into the renderer's
/// current output, then the advertisement overlay. It does not present. On a software renderer
/// quads are not cut (DrawList::quadCuts) unless cutQuadsInSoftware asks for the GL drivers' list.
std::shared_ptr<Service> makeRenderService(SDL_Renderer* renderer, bool cutQuadsInSoftware = false);

namespace detail {

/// Hints set before any renderer of ours is created (batching on, smooth texture scaling).
void setRenderHints();
/// Size in pixels of what the renderer draws into now (its target texture, else its window).
Vec2 renderOutputSize(SDL_Renderer* renderer);
/// Saves what the renderer has drawn so far (call before SDL_RenderPresent) as a PNG; false,
/// with one log line, on failure.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& file);

/// Draws the full-screen advertisement panel with its countdown while an ad is showing.
class AdOverlay {
public:
    explicit AdOverlay(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    /// Draws nothing unless AdService shows an ad.
    void draw(const Letterbox& frame);
    /// Forgets the label textures (the device lost them); they are made again when needed.
    void dropTextures();

private:
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    /// Renders text at designPoints scaled to the window (labelScale_) into label.
    void replaceLabel(Label& label, const std::string& text, int designPoints);
    void drawLabel(const Label& label, const Letterbox& frame, float centerX, float centerY) const;
    void fillDesignRect(const Letterbox& frame, float x, float y, float w, float h) const;

    SDL_Renderer* renderer_;
    bool fontTried_ = false;
    bool ttfStarted_ = false;
    TTF_Font* font_ = nullptr;
    Label title_;
    Label seconds_;
    std::string titleShown_;
    int secondsShown_ = -1;
    float labelScale_ = 0.0f;
};

} // namespace detail
} // namespace rt
