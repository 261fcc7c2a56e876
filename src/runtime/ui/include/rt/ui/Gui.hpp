#pragma once
/// The immediate-mode GUI pass: what components draw from onGUI, above every canvas.
///
/// Rectangles are in the 1280x720 design space (pixels of the design frame the window letterboxes,
/// origin at the top-left, y down); fullScreen() covers it.
/// Each item keeps the GUI depth set when it was drawn; lower depth draws on top, equal depths in
/// drawing order. The GUI colour multiplies everything drawn after it is set. Depth and colour
/// return to 0 and white at the start of every frame and, through resetState, before each
/// component's onGUI. Items live for their frame only: in a frame where nothing draws, nothing is
/// shown.
#include "rt/ui/Text.hpp"

#include <string_view>

namespace rt {

class DrawList;

/// How Gui::label draws its text.
struct GuiStyle {
    Color color{1.0f};
    int fontSize = 14;
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = false;
};

template <>
struct FieldCodec<GuiStyle> {
    static std::string read(const Json& j, GuiStyle& out, LoadContext& ctx);
    static Json write(const GuiStyle& v);
    static void copy(GuiStyle& dst, const GuiStyle& src, LoadContext&) { dst = src; }
};

namespace Gui {

/// The whole design space, (0, 0, 1280, 720).
inline Rect fullScreen() { return Rect{0.0f, 0.0f, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)}; }

void setDepth(int depth);
int depth();
void setColor(const Color& color);
const Color& color();

/// Stretches a sprite over the rectangle; an empty sprite draws a plain colour.
void drawTexture(const Rect& rect, const Sprite& sprite, const Color& color = Color(1.0f));
/// Stretches an in-memory image (rt::Textures) or a catalogue sprite of this name over the
/// rectangle; an empty name draws a plain colour, an unknown one nothing (logged once).
void drawTexture(const Rect& rect, std::string_view texture, const Color& color = Color(1.0f));
/// Lays out text in the rectangle.
void label(const Rect& rect, std::string_view text, const GuiStyle& style = {});

/// Adds this frame's GUI items to the draw list (DrawSpace::Gui, depth as drawn).
void submit(DrawList& list);
/// Drops the previous frame's items and returns to depth 0 and white; the UI service calls it at
/// the start of every frame (a new frame number does the same for the first call in it).
void beginFrame();
/// Back to depth 0 and white, keeping the frame's items: called before each component's onGUI,
/// so one component's depth and colour do not carry into the next one's drawing.
void resetState();

} // namespace Gui
} // namespace rt
