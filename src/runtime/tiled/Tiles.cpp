// Tilesets, tile layer data and the solid ground they make.
//
// Tile data faults are counted per kind and layer, so a layer full of one bad tile id gives
// one line (with the first cell and how many more), not a line per cell.
#include "Format.hpp"

#include "rt/core/LayerMask.hpp"
#include "rt/core/SceneLoader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace fs = std::filesystem;

namespace rt::tiled {
namespace {

// Turns Tiled's tile ids into palette-indexed layers and the outlines of solid ground.
// Tilesets::read, or addFile for a single file, must run first, because readTileLayer resolves a
// cell's id through Tilesets::find. readTileLayer decodes a layer into regions, works out the box
// they cover, then fills the cells and hands tagged tiles to the shared GroundCollector.
// GroundCollector::build belongs after the last layer, since it merges cells of different layers
// into common outlines. Bad input is reported through MapContext::fault, and reading goes on with
// the next cell, tile, tileset or layer.
constexpr uint32_t kFlipX = 0x80000000u;
constexpr uint32_t kFlipY = 0x40000000u;
constexpr uint32_t kDiagonal = 0x20000000u;
// Bit 0x10000000 is in none of the four masks, so splitGid drops it. The mask doubles as the upper
// limit for firstgid, tilecount and tile ids, which keeps a first id plus a local id well inside
// 32 bits.
constexpr uint32_t kTileBits = 0x0FFFFFFFu;

std::optional<int64_t> wholeNumber(const Json& owner, const char* key) {
    auto it = owner.find(key);
    if (it == owner.end() || !it->is_number_integer()) return std::nullopt;
    return detail::wholeNumber(*it); // refuses what int64 cannot hold
}

std::string cellLabel(int64_t x, int64_t y) { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Values of standard base64 text; anything else is refused.
std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    // Each character shifts in 6 bits, and a byte leaves as soon as 8 are waiting. For "AQAAAA=="
    // the waiting count runs 6, 12 to 4, 10 to 2, 8 to 0, and the bytes are 1, 0, 0, 0. Old bits
    // shift out of the top of the buffer harmlessly, because only the low ones are read.
    uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int v = value(c);
        // Padding may only end the text: a digit after '=' refuses the whole string, while white
        // space is skipped anywhere.
        if (v < 0 || padding) return std::nullopt;
        buffer = (buffer << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((buffer >> bits) & 0xFFu));
        }
    }
    // Fewer than 8 bits can be left over here, such as the 4 spare bits before "==", and they are
    // dropped.
    return out;
}

// One rectangle of tile ids: a finite layer's data or one chunk of an infinite one.
struct Region {
    // x and y are the cell of the top-left corner. They stay 0 for a finite layer and may be
    // negative for a chunk.
    int64_t x = 0, y = 0, width = 0, height = 0;
    std::vector<uint32_t> gids;
};

