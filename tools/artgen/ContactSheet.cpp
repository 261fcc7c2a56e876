// A review sheet: every sprite at (up to) actual size on a light checkerboard, labelled,
// grouped into sections by the first two parts of its name.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artgen {
namespace {

// Draws the sprites of a set, shrunk where too large, onto one labelled PNG. Cells are measured
// first, because their size depends on the width of their label, then wrapped into rows inside
// their section. The sections are then flowed across the sheet the same way. The height reached by
// that flow becomes the height of the image, so drawing can start only after the layout is
// finished.
constexpr int kSheetWidth = 3000;
constexpr int kMargin = 16;
constexpr int kLabelSize = 11;
constexpr int kHeaderSize = 18;
constexpr double kMaxCellWidth = 640, kMaxCellHeight = 256;

// x and y are relative to the section's corner until drawing. width and height include the padding
// and the label, so they are larger than the scaled sprite. The sprite is borrowed from the set.
struct Cell {
    const Sprite* sprite;
    std::string label;
    double scale;
    int x, y, width, height;
};

struct Section {
    std::string title;
    std::vector<Cell> cells;
    int x = 0, y = 0, width = 0, height = 0;
};

// Cells wrap at this width, so two full sections fit side by side: 16 + 1180 + 32 + 1180 = 2408,
// below the limit of 2984.
constexpr int kMaxSectionWidth = 1180;

// Splits at the second slash: "enemy/walker/walk/0" gives the section "enemy/walker" and the label
// "walk/0". With one slash it splits there, and a name without a slash serves as both.
std::string sectionOf(const std::string& name, std::string& label) {
    size_t first = name.find('/');
    size_t second = first == std::string::npos ? std::string::npos : name.find('/', first + 1);
    if (second == std::string::npos) second = first;
    if (second == std::string::npos) {
        label = name;
        return name;
    }
    label = name.substr(second + 1);
    return name.substr(0, second);
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Squares in the last row and column may overhang the rectangle, so they are clipped. Clipping
    // also empties the path, ready for the squares.
    cairo_clip(cr);
    setColor(cr, hex(0xdfe3ec));
    cairo_paint(cr);
    setColor(cr, hex(0xcfd4e0));
    for (int row = 0; row * 8 < h; ++row)
        for (int col = row % 2; col * 8 < w; col += 2) cairo_rectangle(cr, x + col * 8, y + row * 8, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void writeContactSheet(const SpriteSet& set, const std::filesystem::path& file) {
    // Measuring text needs a cairo context, but the real sheet cannot be created before its height
    // is known.
    Surface measure(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    cairo_t* mcr = cairo_create(measure.get());

    std::vector<Section> sections;
    for (const Sprite& s : set.sprites()) {
        std::string label;
        std::string title = sectionOf(s.name, label);
        auto found = std::find_if(sections.begin(), sections.end(), [&](const Section& x) { return x.title == title; });
        // insert may reallocate the vector, so the iterator it returns replaces the old one.
        if (found == sections.end()) found = sections.insert(sections.end(), Section{title, {}});
        // Never enlarges: a 1280x256 sprite gets min(1, 0.5, 1) = 0.5, a small one stays at 1.
        const double scale = std::min({1.0, kMaxCellWidth / s.width, kMaxCellHeight / s.height});
        const int labelWidth = int(std::ceil(textWidth(mcr, label, kLabelSize, false)));
        const int width = std::max(int(std::ceil(s.width * scale)), labelWidth) + 12;
        const int height = int(std::ceil(s.height * scale)) + kLabelSize + 14;
        found->cells.push_back(Cell{&s, label, scale, 0, 0, width, height});
    }

    // Lay out each section as a block (cells wrap inside it), then flow the blocks in rows.
    for (Section& section : sections) {
        int x = 0, rowY = kHeaderSize + 10, rowHeight = 0, width = 0;
        for (Cell& cell : section.cells) {
            // The x > 0 test keeps an overwide cell from leaving an empty row above it.
            if (x + cell.width > kMaxSectionWidth && x > 0) {
                x = 0;
                rowY += rowHeight + 8;
                rowHeight = 0;
            }
            cell.x = x;
            cell.y = rowY;
            x += cell.width + 8;
            width = std::max(width, x - 8);
            rowHeight = std::max(rowHeight, cell.height);
        }
        section.width = std::max(width, int(textWidth(mcr, section.title, kHeaderSize)));
        section.height = rowY + rowHeight;
    }
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (Section& section : sections) {
        if (x + section.width > kSheetWidth - kMargin && x > kMargin) {
            x = kMargin;
            y += rowHeight + 24;
            rowHeight = 0;
        }
        section.x = x;
        section.y = y;
        x += section.width + 32;
        rowHeight = std::max(rowHeight, section.height);
    }
    // From here y is the total sheet height; an empty set still gives 32.
    y += rowHeight + kMargin;
    cairo_destroy(mcr);

    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, y));
    cairo_t* cr = cairo_create(sheet.get());
    setColor(cr, hex(0x2c2f3d));
    cairo_paint(cr);
    for (const Section& section : sections) {
        cairo_new_path(cr);
        textPath(cr, section.title, section.x, section.y + kHeaderSize, kHeaderSize);
        setColor(cr, hex(0xffe7a8));
        cairo_fill(cr);
        // A copy, so moving it to sheet coordinates leaves the layout untouched.
        for (Cell cell : section.cells) {
            cell.x += section.x;
            cell.y += section.y;
            const double w = cell.sprite->width * cell.scale, h = cell.sprite->height * cell.scale;
            checker(cr, cell.x, cell.y, cell.width, h + 8);
            cairo_save(cr);
            // The translation comes before the scale, so the centring offset stays in sheet
            // pixels.
            cairo_translate(cr, cell.x + (cell.width - w) / 2, cell.y + 4);
            cairo_scale(cr, cell.scale, cell.scale);
            cairo_set_source_surface(cr, cell.sprite->image.get(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_new_path(cr);
            textPath(cr, cell.label, cell.x + 6, cell.y + h + 8 + kLabelSize + 2, kLabelSize, false);
            setColor(cr, hex(0xe8ecf4));
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace artgen
