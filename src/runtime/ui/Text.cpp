/*
 * Builds a text's vertices through Fonts::layout and turns them into the object's frame. It also
 * records the properties a build used, so a later change to them can be detected.
 */
#include "rt/ui/Text.hpp"

namespace rt {

void Text::reflect(Reflect<Text>& r) {
    reflectGraphic(r);
    r.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("bold", &Text::bold)
        .field("alignment", &Text::alignment)
        .field("lineSpacing", &Text::lineSpacing)
        .field("wrap", &Text::wrap);
}

void Text::populateMesh(const Rect& rect, std::vector<Vertex>& out) {
    // Vertices already in out belong to the caller, so only those appended from here on are
    // flipped.
    const size_t first = out.size();
    const Fonts::LayoutOptions options{fontSize, bold, alignment, lineSpacing, wrap};
    page_ = Fonts::layout(text, options, rect.size(), color, out);
    // Layout runs y down from the box's top-left; the object's frame runs y up.
    const float top = rect.y + rect.height;
    for (size_t i = first; i < out.size(); ++i) {
        // With rect.y = -20 and height 40, top is 20, so a layout y of 5 becomes 15.
        out[i].position = Vec2(rect.x + out[i].position.x, top - out[i].position.y);
    }
}

// Must cover the same properties as rememberSource and the layout call; one missing here would
// change without being noticed.
bool Text::sourceChanged() const {
    return text != built_.text || fontSize != built_.fontSize || bold != built_.bold || alignment != built_.alignment ||
           lineSpacing != built_.lineSpacing || wrap != built_.wrap || color != built_.color;
}

void Text::rememberSource() {
    built_.text = text;
    built_.fontSize = fontSize;
    built_.bold = bold;
    built_.alignment = alignment;
    built_.lineSpacing = lineSpacing;
    built_.wrap = wrap;
    built_.color = color;
}

} // namespace rt
