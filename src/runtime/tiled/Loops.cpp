// Solid cells to outlines: every cell side that borders a non-solid side becomes a directed
// edge with the solid on its left (slopes add their diagonal), then the edges are linked into
// closed walks. Where several edges leave one point (solids touching at a corner), the walk
// always takes the sharpest left turn, which keeps to the solid wedge it arrived along; a walk
// that still comes back through a point is cut there into separate outlines, so no outline
// touches itself.
#include "Loops.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

namespace rt::tiled {
namespace {

// One bit per side, so the covered sides of a cell fit in one mask and a neighbour's facing side
// is tested with a single "and".
enum Side : uint8_t { Bottom = 1, Right = 2, Top = 4, Left = 8 };

// Sides that the shape covers along their whole length. A triangle covers only the two that meet
// opposite its missing corner: NoTopLeft keeps Bottom and Right, and merely touches its top and
// left sides at an end point, so a neighbour's edge there stays a border.
uint8_t fullSides(CellShape shape) {
    switch (shape) {
    case CellShape::Empty: return 0;
    case CellShape::Full: return Bottom | Right | Top | Left;
    case CellShape::NoTopLeft: return Bottom | Right;
    case CellShape::NoTopRight: return Bottom | Left;
    case CellShape::NoBottomLeft: return Right | Top;
    case CellShape::NoBottomRight: return Top | Left;
    }
    return 0;
}

struct Edge {
    glm::ivec2 from;
    glm::ivec2 to;
};

// Compares y before x, so the smallest point is the lowest, then the leftmost. The edge sort, the
// search in traceOutlines and the start point of each outline all depend on this one order.
bool pointLess(const glm::ivec2& a, const glm::ivec2& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); }

std::vector<Edge> boundaryEdges(const SolidGrid& grid) {
    std::vector<Edge> edges;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            const CellShape shape = grid.at(x, y);
            if (shape == CellShape::Empty) continue;
            const uint8_t sides = fullSides(shape);
            const glm::ivec2 bl(x, y), br(x + 1, y), tr(x + 1, y + 1), tl(x, y + 1);
            // A side shared with a neighbour's full side is inside the solid.
            if ((sides & Bottom) && !(fullSides(grid.at(x, y - 1)) & Top)) edges.push_back({bl, br});
            if ((sides & Right) && !(fullSides(grid.at(x + 1, y)) & Left)) edges.push_back({br, tr});
            if ((sides & Top) && !(fullSides(grid.at(x, y + 1)) & Bottom)) edges.push_back({tr, tl});
            if ((sides & Left) && !(fullSides(grid.at(x - 1, y)) & Right)) edges.push_back({tl, bl});
            // The diagonal runs in the direction that closes the triangle with the solid on the
            // left: NoTopLeft goes bl to br, br to tr, then tr back to bl. It lies inside the
            // cell, so no neighbour can hide it.
            switch (shape) {
            case CellShape::NoTopLeft: edges.push_back({tr, bl}); break;
            case CellShape::NoTopRight: edges.push_back({br, tl}); break;
            case CellShape::NoBottomLeft: edges.push_back({tl, br}); break;
            case CellShape::NoBottomRight: edges.push_back({bl, tr}); break;
            default: break;
            }
        }
    }
    // Sorting by start point groups the edges that leave one point, which the binary search in
    // traceOutlines needs.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
        if (a.from != b.from) return pointLess(a.from, b.from);
        return pointLess(a.to, b.to);
    });
    return edges;
}

// Signed angle from direction a to direction b; positive turns left.
double turn(glm::ivec2 a, glm::ivec2 b) {
    // From (1, 0) to (0, 1) the cross product is 1 and the dot product 0, giving a quarter turn
    // left. An exact reversal would count as the sharpest left, but it cannot arise: a side full
    // in both cells yields no edge at all.
    const double cross = double(a.x) * b.y - double(a.y) * b.x;
    const double dot = double(a.x) * b.x + double(a.y) * b.y;
    return std::atan2(cross, dot);
}

// The casts through uint32_t keep a negative coordinate from sign-extending over the other half of
// the key.
uint64_t key(const glm::ivec2& p) { return (uint64_t(uint32_t(p.x)) << 32) | uint32_t(p.y); }

// Cuts a closed walk at every point it passes twice.
void splitAtRepeats(const Outline& walk, std::vector<Outline>& out) {
    // The stack holds the walk so far without repeats, and onStack gives each point's index in it.
    // For the walk A B C D B E, the second B sends out B C D, leaves A B on the stack, and the
    // rest ends as A B E.
    Outline stack;
    std::unordered_map<uint64_t, size_t> onStack;
    for (const glm::ivec2& p : walk) {
        auto seen = onStack.find(key(p));
        if (seen == onStack.end()) {
            onStack.emplace(key(p), stack.size());
            stack.push_back(p);
            continue;
        }
        const size_t at = seen->second;
        out.emplace_back(stack.begin() + long(at), stack.end());
        // The points cut off must leave the map too, or a later visit would find an index past the
        // end of the shortened stack. The repeated point itself stays in both.
        for (size_t i = at + 1; i < stack.size(); ++i) onStack.erase(key(stack[i]));
        stack.resize(at + 1);
    }
    if (!stack.empty()) out.push_back(std::move(stack));
}

