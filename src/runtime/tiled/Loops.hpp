#pragma once
/// Outlines of solid tile cells, for chain colliders that have no seams between tiles.
///
/// Cells lie on an integer lattice: cell (x, y) covers [x, x+1] x [y, y+1], y up. A cell is
/// empty, full, or a right triangle (a full cell missing one corner: the 45° slopes). Outlines
/// run with the solid on their left, so outer boundaries are counter-clockwise and holes
/// clockwise; collinear points are dropped and no outline visits a point twice (where solids
/// touch only at a corner, each side gets its own outline).
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace rt::tiled {

enum class CellShape : uint8_t {
    Empty,
    Full,
    NoTopLeft,     ///< slope rising to the right (solid bottom-left, bottom-right, top-right)
    NoTopRight,    ///< slope falling to the right
    NoBottomLeft,  ///< ceiling slope: solid top-left, top-right, bottom-right
    NoBottomRight, ///< ceiling slope: solid top-left, top-right, bottom-left
};

/// The shape mirrored left-right and/or top-bottom.
CellShape flipped(CellShape shape, bool flipX, bool flipY);
/// Both shapes in one cell. Two different triangles count as a full cell.
CellShape combined(CellShape a, CellShape b);

/// A dense grid of cells with its own origin on the lattice.
class SolidGrid {
public:
    SolidGrid(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    /// Adds a shape to a cell (combined with what is there); outside the grid is ignored.
    void add(int x, int y, CellShape shape);
    /// Empty outside the grid.
    CellShape at(int x, int y) const;

private:
    int width_;
    int height_;
    std::vector<CellShape> cells_;
};

using Outline = std::vector<glm::ivec2>;

/// Closed outlines of every solid region, each starting at its lowest, then leftmost point,
/// in a fixed order (by that start point).
std::vector<Outline> traceOutlines(const SolidGrid& grid);

} // namespace rt::tiled