// Returns an empty string on success, otherwise the fault text for the caller to report. The
// region's size must already be set by readSize, because the data is checked against it; on
// success gids holds exactly width * height ids, row by row from the top.
std::string decodeRegion(const Json& data, const std::string& encoding, Region& region) {
    const int64_t count = region.width * region.height;
    if (encoding == "csv") {
        if (!data.is_array()) return "\"data\" must be a list of tile ids";
        if (int64_t(data.size()) != count) {
            return "data has " + std::to_string(data.size()) + " cells, expected " + std::to_string(region.width) +
                   " x " + std::to_string(region.height) + " = " + std::to_string(count);
        }
        region.gids.reserve(size_t(count));
        for (const Json& v : data) {
            const auto gid = rawGid(v);
            if (!gid) return "data holds " + detail::describe(v) + ", expected tile ids (whole numbers 0..4294967295)";
            region.gids.push_back(*gid);
        }
        return {};
    }
    if (!data.is_string()) return "base64 \"data\" must be a string";
    const auto bytes = decodeBase64(data.get<std::string>());
    if (!bytes) return "\"data\" is not valid base64";
    // Each id takes four bytes. This exact check is what keeps the pointer reads in the loop below
    // inside the decoded bytes.
    if (int64_t(bytes->size()) != count * 4) {
        return "data has " + std::to_string(bytes->size() / 4) + " cells, expected " + std::to_string(region.width) +
               " x " + std::to_string(region.height) + " = " + std::to_string(count);
    }
    region.gids.resize(size_t(count));
    for (size_t i = 0; i < region.gids.size(); ++i) {
        const uint8_t* b = bytes->data() + i * 4;
        // Ids are stored lowest byte first, so 05 00 00 80 becomes 0x80000005, tile 5 flipped
        // horizontally. Building the value by shifts makes it independent of the machine's byte
        // order, and the casts keep the top byte from being shifted into the sign bit of an int.
        region.gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return {};
}

std::string readSize(const Json& owner, Region& region) {
    const auto w = wholeNumber(owner, "width");
    const auto h = wholeNumber(owner, "height");
    if (!w || !h) return "needs whole-number \"width\" and \"height\"";
    if (*w < 0 || *h < 0) return "has a negative size " + std::to_string(*w) + " x " + std::to_string(*h);
    // Each side is tested before the product, so the multiplication only runs on two numbers that
    // are already bounded. A size of zero passes and gives an empty region.
    if (*w > kMaxCells || *h > kMaxCells || *w * *h > kMaxCells) {
        return "is too large (" + std::to_string(*w) + " x " + std::to_string(*h) + " cells; at most " +
               std::to_string(kMaxCells) + ")";
    }
    region.width = *w;
    region.height = *h;
    return {};
}

// Faults of one layer's cells, one line per kind.
class CellFaults {
public:
    // The text itself is the key that merges faults, so it must not contain the cell position.
    // Three cells with the same text keep the first cell's label and a count of 2 more. The linear
    // search suits a short list of distinct faults.
    void add(const std::string& what, int64_t x, int64_t y) {
        for (auto& entry : entries_) {
            if (entry.what == what) {
                ++entry.more;
                return;
            }
        }
        entries_.push_back({what, cellLabel(x, y), 0});
    }
    void report(const MapContext& map, const std::string& layer) const {
        for (const auto& e : entries_) {
            std::string line = e.what;
            if (e.more > 0) line += " (and " + std::to_string(e.more) + " more cells)";
            map.fault("layer " + layer + " " + e.firstCell, line);
        }
    }

private:
    struct Entry {
        std::string what;
        std::string firstCell;
        int64_t more;
    };
    std::vector<Entry> entries_;
};

} // namespace

std::optional<uint32_t> rawGid(const Json& j) {
    // Unsigned values need their own branch: the library also calls them integers, and one above
    // the int64 range would wrap to a negative number if read as signed. The signed branch then
    // serves integers that are stored as signed.
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        // The full 32-bit range is allowed because the flip flags sit in the top bits: 2147483649
        // is 0x80000001, tile 1 flipped horizontally.
        return v <= std::numeric_limits<uint32_t>::max() ? std::optional<uint32_t>(uint32_t(v)) : std::nullopt;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        return v >= 0 && v <= int64_t(std::numeric_limits<uint32_t>::max()) ? std::optional<uint32_t>(uint32_t(v)) : std::nullopt;
    }
    return std::nullopt;
}

// For example 0xC0000005 gives tile 5 with both flips set and no diagonal. A tile of 0 means an
// empty cell to readTileLayer.
Gid splitGid(uint32_t raw) {
    return {raw & kTileBits, (raw & kFlipX) != 0, (raw & kFlipY) != 0, (raw & kDiagonal) != 0};
}

