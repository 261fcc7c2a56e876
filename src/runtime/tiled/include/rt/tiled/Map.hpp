#pragma once
/// Levels drawn in the Tiled map editor: JSON maps (.tmj) with JSON tilesets (.tsj, or embedded)
/// and object templates (.tj), loaded as scenes.
///
/// A level is the map plus the standard level frame (content/levels/frame.json unless the map
/// property "frame" names another): the frame's objects come first, then the map's objects in
/// layer order. One tile width is one world unit; the map's bottom edge is y = 0 and y grows up.
///
/// - Tile layers become one object each with a TileLayer (and a Parallax when the layer scrolls
///   at its own speed). Tiles carry the custom properties "sprite" (catalogue name, required),
///   "tag" (makes the tile solid ground with that tag), "layer" (physics layer, "Ground" by
///   default) and "shape" ("full", "slopeUp", "slopeDown").
/// - Solid cells of all tile layers, grouped by (tag, physics layer), become one static object
///   per group with one closed EdgeCollider per outline: outlines counter-clockwise, holes
///   clockwise, no seams between tiles.
/// - An object's class names a template ("level/coin" is templates/level/coin.json) and its
///   custom properties override "[Child/Path/]Component.field"; an object without class is a
///   plain object (a marker), or a decoration sprite when it shows a tile.
/// - Map properties set the frame's "parameters" ("idea", a note of what the level is about, is
///   kept for the level table only); the frame's "anchors" move frame objects onto
///   map objects; its "requires" names map objects every level must have.
///
/// Every fault is one line naming the map file and the layer or object it concerns; the rest of
/// the map still loads.
#include "rt/core/SceneLoader.hpp"
#include "rt/render/TileLayer.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rt {

/// Lets SceneLoader::loadFile (and so the build list and --check) load ".tmj" maps.
void registerTiledMaps();

namespace TiledMap {

/// One tile layer, ready to become an object with a TileLayer.
struct TileLayerPart {
    std::string name;
    Vec2 position{0.0f}; ///< bottom-left corner of cell (0, 0), world units
    int width = 0;
    int height = 0;
    std::vector<std::string> palette; ///< sprite names the cells index
    std::vector<TileLayer::Cell> cells; ///< row by row from the bottom row up
    Color color{1.0f};
    std::string sortingLayer = "Default";
    int order = 0;
    Vec2 parallax{1.0f}; ///< a Parallax is added when this is not (1, 1)
};

/// The solid ground of one (tag, physics layer) group.
struct GroundPart {
    std::string name; ///< "Solid Ground", "Solid Wall", ...
    std::string tag;
    std::string layer; ///< physics layer name
    std::vector<std::vector<Vec2>> loops; ///< world units, one closed outline each
};

/// Where a top-level object of the document came from, so loader faults can name it.
struct ObjectOrigin {
    std::string sceneName; ///< name of the object in the scene
    std::string scenePath; ///< path of the object in the scene ("Coin", "Far Hills/Cloud")
    int id = 0;            ///< Tiled object id; 0 for a frame object
    std::string name;      ///< Tiled name
    std::string className; ///< Tiled class (type), empty for plain objects
    Json entry;            ///< the object's document entry
    std::string wrapper;   ///< name of the parallax parent it sits under, or empty
};

/// A map converted to a scene document plus the parts added through the C++ API.
struct MapConversion {
    bool ok = false; ///< false when the map could not be read at all
    std::string file; ///< the map as named in messages (content-relative when inside content)
    std::string frameFile; ///< the level frame it was put in
    Json document;   ///< {"name", "settings"?, "objects"}: frame objects, then map objects
    std::vector<TileLayerPart> tileLayers;
    std::vector<GroundPart> ground;
    Vec2 parallaxOrigin{0.0f}; ///< the map's parallax origin in world units
    std::vector<ObjectOrigin> origins; ///< frame objects first, then map objects
};

/// Reads a map (path relative to the content folder, or absolute) and converts it; faults go to
/// report.
MapConversion convert(const std::string& file, LoadReport& report);
/// Converts a map already read; file names it in messages and anchors its relative paths.
MapConversion convert(const Json& map, const std::string& file, LoadReport& report);

/// Converts and loads a map into a new scene (nullptr when the map cannot be read at all).
std::unique_ptr<Scene> load(const std::string& file, int buildIndex, LoadReport& report);
/// The same for a map already read (file as for convert).
std::unique_ptr<Scene> load(const Json& map, const std::string& file, int buildIndex, LoadReport& report);

} // namespace TiledMap
} // namespace rt
