// Outlines of solid tile cells: exact outlines for the shapes level ground is made of, and the
// properties every outline must keep (closed, simple, solid on the left, no straight-on points,
// covering exactly the solid area) on random grids.
#include "tiled/Loops.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using rt::tiled::CellShape;
using rt::tiled::Outline;
using rt::tiled::SolidGrid;

// Rows from the top, as drawn: '#' full, '/' slope rising to the right, '\' falling, 'r' and
// 'L' the ceiling slopes (solid top and right / top and left), '.' empty.
SolidGrid gridOf(const std::vector<std::string>& rows) {
    SolidGrid grid(int(rows.front().size()), int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const int y = int(rows.size() - 1 - r);
        for (size_t x = 0; x < rows[r].size(); ++x) {
            static const std::map<char, CellShape> shapes = {
                {'#', CellShape::Full},         {'/', CellShape::NoTopLeft},     {'\\', CellShape::NoTopRight},
                {'r', CellShape::NoBottomLeft}, {'L', CellShape::NoBottomRight}, {'.', CellShape::Empty}};
            grid.add(int(x), y, shapes.at(rows[r][x]));
        }
    }
    return grid;
}

double cellArea(CellShape s) {
    if (s == CellShape::Empty) return 0.0;
    return s == CellShape::Full ? 1.0 : 0.5;
}

// Twice the signed area: positive counter-clockwise.
long twiceArea(const Outline& o) {
    long sum = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const auto& a = o[i];
        const auto& b = o[(i + 1) % o.size()];
        sum += long(a.x) * b.y - long(b.x) * a.y;
    }
    return sum;
}

// Every property an outline fed to a chain loop must have; returns what is wrong, or "".
std::string outlineFaults(const SolidGrid& grid, const std::vector<Outline>& outlines) {
    double solid = 0.0;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) solid += cellArea(grid.at(x, y));
    }
    long area = 0;
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> edges;
    for (const Outline& o : outlines) {
        if (o.size() < 3) return "an outline of fewer than 3 points";
        std::set<std::pair<int, int>> seen;
        for (size_t i = 0; i < o.size(); ++i) {
            if (!seen.insert({o[i].x, o[i].y}).second) return "an outline passes a point twice";
            const auto a = o[(i + o.size() - 1) % o.size()], b = o[i], c = o[(i + 1) % o.size()];
            const auto d1 = b - a, d2 = c - b;
            if (d1.x * d2.y - d1.y * d2.x == 0) return "a straight-on or folded-back point";
            if (!edges.insert({{b.x, b.y}, {c.x, c.y}}).second) return "two outlines share an edge";
        }
        area += twiceArea(o);
    }
    if (double(area) / 2.0 != solid) {
        return "outlines enclose " + std::to_string(double(area) / 2.0) + ", solid is " + std::to_string(solid);
    }
    return {};
}

struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Outline> expected;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class TiledLoopShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TiledLoopShapes, TracesExactOutlines) {
    const ShapeCase& c = GetParam();
    const SolidGrid grid = gridOf(c.rows);
    const auto outlines = rt::tiled::traceOutlines(grid);
    EXPECT_EQ(outlineFaults(grid, outlines), "");
    EXPECT_EQ(outlines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ground, TiledLoopShapes,
    ::testing::Values(
        // One loop along a row: no point between the tiles.
        ShapeCase{"Row", {"###"}, {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}}},
        ShapeCase{"LShape", {"#..", "###"}, {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}}}},
        // The hole runs clockwise.
        ShapeCase{"Hole",
                  {"###", "#.#", "###"},
                  {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
        // Solids touching at a corner get one outline each, never one through the shared point.
        ShapeCase{"CheckerboardCorner", {".#", "#."}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
        // Holes touching at a corner are cut apart the same way.
        ShapeCase{"HolesTouchingAtACorner",
                  {"####", "#.##", "##.#", "####"},
                  {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{2, 1}, {2, 2}, {3, 2}, {3, 1}}, {{1, 2}, {1, 3}, {2, 3}, {2, 2}}}},
        // A run of slopes is one straight diagonal and meets the flat ground without a seam.
        ShapeCase{"SlopeRunOntoFlatGround",
                  {"..##", "./##", "/###"},
                  {{{0, 0}, {4, 0}, {4, 3}, {2, 3}, {2, 2}}}},
        ShapeCase{"HillUpAndDown", {"/\\", "##"}, {{{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 1}}}},
        // Ceiling slopes under an overhang.
        ShapeCase{"CeilingSlopes", {"###", "r.L"}, {{{1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 1}, {3, 2}, {0, 2}, {0, 1}}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(TiledLoops, FlipsMoveTheMissingCorner) {
    EXPECT_EQ(rt::tiled::flipped(CellShape::NoTopLeft, true, false), CellShape::NoTopRight);
    EXPECT_EQ(rt::tiled::flipped(CellShape::NoTopLeft, false, true), CellShape::NoBottomLeft);
    EXPECT_EQ(rt::tiled::flipped(CellShape::NoTopRight, true, true), CellShape::NoBottomLeft);
    EXPECT_EQ(rt::tiled::flipped(CellShape::Full, true, true), CellShape::Full);
}

TEST(TiledLoops, TwoShapesInOneCellCombine) {
    EXPECT_EQ(rt::tiled::combined(CellShape::NoTopLeft, CellShape::NoTopLeft), CellShape::NoTopLeft);
    EXPECT_EQ(rt::tiled::combined(CellShape::NoTopLeft, CellShape::NoBottomRight), CellShape::Full);
    EXPECT_EQ(rt::tiled::combined(CellShape::Empty, CellShape::NoTopRight), CellShape::NoTopRight);
}

TEST(TiledLoops, RandomGroundKeepsEveryOutlineProperty) {
    std::mt19937 random(1234);
    const CellShape shapes[] = {CellShape::Empty,     CellShape::Empty,      CellShape::Full,         CellShape::Full,
                                CellShape::NoTopLeft, CellShape::NoTopRight, CellShape::NoBottomLeft, CellShape::NoBottomRight};
    for (int round = 0; round < 300; ++round) {
        SolidGrid grid(1 + int(random() % 14), 1 + int(random() % 10));
        for (int y = 0; y < grid.height(); ++y) {
            for (int x = 0; x < grid.width(); ++x) grid.add(x, y, shapes[random() % 8]);
        }
        const std::string faults = outlineFaults(grid, rt::tiled::traceOutlines(grid));
        ASSERT_EQ(faults, "") << "round " << round;
    }
}

TEST(TiledLoops, EmptyGridHasNoOutlines) { EXPECT_TRUE(rt::tiled::traceOutlines(SolidGrid(0, 0)).empty()); }

} // namespace
