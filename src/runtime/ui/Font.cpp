// Glyph pages and text layout on top of SDL_ttf.
//
// One page per font size and style holds every glyph used so far at that size, packed in shelves
// (rows of glyphs). A glyph is rendered once, cropped to its ink and copied into the page as white
// with the glyph's coverage as alpha, so vertex colours tint it. Layout walks the text's code points
// with the font's advances and kerning; it needs only TTF_Init, never a window.
#include "rt/core/Log.hpp"
#include "rt/ui/Text.hpp"

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

namespace rt::Fonts {
namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kPageWidth = 1024;
constexpr int kFirstPageHeight = 128;
constexpr int kMaxPageHeight = 4096;
constexpr int kMinSize = 1;
constexpr int kMaxSize = 300;

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0; ///< rectangle in the page
    int offsetX = 0;                ///< ink's left edge from the pen position
    int offsetY = 0;                ///< ink's top edge from the line's top
    int advance = 0;
    bool visible = false;
};

struct Page {
    Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    ~Page() {
        if (font) TTF_CloseFont(font);
    }

    std::string name;
    TTF_Font* font = nullptr;
    int ascent = 0;
    int fontHeight = 0;
    int lineSkip = 0;
    int height = kFirstPageHeight;
    std::vector<uint8_t> rgba;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    bool dirty = false;
    bool reportedFull = false;
    std::unordered_map<char32_t, Glyph> glyphs;
};

std::map<std::pair<int, bool>, std::unique_ptr<Page>>& pages() {
    static std::map<std::pair<int, bool>, std::unique_ptr<Page>> table;
    return table;
}

bool startFontLibrary() {
    static const bool started = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log(std::string("text: the font library did not start: ") + TTF_GetError());
        return false;
    }();
    return started;
}

Page* pageFor(int size, bool bold) {
    auto& table = pages();
    const auto key = std::make_pair(size, bold);
    if (auto it = table.find(key); it != table.end()) return it->second->font ? it->second.get() : nullptr;
    auto page = std::make_unique<Page>();
    const char* file = bold ? kBoldFile : kRegularFile;
    if (startFontLibrary()) {
        page->font = TTF_OpenFont(file, size);
        // Logged once per size and style: the failed page stays in the table without a font.
        if (!page->font) log(std::string("text: cannot open font '") + file + "': " + TTF_GetError());
    }
    Page* raw = page.get();
    table.emplace(key, std::move(page));
    if (!raw->font) return nullptr;
    raw->name = std::string("font/") + (bold ? "DejaVuSans-Bold/" : "DejaVuSans/") + std::to_string(size);
    raw->ascent = TTF_FontAscent(raw->font);
    raw->fontHeight = TTF_FontHeight(raw->font);
    raw->lineSkip = TTF_FontLineSkip(raw->font);
    raw->rgba.assign(static_cast<size_t>(kPageWidth) * raw->height * 4, 0);
    return raw;
}