// Returns false only when the tileset is not an object at all; a bad tile list, tile or property
// is reported and the rest is kept. The caller sets the label first, since the faults quote it.
bool Tilesets::readTileset(const Json& j, Tileset& set, const MapContext& map) {
    if (!j.is_object()) {
        map.fault(set.label, "expected a tileset object");
        return false;
    }
    // An absent or unusable count is not a fault here. The set keeps its default count, and find
    // still accepts the ids listed under "tiles".
    if (auto count = wholeNumber(j, "tilecount"); count && *count > 0 && *count <= int64_t(kTileBits)) {
        set.tileCount = uint32_t(*count);
    }
    auto tiles = j.find("tiles");
    if (tiles == j.end()) return true;
    if (!tiles->is_array()) {
        map.fault(set.label, "\"tiles\" must be a list");
        return true;
    }
    for (const Json& t : *tiles) {
        const auto id = t.is_object() ? wholeNumber(t, "id") : std::nullopt;
        if (!id || *id < 0 || *id > int64_t(kTileBits)) {
            map.fault(set.label, "a tile without a valid \"id\"");
            continue;
        }
        const std::string where = set.label + " tile " + std::to_string(*id);
        TileInfo info;
        // propertyList returns a map sorted by name, so "layer" is handled before "tag". Clearing
        // the tag on the spot would be undone by the later "tag" property, hence the flag that is
        // applied after the loop.
        bool layerRefused = false;
        for (const auto& [name, property] : propertyList(t, map, where)) {
            // The unchecked lookup relies on propertyList, which lets through only properties that
            // have a "value".
            const Json& value = property["value"];
            if (name != "sprite" && name != "tag" && name != "layer" && name != "shape") {
                map.fault(where, "property '" + name + "' is not one of sprite, tag, layer, shape");
                continue;
            }
            if (!value.is_string()) {
                map.fault(where, "property '" + name + "' must be a string");
                continue;
            }
            const auto text = value.get<std::string>();
            if (name == "sprite") {
                info.sprite = text;
            } else if (name == "tag") {
                info.tag = text;
            } else if (name == "layer") {
                if (Layers::byName(text) < 0) {
                    map.fault(where, "property 'layer': '" + text + "' is not a physics layer of project.json");
                    layerRefused = true;
                    continue;
                }
                info.physicsLayer = text;
            } else if (text == "full") {
                info.shape = CellShape::Full;
            } else if (text == "slopeUp") {
                // A slope that rises to the right leaves the top-left corner of its cell open;
                // slopeDown is the mirror image. Flips of the placed tile are applied later, in
                // GroundCollector::add.
                info.shape = CellShape::NoTopLeft;
            } else if (text == "slopeDown") {
                info.shape = CellShape::NoTopRight;
            } else {
                map.fault(where, "property 'shape': expected full, slopeUp or slopeDown, got '" + text + "'");
            }
        }
        // A tile whose physics layer was refused stays art only.
        if (layerRefused) info.tag.clear();
        // When an id is listed twice the later entry replaces the earlier one. A tile without
        // properties is stored as well, and find then reports the missing sprite.
        set.tiles[uint32_t(*id)] = std::move(info);
    }
    return true;
}