// A point goes when the steps into and out of it have the same direction. In a 2 x 1 rectangle,
// (1, 0) lies between two steps of (1, 0): cross 0, dot 1, dropped. Asking for a positive dot
// product keeps a point where the path doubles back. Passes repeat until one drops nothing.
void dropCollinear(Outline& loop) {
    Outline kept;
    while (loop.size() > 3) {
        kept.clear();
        const size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            const glm::ivec2 a = loop[i] - loop[(i + n - 1) % n];
            const glm::ivec2 b = loop[(i + 1) % n] - loop[i];
            const bool straightOn = a.x * b.y - a.y * b.x == 0 && a.x * b.x + a.y * b.y > 0;
            if (!straightOn) kept.push_back(loop[i]);
        }
        if (kept.size() == n) return;
        loop.swap(kept);
    }
}

} // namespace

// Finds the one missing corner, mirrors its position and names the shape that lacks the new
// corner. NoTopLeft with flipX misses top and left, left becomes right, and the result is
// NoTopRight.
CellShape flipped(CellShape shape, bool flipX, bool flipY) {
    auto hasCorner = [&](bool top, bool left) {
        switch (shape) {
        case CellShape::Empty: return false;
        case CellShape::Full: return true;
        case CellShape::NoTopLeft: return !(top && left);
        case CellShape::NoTopRight: return !(top && !left);
        case CellShape::NoBottomLeft: return !(!top && left);
        case CellShape::NoBottomRight: return !(!top && !left);
        }
        return false;
    };
    if (shape == CellShape::Empty || shape == CellShape::Full) return shape;
    // The missing corner moves with the flip.
    for (bool top : {true, false}) {
        for (bool left : {true, false}) {
            if (hasCorner(top, left)) continue;
            const bool newTop = flipY ? !top : top;
            const bool newLeft = flipX ? !left : left;
            if (newTop) return newLeft ? CellShape::NoTopLeft : CellShape::NoTopRight;
            return newLeft ? CellShape::NoBottomLeft : CellShape::NoBottomRight;
        }
    }
    return shape;
}

// Empty changes nothing and Full absorbs everything, so the order in which shapes are added to a
// cell does not matter.
CellShape combined(CellShape a, CellShape b) {
    if (a == CellShape::Empty) return b;
    if (b == CellShape::Empty || a == b) return a;
    return CellShape::Full;
}

SolidGrid::SolidGrid(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      cells_(size_t(width_) * size_t(height_), CellShape::Empty) {}

void SolidGrid::add(int x, int y, CellShape shape) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    CellShape& cell = cells_[size_t(y) * size_t(width_) + size_t(x)];
    cell = combined(cell, shape);
}

CellShape SolidGrid::at(int x, int y) const {
    // boundaryEdges asks for neighbours at -1 and at width or height, and counts on getting Empty
    // there, so solids at the rim are closed off.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CellShape::Empty;
    return cells_[size_t(y) * size_t(width_) + size_t(x)];
}

std::vector<Outline> traceOutlines(const SolidGrid& grid) {
    const std::vector<Edge> edges = boundaryEdges(grid);
    std::vector<bool> used(edges.size(), false);
    auto leaving = [&](const glm::ivec2& p) {
        // The comparison looks only at the start point, so the end point in Edge{p, p} is a
        // filler.
        return std::equal_range(edges.begin(), edges.end(), Edge{p, p}, [](const Edge& a, const Edge& b) {
            return pointLess(a.from, b.from);
        });
    };
    std::vector<Outline> outlines;
    for (size_t start = 0; start < edges.size(); ++start) {
        if (used[start]) continue;
        Outline walk;
        size_t current = start;
        while (true) {
            used[current] = true;
            walk.push_back(edges[current].from);
            const glm::ivec2 arrival = edges[current].to - edges[current].from;
            auto [first, last] = leaving(edges[current].to);
            size_t next = edges.size();
            // Lower than any angle atan2 can return, so the first candidate is always taken.
            double best = -10.0;
            for (auto it = first; it != last; ++it) {
                const double t = turn(arrival, it->to - it->from);
                if (t > best) {
                    best = t;
                    next = size_t(it - edges.begin());
                }
            }
            // Every point has as many edges in as out, so the walk ends at its first edge.
            if (next == edges.size() || next == start || used[next]) break;
            current = next;
        }
        std::vector<Outline> pieces;
        splitAtRepeats(walk, pieces);
        for (Outline& loop : pieces) {
            dropCollinear(loop);
            if (loop.size() < 3) continue;
            // Makes the start point independent of the edge the walk happened to begin with.
            std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end(), pointLess), loop.end());
            outlines.push_back(std::move(loop));
        }
    }
    std::sort(outlines.begin(), outlines.end(), [](const Outline& a, const Outline& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), pointLess);
    });
    return outlines;
}

} // namespace rt::tiled