// Finds room for a w x h glyph (with a pixel of padding around it), growing the page downwards.
bool reserve(Page& page, int w, int h, int& x, int& y) {
    if (w + 2 > kPageWidth) return false;
    if (page.shelfX + w + 1 > kPageWidth) {
        page.shelfY += page.shelfHeight + 1;
        page.shelfX = 1;
        page.shelfHeight = 0;
    }
    while (page.shelfY + h + 1 > page.height) {
        if (page.height >= kMaxPageHeight) return false;
        page.height *= 2;
        page.rgba.resize(static_cast<size_t>(kPageWidth) * page.height * 4, 0);
    }
    x = page.shelfX;
    y = page.shelfY;
    page.shelfX += w + 1;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

Glyph rasterise(Page& page, char32_t code) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(page.font, code, &minX, &maxX, &minY, &maxY, &advance) == 0) glyph.advance = advance;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(page.font, code, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return glyph;
    SDL_LockSurface(surface);
    auto alphaAt = [surface](int x, int y) {
        const auto* row = static_cast<const uint32_t*>(surface->pixels) + static_cast<size_t>(y) * (surface->pitch / 4);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    int left = surface->w, top = surface->h, right = -1, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (!alphaAt(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    int px = 0, py = 0;
    const int w = right - left + 1, h = bottom - top + 1;
    if (right >= 0 && reserve(page, w, h, px, py)) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t* out = &page.rgba[(static_cast<size_t>(py + y) * kPageWidth + px + x) * 4];
                out[0] = out[1] = out[2] = 255;
                out[3] = alphaAt(left + x, top + y);
            }
        }
        // The rendered surface puts the pen origin at its left edge unless the glyph reaches left of
        // it; its top row is the line's top (the ascent above the baseline).
        glyph = Glyph{px, py, w, h, left - std::max(0, -minX), top, glyph.advance, true};
        page.dirty = true;
    } else if (right >= 0 && !page.reportedFull) {
        page.reportedFull = true;
        log("text: glyph page '" + page.name + "' is full; further glyphs are left out");
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return glyph;
}

const Glyph& glyphOf(Page& page, char32_t code) {
    auto it = page.glyphs.find(code);
    if (it == page.glyphs.end()) it = page.glyphs.emplace(code, rasterise(page, code)).first;
    return it->second;
}

// Decodes UTF-8; a malformed sequence becomes one U+FFFD and decoding goes on after its first byte.
void decode(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        bool good = length > 0 && i + length <= text.size();
        for (int k = 1; good && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            good = (c & 0xC0) == 0x80;
            code = (code << 6) | (c & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        good = good && code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        out.push_back(good ? code : U'\uFFFD');
        i += good ? length : 1;
    }
}

struct Line {
    size_t begin, end;
};

int kerning(Page& page, char32_t previous, char32_t code) {
    return previous ? TTF_GetFontKerningSizeGlyphs32(page.font, previous, code) : 0;
}

float measure(Page& page, const std::vector<char32_t>& codes, size_t begin, size_t end) {
    float width = 0.0f;
    char32_t previous = 0;
    for (size_t i = begin; i < end; ++i) {
        width += kerning(page, previous, codes[i]) + glyphOf(page, codes[i]).advance;
        previous = codes[i];
    }
    return width;
}

void breakLines(Page& page, const std::vector<char32_t>& codes, bool wrap, float boxWidth, std::vector<Line>& lines) {
    lines.clear();
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t begin = 0, lastSpace = kNone;
    float x = 0.0f;
    char32_t previous = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const char32_t code = codes[i];
        if (code == U'\n') {
            lines.push_back({begin, i});
            begin = i + 1;
            lastSpace = kNone;
            x = 0.0f;
            previous = 0;
            continue;
        }
        const float step = kerning(page, previous, code) + glyphOf(page, code).advance;
        if (wrap && boxWidth > 0.0f && code != U' ' && x + step > boxWidth && lastSpace != kNone) {
            // The word that does not fit moves to the next line; the space it broke at is dropped.
            lines.push_back({begin, lastSpace});
            begin = lastSpace + 1;
            lastSpace = kNone;
            x = measure(page, codes, begin, i) + glyphOf(page, code).advance +
                (i > begin ? kerning(page, codes[i - 1], code) : 0);
        } else {
            x += step;
        }
        if (code == U' ') lastSpace = i;
        previous = code;
    }
    lines.push_back({begin, codes.size()});
}

} // namespace

std::string_view layout(std::string_view text, const LayoutOptions& options, const Vec2& box, const Color& colour,
                        std::vector<Vertex>& out) {
    Page* page = pageFor(clamp(options.size, kMinSize, kMaxSize), options.bold);
    if (!page) return {};
    static std::vector<char32_t> codes;
    static std::vector<Line> lines;
    decode(text, codes);
    breakLines(*page, codes, options.wrap, box.x, lines);

    const int column = static_cast<int>(options.alignment) % 3;
    const int row = static_cast<int>(options.alignment) / 3;
    const float lineHeight = page->lineSkip * options.lineSpacing;
    const float blockHeight = page->fontHeight + lineHeight * static_cast<float>(lines.size() - 1);
    const float blockTop = row == 0 ? 0.0f : row == 1 ? (box.y - blockHeight) * 0.5f : box.y - blockHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        size_t end = lines[l].end;
        while (end > lines[l].begin && codes[end - 1] == U' ') --end;
        const float width = measure(*page, codes, lines[l].begin, end);
        const float left = column == 0 ? 0.0f : column == 1 ? (box.x - width) * 0.5f : box.x - width;
        // Whole-pixel line origins keep glyphs sharp at a canvas scale of 1.
        float pen = std::round(left);
        const float top = std::round(blockTop + lineHeight * static_cast<float>(l));
        char32_t previous = 0;
        for (size_t i = lines[l].begin; i < end; ++i) {
            const Glyph& g = glyphOf(*page, codes[i]);
            pen += kerning(*page, previous, codes[i]);
            previous = codes[i];
            if (g.visible) {
                const float x0 = pen + g.offsetX, y0 = top + g.offsetY;
                const float x1 = x0 + g.w, y1 = y0 + g.h;
                const float u0 = g.x, v0 = g.y, u1 = g.x + g.w, v1 = g.y + g.h;
                const Vertex topLeft{{x0, y0}, colour, {u0, v0}};
                const Vertex topRight{{x1, y0}, colour, {u1, v0}};
                const Vertex bottomRight{{x1, y1}, colour, {u1, v1}};
                const Vertex bottomLeft{{x0, y1}, colour, {u0, v1}};
                out.insert(out.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
            }
            pen += g.advance;
        }
    }
    return page->name;
}

void uploadPages() {
    for (auto& [key, page] : pages()) {
        if (!page->font || !page->dirty) continue;
        Textures::addImage(page->name, kPageWidth, page->height, page->rgba);
        page->dirty = false;
    }
}

} // namespace rt::Fonts