void Tilesets::read(const Json& list, const MapContext& map) {
    if (!list.is_array()) {
        map.fault("tilesets", "expected a list");
        return;
    }
    for (const Json& entry : list) {
        const auto first = entry.is_object() ? wholeNumber(entry, "firstgid") : std::nullopt;
        // First ids start at 1 because id 0 stands for an empty cell.
        if (!first || *first < 1 || *first > int64_t(kTileBits)) {
            map.fault("tilesets", "an entry without a valid \"firstgid\"");
            continue;
        }
        Tileset set;
        set.firstGid = uint32_t(*first);
        if (auto source = entry.find("source"); source != entry.end()) {
            if (!source->is_string()) {
                map.fault("tilesets", "\"source\" must be a file name");
                continue;
            }
            std::string error;
            const std::string file = map.contentFile(map.folder, source->get<std::string>(), error);
            if (file.empty()) {
                map.fault("tileset " + source->get<std::string>(), "expected " + error);
                continue;
            }
            const std::string extension = fs::path(file).extension().string();
            if (extension != ".tsj" && extension != ".json") {
                map.fault("tileset " + file, "only JSON tilesets load; export it as .tsj");
                continue;
            }
            set.file = file;
            set.label = "tileset " + file;
            // The file is read into a report of its own, and its faults are then passed on through
            // map.fault, so that each line also names the map that uses the tileset.
            LoadReport readReport;
            const Json j = SceneLoader::readJson(SceneLoader::resolveContentPath(file), file, readReport);
            for (const auto& fault : readReport.faults) map.fault("tileset", fault.line);
            if (j.is_null()) continue;
            if (!readTileset(j, set, map)) continue;
        } else {
            const auto name = entry.find("name");
            // An embedded tileset leaves set.file empty, which is how firstGidOf knows to pass
            // over it.
            set.label = "tileset '" + (name != entry.end() && name->is_string() ? name->get<std::string>() : "?") + "'";
            if (!readTileset(entry, set, map)) continue;
        }
        sets_.push_back(std::move(set));
    }
    // find takes the last set whose first id is not above the wanted id, so the list must be in
    // ascending order after every read. The stable sort keeps list order for equal first ids, and
    // the later entry then wins.
    std::stable_sort(sets_.begin(), sets_.end(), [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
}

// Returns 0 when the file is not loaded. That cannot be mistaken for a result, as read refuses
// first ids below 1.
uint32_t Tilesets::firstGidOf(const std::string& contentFile) const {
    for (const auto& set : sets_) {
        if (!set.file.empty() && set.file == contentFile) return set.firstGid;
    }
    return 0;
}

// Returns the first id of the tileset, loading it behind all known ids if it is new, or 0 if it
// could not be loaded. The path must be spelled as contentFile returns it, since known files are
// compared as text.
uint32_t Tilesets::addFile(const std::string& contentFile, const MapContext& map) {
    if (const uint32_t known = firstGidOf(contentFile)) return known;
    uint32_t next = 1;
    for (const auto& set : sets_) {
        // A set reserves at least one id even with a count of 0, and more if it lists tiles beyond
        // its count. With first id 1 and 100 tiles the next free id is 101; if tile id 149 is
        // listed too, it is 1 + 149 + 1 = 151.
        uint32_t end = set.firstGid + std::max<uint32_t>(set.tileCount, 1);
        if (!set.tiles.empty()) end = std::max(end, set.firstGid + set.tiles.rbegin()->first + 1);
        next = std::max(next, end);
    }
    // Named relative to the content folder: read it as a list entry of its own folder.
    MapContext fromItsFolder = map;
    fromItsFolder.folder = fs::path(SceneLoader::resolveContentPath(contentFile)).parent_path();
    const Json list = Json::array({{{"firstgid", next}, {"source", fs::path(contentFile).filename().string()}}});
    const size_t before = sets_.size();
    read(list, fromItsFolder);
    // read reports a failure as a fault and adds nothing, so the growth of the list is the sign of
    // success.
    return sets_.size() > before ? next : 0;
}

// With sets starting at 1 and 101, id 105 belongs to the second set as its local tile 4. On
// failure tile is null and error holds the text to report. On success tile points into this
// object's own data, so the Tilesets must outlive its use.
Tilesets::Lookup Tilesets::find(uint32_t gid) const {
    Lookup result;
    const Tileset* owner = nullptr;
    for (const auto& set : sets_) {
        if (set.firstGid <= gid) owner = &set;
    }
    const uint32_t id = owner ? gid - owner->firstGid : 0;
    // An id past the tile count is still accepted when the set lists that tile, since local ids
    // can have gaps and run beyond the count.
    if (!owner || (id >= owner->tileCount && !owner->tiles.count(id))) {
        result.error = "tile " + std::to_string(gid) + " has no tileset";
        return result;
    }
    result.label = "tile " + std::to_string(gid) + " (" + owner->label + " id " + std::to_string(id) + ")";
    auto it = owner->tiles.find(id);
    if (it == owner->tiles.end() || it->second.sprite.empty()) {
        result.error = result.label + " has no 'sprite' property";
        return result;
    }
    result.tile = &it->second;
    return result;
}

// The pixel offset is part of the key because cells of layers shifted against each other do not
// line up on one whole-number grid. Layers with equal offsets share a group, so their touching
// tiles merge into one outline.
void GroundCollector::add(const TileInfo& tile, int worldX, int worldY, bool flipX, bool flipY, long offsetX,
                          long offsetY) {
    groups_[Key{tile.tag, tile.physicsLayer, offsetX, offsetY}].push_back({worldX, worldY, flipped(tile.shape, flipX, flipY)});
}

std::vector<TiledMap::GroundPart> GroundCollector::build(const MapContext& map) const {
    std::vector<TiledMap::GroundPart> parts;
    for (const auto& [key, cells] : groups_) {
        const auto& [tag, layer, offsetX, offsetY] = key;
        int minX = cells.front().x, maxX = minX, minY = cells.front().y, maxY = minY;
        for (const Cell& c : cells) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        const int64_t width = int64_t(maxX) - minX + 1;
        const int64_t height = int64_t(maxY) - minY + 1;
        if (width * height > kMaxCells) {
            map.fault("solid ground '" + tag + "'", "spans " + std::to_string(width) + " x " + std::to_string(height) +
                                                        " cells, more than " + std::to_string(kMaxCells));
            continue;
        }
        SolidGrid grid{int(width), int(height)};
        for (const Cell& c : cells) grid.add(c.x - minX, c.y - minY, c.shape);
        const Vec2 shift(float(minX) + float(offsetX) / float(map.tileSize), float(minY) - float(offsetY) / float(map.tileSize));
        auto part = std::find_if(parts.begin(), parts.end(), [&tag = tag, &layer = layer](const TiledMap::GroundPart& p) {
            return p.tag == tag && p.layer == layer;
        });
        if (part == parts.end()) {
            TiledMap::GroundPart made;
            made.tag = tag;
            made.layer = layer;
            made.name = "Solid " + tag + (layer == "Ground" ? "" : " (" + layer + ")");
            parts.push_back(std::move(made));
            part = parts.end() - 1;
        }
        for (const Outline& outline : traceOutlines(grid)) {
            std::vector<Vec2> loop;
            loop.reserve(outline.size());
            for (const glm::ivec2& p : outline) loop.push_back(Vec2(p) + shift);
            part->loops.push_back(std::move(loop));
        }
    }
    return parts;
}

void readTileLayer(const Json& layer, const LayerFrame& frame, const MapContext& map, const Tilesets& tilesets,
                   GroundCollector& ground, std::vector<TiledMap::TileLayerPart>& out) {
    const std::string where = "layer " + frame.path;
    std::string encoding = "csv";
    if (auto e = layer.find("encoding"); e != layer.end()) {
        if (!e->is_string() || (*e != "csv" && *e != "base64")) {
            map.fault(where, "\"encoding\" must be csv or base64");
            return;
        }
        encoding = e->get<std::string>();
    }
    if (auto c = layer.find("compression"); c != layer.end() && !(c->is_string() && c->get<std::string>().empty())) {
        const std::string kind = c->is_string() ? c->get<std::string>() : detail::describe(*c);
        map.fault(where, "tile data is compressed (" + kind +
                             "); save the layer uncompressed (tile layer format CSV or Base64 uncompressed)");
        return;
    }

    std::vector<Region> regions;
    if (map.infinite) {
        auto chunks = layer.find("chunks");
        if (chunks == layer.end() || !chunks->is_array()) {
            map.fault(where, "an infinite map's tile layer needs a list of \"chunks\"");
            return;
        }
        for (const Json& chunk : *chunks) {
            Region region;
            const bool placed = chunk.is_object() && wholeNumber(chunk, "x") && wholeNumber(chunk, "y");
            std::string error = placed ? readSize(chunk, region) : "needs whole-number \"x\" and \"y\"";
            if (error.empty()) {
                region.x = *wholeNumber(chunk, "x");
                region.y = *wholeNumber(chunk, "y");
                // Compared as they are: the magnitude of -2^63 is no int64.
                const auto tooFar = [](int64_t v) { return v < -kMaxCells || v > kMaxCells; };
                if (tooFar(region.x) || tooFar(region.y)) error = "lies too far out";
            }
            if (error.empty()) {
                error = chunk.contains("data") ? decodeRegion(chunk["data"], encoding, region) : "has no \"data\"";
            }
            if (!error.empty()) {
                map.fault(where + " chunk", error);
                continue;
            }
            regions.push_back(std::move(region));
        }
    } else {
        Region region;
        std::string error = readSize(layer, region);
        // Cells are placed on the map's grid, counted from its top row.
        if (error.empty() && (region.width != map.width || region.height != map.height)) {
            error = "is " + std::to_string(region.width) + " x " + std::to_string(region.height) +
                    " cells, the map " + std::to_string(map.width) + " x " + std::to_string(map.height);
        }
        if (error.empty()) error = layer.contains("data") ? decodeRegion(layer["data"], encoding, region) : "has no \"data\"";
        if (!error.empty()) {
            map.fault(where, error);
            return;
        }
        regions.push_back(std::move(region));
    }

    // A finite layer keeps the map's grid; an infinite one shrinks to its used cells, since Tiled
    // pads chunks to 16 x 16.
    int64_t minX = 0, minY = 0, maxX = 0, maxY = 0; // cells, maxima exclusive
    bool any = false;
    auto include = [&](int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
        minX = any ? std::min(minX, x0) : x0;
        minY = any ? std::min(minY, y0) : y0;
        maxX = any ? std::max(maxX, x1) : x1;
        maxY = any ? std::max(maxY, y1) : y1;
        any = true;
    };
    for (const Region& r : regions) {
        if (!map.infinite) {
            include(r.x, r.y, r.x + r.width, r.y + r.height);
            continue;
        }
        for (int64_t i = 0; i < int64_t(r.gids.size()); ++i) {
            if (r.gids[size_t(i)] == 0) continue;
            const int64_t x = r.x + i % r.width, y = r.y + i / r.width;
            include(x, y, x + 1, y + 1);
        }
    }
    if ((maxX - minX) * (maxY - minY) > kMaxCells) {
        map.fault(where, "chunks span " + std::to_string(maxX - minX) + " x " + std::to_string(maxY - minY) +
                             " cells, more than " + std::to_string(kMaxCells));
        return;
    }

    TiledMap::TileLayerPart part;
    part.name = layer.contains("name") && layer["name"].is_string() ? layer["name"].get<std::string>() : "Tile Layer";
    part.width = int(maxX - minX);
    part.height = int(maxY - minY);
    part.position = map.toWorld(double(minX * map.tileSize) + frame.offsetX, double(maxY * map.tileSize) + frame.offsetY);
    part.cells.resize(size_t(part.width) * size_t(part.height));
    part.color = Color(Vec3(frame.tint), frame.tint.a * frame.opacity);
    part.sortingLayer = frame.sortingLayer;
    part.order = frame.order;
    part.parallax = frame.parallax;
    const long groundOffsetX = std::lround(frame.offsetX);
    const long groundOffsetY = std::lround(frame.offsetY);

    // Per tile id: its palette slot and tile, looked up once (a layer repeats few tiles many times).
    struct Known {
        int16_t slot = -1;
        const TileInfo* tile = nullptr;
        std::string error;
    };
    std::unordered_map<uint32_t, Known> known;
    std::map<std::string, int16_t> paletteIndex;
    auto lookUp = [&](uint32_t id) -> const Known& {
        auto it = known.find(id);
        if (it != known.end()) return it->second;
        Known k;
        const auto found = tilesets.find(id);
        k.tile = found.tile;
        k.error = found.error;
        if (k.tile) {
            auto [slot, added] = paletteIndex.emplace(k.tile->sprite, int16_t(part.palette.size()));
            if (added && part.palette.size() >= size_t(std::numeric_limits<int16_t>::max())) {
                paletteIndex.erase(slot);
                k.tile = nullptr;
                k.error = "more distinct sprites than a layer holds";
            } else {
                if (added) part.palette.push_back(k.tile->sprite);
                k.slot = slot->second;
            }
        }
        return known.emplace(id, std::move(k)).first->second;
    };
    CellFaults faults;
    for (const Region& r : regions) {
        for (int64_t row = 0; row < r.height; ++row) {
            for (int64_t column = 0; column < r.width; ++column) {
                const Gid gid = splitGid(r.gids[size_t(row * r.width + column)]);
                if (gid.tile == 0) continue;
                const int64_t cx = r.x + column, cy = r.y + row;
                if (gid.diagonal) {
                    faults.add("tile " + std::to_string(gid.tile) +
                                   " is rotated (diagonal flip); only horizontal and vertical flips are drawn",
                               cx, cy);
                    continue;
                }
                const Known& tile = lookUp(gid.tile);
                if (!tile.tile) {
                    faults.add(tile.error, cx, cy);
                    continue;
                }
                const size_t gridX = size_t(cx - minX);
                const size_t gridY = size_t(maxY - 1 - cy);
                part.cells[gridY * size_t(part.width) + gridX] = {tile.slot, gid.flipX, gid.flipY};
                if (!tile.tile->tag.empty()) {
                    ground.add(*tile.tile, int(cx), int(map.height - 1 - cy), gid.flipX, gid.flipY, groundOffsetX,
                               groundOffsetY);
                }
            }
        }
    }
    faults.report(map, frame.path);
    out.push_back(std::move(part));
}

} // namespace rt::tiled
