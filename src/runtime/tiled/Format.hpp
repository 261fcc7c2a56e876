#pragma once
// Pieces of the Tiled map conversion shared by its source files: the map being read, tilesets,
// property values and the layers' accumulated placement.
#include "Loops.hpp"
#include "rt/tiled/Map.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace rt::tiled {

/// Cap on the cells of one layer, chunk area or ground group (a 2000 x 2000 map).
inline constexpr int64_t kMaxCells = 4'000'000;

/// The map being converted: its file, its measures and where faults go.
struct MapContext {
    std::string file;             ///< as shown in messages
    std::filesystem::path folder; ///< absolute folder of the map file
    LoadReport* report = nullptr;
    int tileSize = 64; ///< pixels per world unit
    int width = 0;     ///< tiles
    int height = 0;    ///< tiles
    bool infinite = false;

    void fault(const std::string& where, const std::string& what) const;
    /// Tiled pixels (y down from the top edge) to world units (y up from the bottom edge).
    Vec2 toWorld(double px, double py) const;
    /// A file named relative to `base` (a folder), as a content-relative path; empty (with
    /// error) when it leaves the content folder.
    std::string contentFile(const std::filesystem::path& base, const std::string& relative, std::string& error) const;
};

/// "#AARRGGBB" or "#RRGGBB" as a colour 0..1.
std::optional<Color> parseColor(const std::string& text);

/// A Tiled property list [{name, type, value, propertytype?}] as name -> property; malformed
/// entries are reported.
std::map<std::string, Json> propertyList(const Json& owner, const MapContext& map, const std::string& where);

/// Map objects by Tiled id, for object-typed properties.
struct ObjectIndex {
    struct Entry {
        std::string scenePath; ///< empty: the object has no name
        std::string label;     ///< for messages: 12 "Gate"
        bool sharedName = false;
    };
    std::map<int64_t, Entry> byId;
};

/// A property's value as a document value: numbers, bools and strings as they are (strings
/// holding a JSON array or object as that JSON), colours as [r, g, b, a], object ids as
/// {"ref": path}, class values as objects. Returns nullopt (error set) when it cannot convert.
std::optional<Json> propertyValue(const Json& property, const ObjectIndex& objects, std::string& error);

struct TileInfo {
    std::string sprite;
    std::string tag; ///< empty: not solid
    std::string physicsLayer = "Ground";
    CellShape shape = CellShape::Full;
};

struct Tileset {
    uint32_t firstGid = 0;
    uint32_t tileCount = 0; ///< ids below this exist even without a "tiles" entry
    std::string label;      ///< the tileset file, or "tileset 'name'" when embedded
    std::string file;       ///< content-relative file of an external tileset
    std::map<uint32_t, TileInfo> tiles;
};

/// A global tile id split into tile and flips.
struct Gid {
    uint32_t tile = 0;
    bool flipX = false;
    bool flipY = false;
    bool diagonal = false;
};
Gid splitGid(uint32_t raw);
/// A raw global tile id (with flip bits) from JSON; nullopt unless a whole number 0..2^32-1.
std::optional<uint32_t> rawGid(const Json& j);

/// The map's tilesets; reports each fault of a tileset once.
class Tilesets {
public:
    /// Reads the map's "tilesets" list (embedded or external .tsj).
    void read(const Json& list, const MapContext& map);
    /// Adds an external tileset at the next free gid (object templates that bring their own);
    /// returns its first gid, or 0 when it cannot be read.
    uint32_t addFile(const std::string& contentFile, const MapContext& map);
    /// First gid of an already read external tileset, or 0.
    uint32_t firstGidOf(const std::string& contentFile) const;

    struct Lookup {
        const TileInfo* tile = nullptr; ///< null: see error
        std::string error;
        std::string label; ///< "tile 7 (world1.tsj id 6)"
    };
    Lookup find(uint32_t gid) const;

private:
    bool readTileset(const Json& j, Tileset& set, const MapContext& map);
    std::vector<Tileset> sets_;
};

/// Placement and look a layer takes from itself and its group layers.
struct LayerFrame {
    std::string path;  ///< "Group/Layer", for messages
    double offsetX = 0.0; ///< pixels
    double offsetY = 0.0;
    float opacity = 1.0f;
    Color tint{1.0f};
    Vec2 parallax{1.0f};
    std::string sortingLayer = "Default";
    int order = 0;
};

/// Solid cells collected from every tile layer, grouped by tag, physics layer and the layer's
/// offset in whole pixels (cells of differently shifted layers never share a lattice).
class GroundCollector {
public:
    void add(const TileInfo& tile, int worldX, int worldY, bool flipX, bool flipY, long offsetX, long offsetY);
    /// Outlines per (tag, physics layer), in world units.
    std::vector<TiledMap::GroundPart> build(const MapContext& map) const;

private:
    struct Cell {
        int x, y;
        CellShape shape;
    };
    using Key = std::tuple<std::string, std::string, long, long>;
    std::map<Key, std::vector<Cell>> groups_;
};

/// Converts one tile layer into a TileLayerPart and feeds its solid cells to ground.
void readTileLayer(const Json& layer, const LayerFrame& frame, const MapContext& map, const Tilesets& tilesets,
                   GroundCollector& ground, std::vector<TiledMap::TileLayerPart>& out);

/// An object of an object layer, with its Tiled template already merged in.
struct RawObject {
    Json object;
    LayerFrame frame;
    std::string wrapper; ///< parallax parent name, or empty
    std::string templateLabel; ///< the .tj file it came from, for messages
};

/// Tiled object templates (.tj) read so far, by content-relative file (null: unreadable).
using TiledTemplates = std::map<std::string, Json>;

/// Reads an object layer's objects (merging Tiled templates) into raw objects.
void readObjectLayer(const Json& layer, const LayerFrame& frame, const std::string& wrapper, const MapContext& map,
                     Tilesets& tilesets, TiledTemplates& templates, std::vector<RawObject>& out);

/// The Tiled class of an object ("class", or "type" as Tiled 1.8 writes it).
std::string classOf(const Json& object);

/// Name the object's scene object will have.
std::string sceneNameOf(const RawObject& raw, const Tilesets& tilesets);

/// Converts the raw objects into document entries (with their origins), in order.
/// Objects that cannot be placed get an origin with a null entry, so out matches raws.
void convertObjects(const std::vector<RawObject>& raws, const MapContext& map, const Tilesets& tilesets,
                    const ObjectIndex& index, std::vector<TiledMap::ObjectOrigin>& out);

/// Builds the index of object ids for object-typed properties.
ObjectIndex indexObjects(const std::vector<RawObject>& raws);

/// "object 17 \"Walker\" (enemies/walker)" for messages.
std::string describeObject(const Json& object);

/// Whether a sorting layer name is one project.json defines (any name when none are defined).
bool knownSortingLayer(const std::string& name);

/// A scene loader fault about the converted document, named as the level designer sees the map:
/// a fault in a map object's entry (by the origin it carries) names the Tiled object, one in a
/// frame object names the frame; other faults are returned as they are.
LoadFault inMapTerms(const TiledMap::MapConversion& conversion, LoadFault fault);

} // namespace rt::tiled
