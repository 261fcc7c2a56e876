#include "Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace artgen {

// Takes red, green and blue from bits 16 to 23, 8 to 15 and 0 to 7 and ignores higher bits.
// 0x8c2f5c gives 140/255, 47/255 and 92/255, about 0.55, 0.18 and 0.36.
Color hex(unsigned rgb, double alpha) {
    return Color{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Blends linearly, alpha included: t = 0 gives from and t = 1 gives to. t is not clamped, so
// values outside that range overshoot.
Color mix(Color from, Color to, double t) {
    return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t};
}

// The target takes the alpha of c, so only the hue and brightness move and transparency stays as
// it was.
Color lighten(Color c, double t) { return mix(c, Color{1, 1, 1, c.a}, t); }

// Darkens towards a deep violet instead of black, which keeps shadows coloured.
Color darken(Color c, double t) { return mix(c, Color{0.16, 0.10, 0.26, c.a}, t); }

Color withAlpha(Color c, double alpha) { return Color{c.r, c.g, c.b, alpha}; }

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

Color outlineColor() { return hex(0x2a1d33); }

PathFn circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }

// Adds a unit circle under a scaled transformation. Cairo fixes path points when they are added,
// so the restore leaves the shape intact. Both radii must be non-zero, because a zero scale puts
// the context into an error state.
PathFn ellipse(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

PathFn roundedRect(double x, double y, double w, double h, double radius) {
    return [=](cairo_t* cr) {
        // Limits the radius to half the shorter side so that corner arcs cannot overlap: 20 asked
        // for on a 30 by 34 box becomes 15. Cairo joins the arcs with straight lines by itself.
        double r = std::min({radius, w / 2, h / 2});
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
        cairo_close_path(cr);
    };
}

PathFn polygon(std::vector<Point> points) {
    return [points = std::move(points)](cairo_t* cr) {
        // With no current point the first cairo_line_to acts as a move, so the polygon does not
        // connect to an earlier shape.
        cairo_new_sub_path(cr);
        for (const Point& p : points) cairo_line_to(cr, p.x, p.y);
        cairo_close_path(cr);
    };
}

// Draws a closed Catmull-Rom curve through every point, one Bezier segment per point. Control
// points lie a sixth of the distance between the neighbours away: for (-40,50), (-8,40), (40,46),
// the first control after (-8,40) is about (5.3, 39.3). The curve may bulge past the points. The
// list must not be empty, since points[0] is read.
PathFn smoothClosed(std::vector<Point> points) {
    return [points = std::move(points)](cairo_t* cr) {
        const size_t n = points.size();
        auto at = [&](size_t i) { return points[i % n]; };
        cairo_new_sub_path(cr);
        cairo_move_to(cr, points[0].x, points[0].y);
        for (size_t i = 0; i < n; ++i) {
            // Adding n - 1 steps back one point without going below zero in unsigned arithmetic;
            // at() wraps the index.
            Point p0 = at(i + n - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
            cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                           p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
        }
        cairo_close_path(cr);
    };
}

// Puts both shapes into one path, to be painted in a single pass; drawUnion can then give them a
// common outline.
PathFn combine(PathFn a, PathFn b) {
    return [a = std::move(a), b = std::move(b)](cairo_t* cr) {
        a(cr);
        b(cr);
    };
}

Material material(Color base) {
    Material m;
    m.base = base;
    m.shade = darken(base, 0.32);
    m.highlight = lighten(base, 0.6);
    return m;
}

// A zero gradient makes the top colour equal the base, and the other two zeros make drawShape skip
// shade and highlight. The outline setting is left alone.
Material flatMaterial(Color base) {
    Material m = material(base);
    m.gradient = 0;
    m.shadeDepth = 0;
    m.highlightAlpha = 0;
    return m;
}

void strokeCurrentPath(cairo_t* cr, Color c, double width) {
    cairo_save(cr);
    // The path is already stored in device coordinates, so resetting the matrix changes only the
    // pen. Line width thus stays even when the caller has scaled or mirrored the drawing. The
    // stroke uses up the path.
    cairo_identity_matrix(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints in layers: gradient, shade, highlight, then outline. The PathFn may run three times, so
// it must produce the same path on each call.
void drawShape(cairo_t* cr, const PathFn& path, const Material& m) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x1, y1, x2, y2;
    // The extents must be read before cairo_clip, which clears the path. They size the gradient,
    // shade and highlight to the shape.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    const double w = x2 - x1, h = y2 - y1, side = std::min(w, h);
    cairo_clip(cr);

    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y1, 0, y2);
    Color top = lighten(m.base, m.gradient);
    cairo_pattern_add_color_stop_rgba(fill, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(fill, 1, m.base.r, m.base.g, m.base.b, m.base.a);
    cairo_set_source(cr, fill);
    cairo_paint(cr);
    cairo_pattern_destroy(fill);

    // The shade is the part of the shape not covered by a copy of itself moved up: a crescent
    // along the bottom that follows any outline, like light falling from above.
    if (m.shadeDepth > 0) {
        // Depth scales with the shorter side: a shape 26 by 30 with shadeDepth 0.14 shifts the
        // copy up by 3.64 and left by about 1.1, so the crescent also shows a little on the right.
        const double depth = m.shadeDepth * side;
        // The group is a separate layer. Clearing directly on the sprite would erase the gradient
        // and whatever was painted beneath.
        cairo_push_group(cr);
        setColor(cr, m.shade);
        cairo_paint(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_translate(cr, -depth * 0.3, -depth);
        cairo_new_path(cr);
        path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }

    if (m.highlightAlpha > 0) {
        // Places a soft spot a third of the way across and about a quarter down, at least 2 units
        // in radius. Its opacity comes from highlightAlpha, not from the highlight colour's own
        // alpha.
        const double cx = x1 + w * 0.33, cy = y1 + h * 0.27;
        const double rx = std::max(2.0, w * 0.26 * m.highlightSize * 2), ry = std::max(2.0, h * 0.17 * m.highlightSize * 2);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_pattern_t* spot = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        const Color hl = m.highlight;
        cairo_pattern_add_color_stop_rgba(spot, 0, hl.r, hl.g, hl.b, m.highlightAlpha);
        cairo_pattern_add_color_stop_rgba(spot, 0.55, hl.r, hl.g, hl.b, m.highlightAlpha * 0.8);
        cairo_pattern_add_color_stop_rgba(spot, 1, hl.r, hl.g, hl.b, 0);
        cairo_set_source(cr, spot);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(spot);
        cairo_restore(cr);
    }
    // Dropping the clip before the outline lets the outer half of the line show.
    cairo_restore(cr);

    if (m.outline) {
        cairo_new_path(cr);
        path(cr);
        strokeCurrentPath(cr, m.outlineColor, kOutlineWidth);
    }
}

void drawUnion(cairo_t* cr, const PathFn& path, const Material& m) {
    // Stroking every sub-path at twice the width and filling over it leaves only the outer half
    // of the line visible, so the outline follows the union and never crosses the inside.
    if (m.outline) {
        cairo_new_path(cr);
        path(cr);
        strokeCurrentPath(cr, m.outlineColor, kOutlineWidth * 2);
    }
    Material fill = m;
    // drawShape would otherwise stroke each sub-path again, across the inside of the union. The
    // fill must be opaque to hide the inner half of the wide stroke.
    fill.outline = false;
    drawShape(cr, path, fill);
}

void fillPath(cairo_t* cr, const PathFn& path, Color c) {
    cairo_new_path(cr);
    path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

void strokePath(cairo_t* cr, const PathFn& path, Color c, double width) {
    cairo_new_path(cr);
    path(cr);
    strokeCurrentPath(cr, c, width);
}

void strokeLine(cairo_t* cr, std::vector<Point> points, Color c, double width) {
    cairo_new_path(cr);
    for (const Point& p : points) cairo_line_to(cr, p.x, p.y);
    strokeCurrentPath(cr, c, width);
}

namespace {
void fillWithStops(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Color>> stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(g, at, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
}
}  // namespace

void verticalFill(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    fillWithStops(cr, y0, y1, {{0, top}, {1, bottom}});
}

void verticalFill(cairo_t* cr, double y0, double y1, Color top, Color middle, double middleAt, Color bottom) {
    fillWithStops(cr, y0, y1, {{0, top}, {middleAt, middle}, {1, bottom}});
}

void glow(cairo_t* cr, double cx, double cy, double radius, Color c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    // Opacity falls to 60% at 45% of the radius and to nothing at the rim: alpha 0.5 with radius
    // 20 gives 0.3 at distance 9. The colour itself stays the same, so the edge does not darken.
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, c.a * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Flattens a unit circle to 22% of its width: rx = 64 gives a half height of about 14. The
    // scale must precede cairo_set_source, which ties the gradient to the current transformation.
    // The path must be empty on entry, as it is not cleared here.
    cairo_scale(cr, rx, rx * 0.22);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.05, 0.15, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.05, 0.15, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void drawEye(cairo_t* cr, double cx, double cy, double rx, double ry, double lookX, double lookY, EyeLook look,
             Color iris, double browSlope) {
    const Color dark = outlineColor();
    // Lines scale with the eye but stay at least 2.5 wide: rx = 13 gives 4.16, rx = 7 gives 2.5.
    const double line = std::max(2.5, rx * 0.32);
    // These three looks are plain strokes that return early, ignoring gaze, iris and brow. With y
    // pointing down, Closed is the lower arc, Happy the upper one, and Hurt a chevron pointing
    // right.
    switch (look) {
        case EyeLook::Closed:
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy - ry * 0.1, rx * 0.85, 0.12 * M_PI, 0.88 * M_PI);
            strokeCurrentPath(cr, dark, line);
            return;
        case EyeLook::Happy:
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy + ry * 0.35, rx * 0.85, 1.12 * M_PI, 1.88 * M_PI);
            strokeCurrentPath(cr, dark, line);
            return;
        case EyeLook::Hurt:
            strokeLine(cr, {{cx - rx * 0.8, cy - ry * 0.6}, {cx + rx * 0.7, cy}, {cx - rx * 0.8, cy + ry * 0.6}}, dark, line);
            return;
        default:
            break;
    }
    Material white = material(hex(0xffffff));
    white.shade = hex(0xd8d4ee);
    white.highlightAlpha = 0;
    white.gradient = 0;
    white.shadeDepth = 0.14;
    drawShape(cr, ellipse(cx, cy, rx, ry), white);
    const double pupilScale = look == EyeLook::Wide ? 0.36 : 0.5;
    // For gaze values from -1 to 1 the pupil stays inside the eye along either axis: sideways the
    // furthest reach is 0.36 + 0.5 = 0.86 of rx.
    const double px = cx + lookX * rx * 0.36, py = cy + lookY * ry * 0.3;
    fillPath(cr, ellipse(px, py, rx * pupilScale, ry * pupilScale * 1.05), iris);
    fillPath(cr, circle(px + rx * pupilScale * 0.35, py - ry * pupilScale * 0.4, std::max(1.2, rx * 0.2)), hex(0xffffff));
    if (look == EyeLook::Angry) {
        // A heavy lid slanting down towards the nose gives the scowl.
        const double s = browSlope;
        cairo_save(cr);
        cairo_new_path(cr);
        ellipse(cx, cy, rx + 1, ry + 1)(cr);
        cairo_clip(cr);
        // With s = 0.5 the lid's lower edge runs from 0.375 ry above the centre at the left to
        // 0.075 ry below it at the right; a negative s mirrors this. The clip trims the rest to
        // the eye.
        fillPath(cr, polygon({{cx - rx * 1.3, cy - ry * (0.15 + 0.45 * s)}, {cx + rx * 1.3, cy - ry * (0.15 - 0.45 * s)}, {cx + rx * 1.3, cy - ry * 2}, {cx - rx * 1.3, cy - ry * 2}}),
                 dark);
        cairo_restore(cr);
    }
    // Repeats the outline because iris and lid may have covered its inner half.
    strokePath(cr, ellipse(cx, cy, rx, ry), dark, kOutlineWidth);
}

void drawEyePair(cairo_t* cr, double cx, double cy, double spacing, double rx, double ry, double lookX, double lookY,
                 EyeLook look, Color iris) {
    // The left eye is 6% smaller, and the opposite brow slopes make both lids fall towards the
    // middle.
    drawEye(cr, cx - spacing / 2, cy, rx * 0.94, ry * 0.94, lookX, lookY, look, iris, 0.5);
    drawEye(cr, cx + spacing / 2, cy, rx, ry, lookX, lookY, look, iris, -0.5);
}

void hazardStripes(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, Color{1.0, 0.76, 0.10, 1});
    cairo_paint(cr);
    setColor(cr, outlineColor());
    // Each stripe leans right by h on its way up, so starting at x - h puts the first stripe's top
    // at x and leaves no gap in the upper left corner. Stripes are 8 wide in a period of 16, and
    // the clip cuts off the overhang.
    for (double sx = x - h; sx < x + w + h; sx += 16) {
        cairo_move_to(cr, sx, y + h);
        cairo_line_to(cr, sx + 8, y + h);
        cairo_line_to(cr, sx + 8 + h, y);
        cairo_line_to(cr, sx + h, y);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void sparkleStar(cairo_t* cr, double cx, double cy, double r, Color c) {
    // Pulls the curves between the four tips in towards the centre: r = 10 gives control points
    // about 2.2 away from it, which makes thin rays.
    const double k = r * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k * 0.3, cy - k, cx + k, cy - k * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k * 0.3, cx + k * 0.3, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k * 0.3, cy + k, cx - k, cy + k * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k * 0.3, cx - k * 0.3, cy - k, cx, cy - r);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

namespace {

// Shared by drawing and measuring so both use the same face. If the font is not installed, cairo
// substitutes another and widths change.
void selectFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

}  // namespace

// Only appends the glyph outlines, with x at the start of the text and y on the baseline; the
// caller clears the path beforehand and paints it afterwards.
void textPath(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold) {
    selectFont(cr, size, bold);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
}

double textWidth(cairo_t* cr, const std::string& text, double size, bool bold) {
    selectFont(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The advance includes spaces at the ends, unlike the inked width. Size and bold must match
    // those given to textPath for the result to fit.
    return e.x_advance;
}

}  // namespace artgen
