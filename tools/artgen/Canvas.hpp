#pragma once
/// Drawing vocabulary shared by every art module: colours, path builders and the
/// house style (vertical gradient, one shade, one soft highlight, constant outline).

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

/// An RGBA colour, each component in 0..1 (not premultiplied).
struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

/// A colour from 0xRRGGBB.
Color hex(unsigned rgb, double alpha = 1.0);
Color mix(Color from, Color to, double t);
Color lighten(Color c, double t);
/// Darkens towards a cool violet so shadows stay coloured instead of grey.
Color darken(Color c, double t);
Color withAlpha(Color c, double alpha);
void setColor(cairo_t* cr, Color c);

/// The one outline colour and width of the whole game, in pixels at the design resolution.
inline constexpr double kOutlineWidth = 3.0;
Color outlineColor();

/// Adds one or more closed sub-paths to the current path, in user coordinates.
using PathFn = std::function<void(cairo_t*)>;

struct Point {
    double x = 0, y = 0;
};

PathFn circle(double cx, double cy, double r);
PathFn ellipse(double cx, double cy, double rx, double ry);
PathFn roundedRect(double x, double y, double w, double h, double radius);
PathFn polygon(std::vector<Point> points);
/// A closed curve through the points (Catmull-Rom turned into Béziers): organic blobs.
PathFn smoothClosed(std::vector<Point> points);
/// Both paths as one (for shapes whose parts share a fill and an outline).
PathFn combine(PathFn a, PathFn b);

/// How a shape is coloured. `material(base)` derives the rest from one colour.
struct Material {
    Color base;
    Color shade;
    Color highlight;
    double gradient = 0.18;     ///< how much lighter the top of the shape is than its bottom
    double shadeDepth = 0.16;   ///< shade crescent thickness, as a fraction of the shape's smaller side
    double highlightSize = 0.5; ///< highlight radius, as a fraction of the shape's smaller side
    double highlightAlpha = 0.55;
    bool outline = true;
    Color outlineColor = artgen::outlineColor();
};
Material material(Color base);
Material flatMaterial(Color base);

/// Fills a shape in the house style and strokes its outline at a constant device width,
/// so art drawn under a scale or squash keeps the same line weight.
void drawShape(cairo_t* cr, const PathFn& path, const Material& m);
/// Like drawShape for overlapping sub-paths (clouds, bushes): one outline around their union.
void drawUnion(cairo_t* cr, const PathFn& path, const Material& m);
void fillPath(cairo_t* cr, const PathFn& path, Color c);
/// Strokes the current path in device pixels, with round joins and caps.
void strokeCurrentPath(cairo_t* cr, Color c, double width);
/// Strokes in device pixels whatever the current transformation.
void strokePath(cairo_t* cr, const PathFn& path, Color c, double width);
/// An open stroke (a line, a brow, a crack) with round caps in device pixels.
void strokeLine(cairo_t* cr, std::vector<Point> points, Color c, double width);
/// Fills the current path with a vertical gradient from y0 to y1 and clears the path.
void verticalFill(cairo_t* cr, double y0, double y1, Color top, Color bottom);
/// The same through a third colour `middleAt` (0..1) of the way down: a sky's band on its way to the horizon.
void verticalFill(cairo_t* cr, double y0, double y1, Color top, Color middle, double middleAt, Color bottom);
/// A soft radial glow, used behind pickups and effects.
void glow(cairo_t* cr, double cx, double cy, double radius, Color c);
/// A soft elliptic shadow on the ground below a character or enemy.
void groundShadow(cairo_t* cr, double cx, double cy, double rx);

enum class EyeLook { Open, Closed, Hurt, Angry, Happy, Wide };

/// A big cartoon eye: white, outlined, dark pupil looking towards (lookX, lookY) in -1..1,
/// with a catch light. Closed, hurt and happy eyes are drawn as strokes.
void drawEye(cairo_t* cr, double cx, double cy, double rx, double ry, double lookX, double lookY,
             EyeLook look, Color iris = Color{0.16, 0.12, 0.22, 1}, double browSlope = 0.5);
/// Two eyes side by side; angry lids slant down towards the middle.
void drawEyePair(cairo_t* cr, double cx, double cy, double spacing, double rx, double ry, double lookX, double lookY,
                 EyeLook look, Color iris = Color{0.16, 0.12, 0.22, 1});

/// A small deterministic random source, so every run draws the same scatter of details.
class Rng {
public:
    explicit Rng(unsigned seed) : state_(seed * 2654435761u + 1) {}
    /// Uniform in [0, 1).
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xffffff) / double(0x1000000);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned state_;
};

/// Yellow and dark diagonal warning stripes filling a rectangle.
void hazardStripes(cairo_t* cr, double x, double y, double w, double h);
/// A four-pointed twinkle star.
void sparkleStar(cairo_t* cr, double cx, double cy, double r, Color c);

/// Bold sans text added to the path (for outlined labels and the logo).
void textPath(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold = true);
/// Horizontal advance of `text` at that size.
double textWidth(cairo_t* cr, const std::string& text, double size, bool bold = true);

}  // namespace artgen
