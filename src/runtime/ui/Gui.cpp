/*
 * Collects the GUI calls of one frame and hands them on as draw items. Drawing calls append
 * triangles to one shared vertex buffer and record a command with the texture, the current depth
 * and the vertex range; the current colour is multiplied into the vertices straight away. Calls
 * reach the shared pass through a check that starts a new frame when the frame count has moved on.
 * At the end, submit turns the commands into items in call order.
 */
#include "rt/ui/Gui.hpp"

#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

#include <set>

namespace rt {

// Reads into a copy, so a failure in any member leaves the caller's style as it was. Absent keys
// keep the values the style already had.
std::string FieldCodec<GuiStyle>::read(const Json& j, GuiStyle& out, LoadContext& ctx) {
    if (!j.is_object()) {
        return "a style {\"color\", \"fontSize\", \"bold\", \"alignment\", \"wrap\"}, got " + detail::describe(j);
    }
    GuiStyle style = out;
    std::string error;
    auto member = [&](const char* key, auto& value) {
        // After the first failure the remaining members are skipped, so the message names the
        // first bad key in the order of the calls below.
        if (!error.empty() || !j.contains(key)) return;
        error = FieldCodec<std::remove_reference_t<decltype(value)>>::read(j[key], value, ctx);
        if (!error.empty()) error = std::string("\"") + key + "\": " + error;
    };
    member("color", style.color);
    member("fontSize", style.fontSize);
    member("bold", style.bold);
    member("alignment", style.alignment);
    member("wrap", style.wrap);
    if (error.empty()) out = style;
    return error;
}

Json FieldCodec<GuiStyle>::write(const GuiStyle& v) {
    return Json{{"color", FieldCodec<Color>::write(v.color)},
                {"fontSize", v.fontSize},
                {"bold", v.bold},
                {"alignment", FieldCodec<TextAlignment>::write(v.alignment)},
                {"wrap", v.wrap}};
}

namespace Gui {
namespace {

struct Command {
    std::string_view texture;
    int depth = 0;
    // Offsets into Pass::vertices rather than pointers, because the vector may move its storage as
    // later calls append.
    uint32_t first = 0;
    uint32_t count = 0;
};

struct Pass {
    // Starts at a value the frame count does not reach, so the first GUI call begins a frame.
    uint64_t frame = UINT64_MAX;
    int depth = 0;
    Color color{1.0f};
    std::vector<Vertex> vertices;
    std::vector<Command> commands;
};

Pass pass;

// Without the UI service's call at the frame's start, the first GUI call of a new frame drops the
// previous frame's items.
Pass& current() {
    if (pass.frame != Time::frameCount()) beginFrame();
    return pass;
}

// Draw items refer to texture names by view; interned names outlive every frame.
std::string_view intern(std::string_view name) {
    // A set does not move its strings when it grows, which keeps earlier views valid. The
    // transparent comparison finds a view without building a string.
    static std::set<std::string, std::less<>> names;
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return *it;
}

// Call after appending the vertices: the count is whatever lies between first and the end of the
// buffer.
void addCommand(Pass& p, std::string_view texture, uint32_t first) {
    p.commands.push_back({texture, p.depth, first, static_cast<uint32_t>(p.vertices.size()) - first});
}

// Here y runs down, so rect.y is the top edge. The two triangles share the diagonal from top left
// to bottom right.
void quad(const Rect& rect, const Vec2& uvMin, const Vec2& uvMax, const Color& colour, std::string_view texture) {
    Pass& p = current();
    const Color c = colour * p.color;
    const Vertex topLeft{{rect.x, rect.y}, c, uvMin};
    const Vertex topRight{{rect.x + rect.width, rect.y}, c, {uvMax.x, uvMin.y}};
    const Vertex bottomRight{{rect.x + rect.width, rect.y + rect.height}, c, uvMax};
    const Vertex bottomLeft{{rect.x, rect.y + rect.height}, c, {uvMin.x, uvMax.y}};
    const auto first = static_cast<uint32_t>(p.vertices.size());
    p.vertices.insert(p.vertices.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
    addCommand(p, texture, first);
}

} // namespace

namespace {
// Depth and colour need resetting between components only once a component has changed them.
void resetBetweenComponents() {
    // The static initialiser installs the hook on the first call only; the comma expression just
    // supplies the value true.
    static const bool installed = (Scene::setBeforeEachGui(&resetState), true);
    (void)installed;
}
} // namespace

// Affects later calls only, since each command copies the depth when it is recorded.
void setDepth(int depth) {
    resetBetweenComponents();
    current().depth = depth;
}
int depth() { return current().depth; }
void setColor(const Color& color) {
    resetBetweenComponents();
    current().color = color;
}
const Color& color() { return current().color; }

void beginFrame() {
    pass.frame = Time::frameCount();
    pass.vertices.clear();
    pass.commands.clear();
    resetState();
}

// Works on the pass directly, so running it as a hook does not itself start a new frame.
void resetState() {
    pass.depth = 0;
    pass.color = Color(1.0f);
}

void drawTexture(const Rect& rect, const Sprite& sprite, const Color& color) {
    const SpriteData* s = sprite.data();
    if (!s) {
        quad(rect, Vec2(0.0f), Vec2(0.0f), color, {});
        return;
    }
    quad(rect, Vec2(s->x, s->y), Vec2(s->x + s->w, s->y + s->h), color, s->atlas);
}

// An image wins over a sprite of the same name. An empty name gives a plain coloured quad, while
// an unknown name draws nothing and is logged once.
void drawTexture(const Rect& rect, std::string_view texture, const Color& color) {
    if (texture.empty()) {
        quad(rect, Vec2(0.0f), Vec2(0.0f), color, {});
    } else if (const Textures::Image* image = Textures::image(texture)) {
        quad(rect, Vec2(0.0f), Vec2(image->width, image->height), color, intern(texture));
    } else if (SpriteCatalog::has(texture)) {
        drawTexture(rect, Sprite::find(texture), color);
    } else {
        static std::set<std::string, std::less<>> reported;
        if (reported.emplace(texture).second) log("gui: no image or sprite named '" + std::string(texture) + "'");
    }
}

void label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Pass& p = current();
    const auto first = static_cast<uint32_t>(p.vertices.size());
    const Fonts::LayoutOptions options{style.fontSize, style.bold, style.alignment, 1.0f, style.wrap};
    const std::string_view page = Fonts::layout(text, options, rect.size(), style.color * p.color, p.vertices);
    // Layout places glyphs relative to a box at (0, 0); this shifts only the vertices just added.
    // Text without visible glyphs adds none and so gets no command.
    for (size_t i = first; i < p.vertices.size(); ++i) p.vertices[i].position += rect.min();
    if (p.vertices.size() > first) addCommand(p, page, first);
}

void submit(DrawList& list) {
    // If no GUI call was made this frame, the pass still holds an older frame's items, which must
    // not be drawn again.
    if (pass.frame != Time::frameCount()) return;
    // Labels may have added glyphs to the pages this frame, so the page images are refreshed
    // before items refer to them.
    Fonts::uploadPages();
    for (const Command& c : pass.commands) {
        DrawItem item;
        item.space = DrawSpace::Gui;
        item.depth = static_cast<float>(c.depth);
        item.texture = c.texture;
        list.add(item, pass.vertices.data() + c.first, c.count);
    }
}

} // namespace Gui
} // namespace rt
