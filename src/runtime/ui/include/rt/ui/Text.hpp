#pragma once
/// UI text: the Text graphic and the glyph layout it and the GUI pass share.
///
/// Text is UTF-8 (Cyrillic included) set in DejaVu Sans or DejaVu Sans Bold. Glyphs are rasterised
/// once per font size and style into a glyph page, an in-memory image registered with
/// rt::Textures under a name like "font/DejaVuSans-Bold/32"; every visible glyph is one quad of six
/// vertices (two triangles), and spaces, line breaks and glyphs without ink produce none. Layout
/// needs no window: only the font library is started, on first use.
#include "rt/ui/Graphic.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace rt {

/// Where text sits in its box.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

namespace Fonts {

struct LayoutOptions {
    int size = 14;         ///< pixels (canvas units for UI text)
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1.0f; ///< multiple of the font's line height
    bool wrap = true;         ///< break lines at spaces to fit the box width
};

/// Lays out text in a box of the given size and appends six vertices per visible glyph, positions
/// in pixels from the box's top-left corner (y down), UVs in glyph-page pixels, all in colour.
/// Returns the glyph page's texture name (valid for the program's run), or an empty name when the
/// font cannot be loaded (logged once).
std::string_view layout(std::string_view text, const LayoutOptions& options, const Vec2& box, const Color& colour,
                        std::vector<Vertex>& out);

/// Registers glyph pages that gained glyphs since the last call with rt::Textures; call before the
/// renderer draws.
void uploadPages();

} // namespace Fonts

/// A text label laid out in its UI rectangle.
class Text : public Graphic {
public:
    static void reflect(Reflect<Text>& r);

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;
    int fontSize = 14;
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;

    std::string_view texture() const override { return page_; }

protected:
    void populateMesh(const Rect& rect, std::vector<Vertex>& out) override;
    bool sourceChanged() const override;
    void rememberSource() override;

private:
    struct Source {
        std::string text;
        int fontSize = 0;
        bool bold = false;
        TextAlignment alignment = TextAlignment::UpperLeft;
        float lineSpacing = 1.0f;
        bool wrap = true;
        Color color{1.0f};
    };
    Source built_;
    std::string_view page_;
};

} // namespace rt
