// The advertisement overlay: while the simulated ad network shows an ad, a dark panel covers
// the game with the word for "advertisement" in the interface language, the seconds left and a bar that empties as they run
// out. Text comes from DejaVu through SDL_ttf; without the font the panel and bar still show.
#include "Renderer.hpp"

#include "rt/core/Log.hpp"
#include "rt/platform/Ads.hpp"

#include <cmath>
#include <string>

namespace rt::detail {
namespace {

// Draws the ad panel each frame while an ad is visible, with nothing set up until the first one
// appears. draw() tries the font once, fills the backdrop, card and bar, then places two label
// textures that are rendered again only when their text or the window scale changes. labelScale_,
// titleShown_ and secondsShown_ record what the textures were made for, so dropTextures() resets
// them together with the textures.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kTitlePoints = 46;
constexpr int kSecondsPoints = 26;
// Layout in design pixels.
constexpr float kCenterX = kDesignWidth * 0.5f;
// kTitleY and kSecondsY are the vertical centres of their labels, while kBarY is the top edge of
// the bar.
constexpr float kTitleY = 290.0f;
constexpr float kSecondsY = 352.0f;
constexpr float kBarY = 396.0f;
constexpr float kBarWidth = 480.0f;
constexpr float kBarHeight = 16.0f;
constexpr float kCardWidth = 620.0f;
constexpr float kCardHeight = 250.0f;

}

AdOverlay::~AdOverlay() {
    // Textures go first, while their renderer must still exist, and the font has to close before
    // TTF_Quit shuts the library down.
    dropTextures();
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

void AdOverlay::dropTextures() {
    for (Label* label : {&title_, &seconds_}) {
        if (label->texture) SDL_DestroyTexture(label->texture);
        *label = Label{};
    }
    // Scale 0 and second -1 match no real frame, so the next draw() rebuilds both labels.
    labelScale_ = 0.0f;
    titleShown_.clear();
    secondsShown_ = -1;
}

void AdOverlay::draw(const Letterbox& frame) {
    const AdService& ads = AdService::instance();
    if (!ads.overlayVisible()) return;
    // Set before the attempt, so a missing font is tried and logged once rather than in every
    // frame.
    if (!fontTried_) {
        fontTried_ = true;
        ttfStarted_ = TTF_Init() == 0;
        if (ttfStarted_) font_ = TTF_OpenFont(kFontFile, kTitlePoints);
        if (!font_) log(std::string("renderer: advertisement text unavailable (") + TTF_GetError() + "); showing the bar only");
    }

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 10, 12, 22, 240);
    fillDesignRect(frame, 0.0f, 0.0f, kDesignWidth, kDesignHeight);
    SDL_SetRenderDrawColor(renderer_, 36, 40, 62, 255);
    // The card spans 210 to 460 vertically, which encloses both labels and the bar at 396 to 412.
    fillDesignRect(frame, kCenterX - kCardWidth * 0.5f, 210.0f, kCardWidth, kCardHeight);

    const float remaining = std::max(0.0f, ads.overlayRemaining());
    const float duration = ads.config().showDuration;
    // With 2 of 5 seconds left the fraction is 0.4 and the bar is 192 wide; a duration of 0 gives
    // an empty bar instead of a division by zero.
    const float fraction = duration > 0.0f ? clamp01(remaining / duration) : 0.0f;
    const float barLeft = kCenterX - kBarWidth * 0.5f;
    SDL_SetRenderDrawColor(renderer_, 70, 76, 108, 255);
    fillDesignRect(frame, barLeft, kBarY, kBarWidth, kBarHeight);
    SDL_SetRenderDrawColor(renderer_, 255, 196, 64, 255);
    fillDesignRect(frame, barLeft, kBarY, kBarWidth * fraction, kBarHeight);

    if (!font_) return;
    // Labels are drawn at the window's own pixel size, so they stay sharp at any scale.
    std::string title = ads.overlayTitle();
    if (std::abs(frame.scale - labelScale_) > 0.01f || title != titleShown_) {
        // replaceLabel() reads labelScale_, so it must be set first. Resetting secondsShown_ below
        // makes the seconds follow the new scale or language too.
        labelScale_ = frame.scale;
        replaceLabel(title_, title, kTitlePoints);
        titleShown_ = std::move(title);
        secondsShown_ = -1;
    }
    drawLabel(title_, frame, kCenterX, kTitleY);
    // Rounding up shows 5 at 4.2 seconds left and reaches 0 only when the time is over.
    const int seconds = static_cast<int>(std::ceil(remaining));
    if (seconds != secondsShown_) {
        replaceLabel(seconds_, ads.overlayCountdown(seconds), kSecondsPoints);
        secondsShown_ = seconds;
    }
    drawLabel(seconds_, frame, kCenterX, kSecondsY);
}

void AdOverlay::replaceLabel(Label& label, const std::string& text, int designPoints) {
    if (label.texture) SDL_DestroyTexture(label.texture);
    label = Label{};
    // Both labels share one font, so the size is set before each rendering: 46 points at scale 1.5
    // become 69.
    TTF_SetFontSize(font_, std::max(1, static_cast<int>(std::lround(designPoints * labelScale_))));
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The label stays empty and drawLabel() skips it; the next attempt comes when the text or
    // scale changes.
    if (!surface) return;
    label.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    label.width = surface->w;
    label.height = surface->h;
    SDL_FreeSurface(surface);
    if (label.texture) SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
}

void AdOverlay::drawLabel(const Label& label, const Letterbox& frame, float centerX, float centerY) const {
    if (!label.texture) return;
    const Vec2 center = frame.toWindow(Vec2(centerX, centerY));
    // Whole-pixel corners keep the unscaled texture from being blurred by resampling.
    const SDL_FRect rect{std::round(center.x - label.width * 0.5f), std::round(center.y - label.height * 0.5f),
                         static_cast<float>(label.width), static_cast<float>(label.height)};
    SDL_RenderCopyF(renderer_, label.texture, nullptr, &rect);
}

void AdOverlay::fillDesignRect(const Letterbox& frame, float x, float y, float w, float h) const {
    if (w <= 0.0f || h <= 0.0f) return;
    const Vec2 topLeft = frame.toWindow(Vec2(x, y));
    const SDL_FRect rect{topLeft.x, topLeft.y, w * frame.scale, h * frame.scale};
    SDL_RenderFillRectF(renderer_, &rect);
}

} // namespace rt::detail
