// A Tiled map to a scene: the map's header and layers are walked once (tile layers to layer
// parts and solid cells, object layers to raw objects), then the objects are converted now that
// every object id is known, the level frame is put in front and the map properties set its
// parameters. The scene itself is built by SceneLoader from that document, so templates,
// overrides, references and designer events behave as in scene files; the tile layers and the
// ground are added afterwards through the C++ API. Each map object's entry carries its Tiled id
// as "origin", which the loader's faults hand back, so they can name the Tiled object.
#include "Format.hpp"

#include "rt/core/Cloner.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Sprite.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fs = std::filesystem;

namespace rt {
namespace TiledMap {
namespace {

using namespace tiled;

constexpr int kMaxGroupDepth = 32;
// Bounds of a layer's offset (pixels) and parallax factor: beyond them a placement is no longer a
// sound float, and the ground would lose its colliders.
constexpr double kMaxLayerOffset = 1'000'000.0;
constexpr double kMaxParallax = 100.0;

// Where the object layer's objects go: a parallax parent of their own, or the top level.
struct ObjectLayerSlot {
    // Empty when the objects go to the top level; otherwise the name of the parent that
    // documentObjects creates for them.
    std::string wrapper;
    Vec2 factor{1.0f};
};

// One pass over the layers, group layers included, in the order Tiled lists them.
struct Walk {
    // Both references are used throughout the walk, so the context and the tilesets must outlive
    // it.
    const MapContext& map;
    Tilesets& tilesets;
    GroundCollector ground;
    TiledTemplates templates;
    std::vector<TileLayerPart> tileLayers;
    std::vector<RawObject> raws;
    std::vector<size_t> rawSlot; ///< per raw object, its index in slots
    std::vector<ObjectLayerSlot> slots;

    // Calls layerEntry for each entry, which calls back here for a group. The parent frame is
    // passed as const and copied per layer, so siblings never see each other's changes.
    void layers(const Json& list, const LayerFrame& parent, int depth) {
        if (!list.is_array()) {
            map.fault(parent.path.empty() ? "" : "layer " + parent.path, "\"layers\" must be a list");
            return;
        }
        if (depth > kMaxGroupDepth) {
            map.fault("layer " + parent.path, "group layers nest too deep");
            return;
        }
        for (const Json& layer : list) layerEntry(layer, parent, depth);
    }

    void layerEntry(const Json& layer, const LayerFrame& parent, int depth) {
        if (!layer.is_object()) {
            map.fault("layers", "expected layer objects, got " + detail::describe(layer));
            return;
        }
        const std::string name = layer.contains("name") && layer["name"].is_string() ? layer["name"].get<std::string>() : "";
        LayerFrame frame = parent;
        frame.path = parent.path.empty() ? name : parent.path + "/" + name;
        const std::string where = "layer " + frame.path;
        auto number = [&](const char* key, double fallback, double limit, const char* range) {
            auto it = layer.find(key);
            if (it == layer.end()) return fallback;
            if (it->is_number() && std::abs(it->get<double>()) <= limit) return it->get<double>();
            map.fault(where, std::string("\"") + key + "\" must be a number" + range);
            return fallback;
        };
        // Group offsets add up; the sum is held to the same bound.
        const char* offsetRange = " of pixels from -1000000 to 1000000";
        const char* parallaxRange = " from -100 to 100";
        frame.offsetX = std::clamp(frame.offsetX + number("offsetx", 0.0, kMaxLayerOffset, offsetRange), -kMaxLayerOffset,
                                   kMaxLayerOffset);
        frame.offsetY = std::clamp(frame.offsetY + number("offsety", 0.0, kMaxLayerOffset, offsetRange), -kMaxLayerOffset,
                                   kMaxLayerOffset);
        frame.opacity *= float(std::clamp(number("opacity", 1.0, std::numeric_limits<double>::max(), ""), 0.0, 1.0));
        frame.parallax *= Vec2(float(number("parallaxx", 1.0, kMaxParallax, parallaxRange)),
                               float(number("parallaxy", 1.0, kMaxParallax, parallaxRange)));
        frame.parallax = glm::clamp(frame.parallax, Vec2(-kMaxParallax), Vec2(kMaxParallax));
        if (auto tint = layer.find("tintcolor"); tint != layer.end()) {
            const auto color = tint->is_string() ? parseColor(tint->get<std::string>()) : std::nullopt;
            if (color) frame.tint *= *color;
            else map.fault(where, "\"tintcolor\" must be a colour \"#AARRGGBB\"");
        }
        for (const auto& [key, property] : propertyList(layer, map, where)) {
            const Json& value = property["value"];
            if (key == "sortingLayer" && value.is_string()) {
                if (knownSortingLayer(value.get<std::string>())) frame.sortingLayer = value.get<std::string>();
                else map.fault(where, "property 'sortingLayer': '" + value.get<std::string>() + "' is not a sorting layer of project.json");
            } else if (const auto order = key == "order" && value.is_number_integer() ? detail::wholeNumber(value) : std::nullopt;
                       order && *order >= INT32_MIN && *order <= INT32_MAX) {
                frame.order = int(*order);
            } else if (key == "sortingLayer" || key == "order") {
                map.fault(where, "property '" + key + "' must be " + (key == "order" ? "a 32-bit whole number" : "a string"));
            } else {
                map.fault(where, "property '" + key + "' is not one of sortingLayer, order");
            }
        }
        const std::string type = layer.contains("type") && layer["type"].is_string() ? layer["type"].get<std::string>() : "";
        if (type == "tilelayer") {
            readTileLayer(layer, frame, map, tilesets, ground, tileLayers);
        } else if (type == "objectgroup") {
            ObjectLayerSlot slot;
            if (frame.parallax != Vec2(1.0f)) slot = {name, frame.parallax};
            const size_t before = raws.size();
            readObjectLayer(layer, frame, slot.wrapper, map, tilesets, templates, raws);
            rawSlot.resize(raws.size(), slots.size());
            if (raws.size() > before) slots.push_back(std::move(slot));
        } else if (type == "group") {
            if (layer.contains("layers")) layers(layer["layers"], frame, depth + 1);
        } else if (type != "imagelayer") {
            // Image layers are the editor's tracing backdrops; anything else is not ours.
            map.fault(where, "unknown layer type '" + type + "'");
        }
    }
};

// Tries the object's own name, then the name of its template's prototype, then the stem of the
// template's file name, so "props/door.json" gives "door". Parameter targets, anchors and origins
// all look frame objects up through this function, which keeps them agreed on one name.
std::string frameObjectName(const Json& object) {
    if (object.contains("name") && object["name"].is_string()) return object["name"].get<std::string>();
    if (object.contains("template") && object["template"].is_string()) {
        LoadReport ignored; // the scene load reports the template's own faults
        if (GameObject* prototype = TemplateLibrary::instance().prototype(object["template"].get<std::string>(), ignored)) {
            return prototype->name();
        }
        return fs::path(object["template"].get<std::string>()).stem().string();
    }
    return "Object";
}

// Equal text matches even for a type the registry does not know. Otherwise both names must lead to
// the same registered type; the null test keeps two unknown names from matching each other.
bool typeMatches(const std::string& written, const std::string& wanted) {
    if (written == wanted) return true;
    const TypeInfo* a = Registry::global().find(written);
    return a && a == Registry::global().find(wanted);
}

// Sets one parameter target "Top/[Child/]Component.field" in the frame's objects.
std::string setParameter(Json& frameObjects, const std::string& target, const Json& value) {
    const auto slash = target.find('/');
    if (slash == std::string::npos || target.find('.', slash) == std::string::npos) {
        return "target '" + target + "' is not \"FrameObject/[Child/]Component.field\"";
    }
    const std::string top = target.substr(0, slash);
    const std::string rest = target.substr(slash + 1);
    Json* object = nullptr;
    for (Json& o : frameObjects) {
        if (o.is_object() && frameObjectName(o) == top) {
            object = &o;
            break;
        }
    }
    if (!object) return "target '" + target + "': no top-level frame object '" + top + "'";
    if (object->contains("template")) {
        Json& overrides = (*object)["overrides"];
        if (overrides.is_null()) overrides = Json::object();
        if (!overrides.is_object()) return "target '" + target + "': the frame object's \"overrides\" is not an object";
        overrides[rest] = value;
        return {};
    }
    const auto lastSlash = rest.rfind('/');
    const std::string member = lastSlash == std::string::npos ? rest : rest.substr(lastSlash + 1);
    std::string childPath = lastSlash == std::string::npos ? "" : rest.substr(0, lastSlash);
    while (!childPath.empty()) {
        const auto cut = childPath.find('/');
        const std::string child = childPath.substr(0, cut);
        childPath = cut == std::string::npos ? "" : childPath.substr(cut + 1);
        Json* next = nullptr;
        if (object->contains("children") && (*object)["children"].is_array()) {
            for (Json& c : (*object)["children"]) {
                if (c.is_object() && frameObjectName(c) == child) {
                    next = &c;
                    break;
                }
            }
        }
        if (!next) return "target '" + target + "': no child '" + child + "'";
        object = next;
    }
    const auto dot = member.rfind('.');
    if (dot == std::string::npos) return "target '" + target + "' names no Component.field";
    const std::string type = member.substr(0, dot);
    if (object->contains("components") && (*object)["components"].is_array()) {
        for (Json& c : (*object)["components"]) {
            if (c.is_object() && c.contains("type") && c["type"].is_string() && typeMatches(c["type"].get<std::string>(), type)) {
                Json& fields = c["fields"];
                if (fields.is_null()) fields = Json::object();
                if (!fields.is_object()) return "target '" + target + "': the " + type + "'s \"fields\" is not an object";
                fields[member.substr(dot + 1)] = value;
                return {};
            }
        }
    }
    return "target '" + target + "': no " + type + " on that object";
}

struct FrameResult {
    std::string file;
    Json objects = Json::array();
    // Stays null unless the frame has a settings object; convert tests for that before it writes
    // the key.
    Json settings;
    std::string sceneName;
};

using PropertyMap = std::map<std::string, Json>;

// The map properties "frame" (the frame file) and "name" (the scene's name).
void readFrameChoice(const PropertyMap& properties, const MapContext& map, FrameResult& result) {
    if (auto it = properties.find("frame"); it != properties.end()) {
        if (it->second["value"].is_string()) result.file = it->second["value"].get<std::string>();
        else map.fault("map property 'frame'", "expected a file name");
    }
    if (auto it = properties.find("name"); it != properties.end()) {
        // An empty name is refused like one of the wrong kind, and the default set by applyFrame
        // remains.
        if (it->second["value"].is_string() && !it->second["value"].get<std::string>().empty()) {
            result.sceneName = it->second["value"].get<std::string>();
        } else {
            map.fault("map property 'name'", "expected the scene's name");
        }
    }
}

// The frame document with its top-level keys checked; an empty object when it cannot be read.
Json readFrameDocument(const std::string& file, const MapContext& map) {
    const std::string framePath = SceneLoader::resolveContentPath(file);
    // Collected apart from the map's own report so that each line can be passed on as a fault of
    // the frame.
    LoadReport readReport;
    Json frame = framePath.empty() ? Json() : SceneLoader::readJson(framePath, file, readReport);
    for (const auto& fault : readReport.faults) map.fault("frame", fault.line);
    if (framePath.empty()) map.fault("frame", "'" + file + "' is not a file inside the content folder");
    if (!frame.is_object()) {
        // Null gets no line here because a refused path has just been reported, and reading faults
        // were passed on above.
        if (!frame.is_null()) map.fault("frame " + file, "expected {\"objects\", \"parameters\", \"anchors\", \"requires\"}");
        return Json::object();
    }
    for (auto it = frame.begin(); it != frame.end(); ++it) {
        static const char* const known[] = {"objects", "parameters", "anchors", "requires", "settings"};
        const bool ok = std::find(std::begin(known), std::end(known), it.key()) != std::end(known);
        // "objects" is the only key that holds a list. A known key of the wrong kind is reported
        // but stays in the document; frameSection replaces it with an empty section later.
        const bool objectTyped = it.key() != "objects";
        if (!ok) map.fault("frame " + file, "unknown key '" + it.key() + "' (objects, parameters, anchors, requires, settings)");
        else if (objectTyped ? !it.value().is_object() : !it.value().is_array()) {
            map.fault("frame " + file, "'" + it.key() + "' must be " + (objectTyped ? "an object" : "a list"));
        }
    }
    return frame;
}

// One section of the frame; an empty one when it is missing or of the wrong kind (reported when
// the frame was read).
Json frameSection(const Json& frame, const char* key, bool list) {
    // Returns a copy, so the caller may edit the section without touching the frame document.
    auto it = frame.find(key);
    if (it == frame.end() || (list ? !it->is_array() : !it->is_object())) return list ? Json::array() : Json::object();
    return *it;
}

// Every other map property but "idea" names a parameter of the frame and sets each of its targets.
void applyParameters(const PropertyMap& properties, const Json& parameters, const ObjectIndex& index,
                     const MapContext& map, FrameResult& result) {
    const std::string frameWhere = "frame " + result.file;
    for (const auto& [name, property] : properties) {
        // "idea" is the designer's note of what the level is about, for the level table.
        if (name == "frame" || name == "name" || name == "idea") continue;
        const std::string where = "map property '" + name + "'";
        auto parameter = parameters.find(name);
        if (parameter == parameters.end()) {
            std::string known;
            for (auto p = parameters.begin(); p != parameters.end(); ++p) known += (known.empty() ? "" : ", ") + p.key();
            map.fault(where, "not frame, name or a parameter of " + result.file + (known.empty() ? "" : " (" + known + ")"));
            continue;
        }
        std::string error;
        const auto value = propertyValue(property, index, error);
        if (!value) {
            map.fault(where, error);
            continue;
        }
        const Json targets = parameter->is_string() ? Json::array({*parameter}) : *parameter;
        if (!targets.is_array()) {
            map.fault(frameWhere, "parameter '" + name + "' must name a target or a list of targets");
            continue;
        }
        for (const Json& target : targets) {
            error = target.is_string() ? setParameter(result.objects, target.get<std::string>(), *value)
                                       : "targets must be strings";
            if (!error.empty()) map.fault(frameWhere + " parameter '" + name + "'", error);
        }
    }
}

const ObjectOrigin* mapObjectNamed(const std::vector<ObjectOrigin>& mapObjects, const std::string& name) {
    // An object with a null entry never reaches the scene, so it can neither satisfy a requirement
    // nor carry an anchor. Among objects of the same name the first one is taken.
    for (const auto& o : mapObjects) {
        if (!o.entry.is_null() && o.sceneName == name) return &o;
    }
    return nullptr;
}

void checkRequiredObjects(const Json& required, const std::vector<ObjectOrigin>& mapObjects, const MapContext& map) {
    for (auto it = required.begin(); it != required.end(); ++it) {
        const auto count = std::count_if(mapObjects.begin(), mapObjects.end(), [&](const ObjectOrigin& o) {
            return !o.entry.is_null() && o.sceneName == it.key();
        });
        const std::string what = it.value().is_string() ? " (" + it.value().get<std::string>() + ")" : "";
        if (count == 0) map.fault("", "no object named \"" + it.key() + "\"" + what);
        // The frame is placed at one of them, and which one is the map's order, not the designer's choice.
        if (count > 1) map.fault("", std::to_string(count) + " objects named \"" + it.key() + "\"" + what + "; the level has one");
    }
}

// Each anchor puts a top-level frame object on a map object, plus an offset; the frame object
// keeps its own depth.
void placeAnchors(const Json& anchors, const Json& required, const std::vector<ObjectOrigin>& mapObjects,
                  const MapContext& map, FrameResult& result) {
    for (auto it = anchors.begin(); it != anchors.end(); ++it) {
        const std::string where = "frame " + result.file + " anchor '" + it.key() + "'";
        const Json& anchor = it.value();
        if (!anchor.is_object() || !anchor.contains("at") || !anchor["at"].is_string()) {
            map.fault(where, "expected {\"at\": map object name, \"offset\": [x, y]}");
            continue;
        }
        float offset[2] = {0.0f, 0.0f};
        if (anchor.contains("offset")) {
            const std::string error = detail::readFloats(anchor["offset"], offset, 2, 2);
            // A faulty offset is reported, but the anchor is still applied.
            if (!error.empty()) map.fault(where, "offset: expected " + error);
        }
        Json* object = nullptr;
        for (Json& o : result.objects) {
            if (o.is_object() && frameObjectName(o) == it.key()) {
                object = &o;
                break;
            }
        }
        if (!object) {
            map.fault(where, "no top-level frame object '" + it.key() + "'");
            continue;
        }
        const std::string at = anchor["at"].get<std::string>();
        const ObjectOrigin* target = mapObjectNamed(mapObjects, at);
        if (!target) {
            // A required object that is missing has its own line already.
            if (!required.contains(at)) map.fault(where, "no map object named \"" + at + "\"");
            continue;
        }
        // Works on a copy, so the map object itself does not move, and a missing position counts
        // as the origin. With the target at [3, 4], an offset of [0, 1] and a frame object at
        // depth -2, the frame object ends at [3, 5, -2].
        Json position = target->entry.value("position", Json::array({0.0, 0.0}));
        position[0] = position[0].get<double>() + offset[0];
        position[1] = position[1].get<double>() + offset[1];
        // Only a frame position of three numbers has a depth to carry over.
        if (object->contains("position") && (*object)["position"].is_array() && (*object)["position"].size() == 3) {
            position.push_back((*object)["position"][2]);
        }
        (*object)["position"] = position;
    }
}

// The level frame around the map, with the map's properties applied.
FrameResult applyFrame(const Json& mapJson, const MapContext& map, const ObjectIndex& index,
                       const std::vector<ObjectOrigin>& mapObjects) {
    FrameResult result;
    // These defaults must be in place before readFrameChoice, which overwrites them only with
    // acceptable values. The choice in turn has to come before the frame is read, and the objects
    // must be in the result before parameters and anchors edit them there.
    result.file = "levels/frame.json";
    result.sceneName = fs::path(map.file).stem().string();
    const PropertyMap properties = propertyList(mapJson, map, "map properties");
    readFrameChoice(properties, map, result);
    const Json frame = readFrameDocument(result.file, map);
    result.objects = frameSection(frame, "objects", true);
    if (frame.contains("settings") && frame["settings"].is_object()) result.settings = frame["settings"];
    applyParameters(properties, frameSection(frame, "parameters", false), index, map, result);
    const Json required = frameSection(frame, "requires", false);
    checkRequiredObjects(required, mapObjects, map);
    placeAnchors(frameSection(frame, "anchors", false), required, mapObjects, map, result);
    return result;
}

// A path outside the content folder has no relative form and is kept as given, so messages still
// have a file to name.
std::string contentRelativeOrSame(const std::string& path) {
    const std::string inside = SceneLoader::contentRelative(path);
    return inside.empty() ? path : inside;
}

// Sprite names are read as a document field would be: only a loaded catalogue refuses a name,
// so a tree built without art still checks clean.
class NoPaths : public LoadContext {
public:
    // A sprite's name refers to no scene object, so this lookup has nothing to find.
    GameObject* resolvePath(std::string_view) override { return nullptr; }
};

// Runs on the finished scene, because tile layers and ground are not part of the document the
// loader reads.
void addParts(Scene& scene, const MapConversion& conversion, LoadReport& report) {
    NoPaths context;
    for (const TileLayerPart& part : conversion.tileLayers) {
        GameObject* object = scene.createObject(part.name);
        object->setLocalPosition(Vec3(part.position, 0.0f));
        std::vector<Sprite> palette;
        palette.reserve(part.palette.size());
        for (const std::string& name : part.palette) {
            Sprite sprite;
            const std::string error = FieldCodec<Sprite>::read(Json(name), sprite, context);
            if (!error.empty()) report.addLine(conversion.file + ": layer " + part.name + ": expected " + error);
            // Added even when the name was refused, so that the sprites after it keep their index
            // in the palette.
            palette.push_back(sprite);
        }
        auto* layer = object->addComponent<TileLayer>();
        // The cell size of 1 follows from the rule that one tile is one world unit.
        layer->setGrid(part.width, part.height, 1.0f, std::move(palette), part.cells);
        layer->color = part.color;
        layer->sortingLayer = part.sortingLayer;
        layer->order = part.order;
        // A factor of 1 on both axes means the layer has no parallax, so it needs no component.
        if (part.parallax != Vec2(1.0f)) {
            auto* parallax = object->addComponent<Parallax>();
            parallax->factor = part.parallax;
            parallax->origin = conversion.parallaxOrigin;
        }
    }
    for (const GroundPart& part : conversion.ground) {
        GameObject* object = scene.createObject(part.name);
        object->setTag(part.tag);
        object->setLayer(Layers::byName(part.layer));
        for (const auto& loop : part.loops) {
            // Every loop gets a collider of its own on the shared object, which keeps separate
            // outlines from being joined to each other.
            auto* edge = object->addComponent<EdgeCollider>();
            edge->setPoints(loop);
            edge->setLoop(true);
        }
    }
}

std::optional<int64_t> wholeKey(const Json& mapJson, const char* key) {
    auto it = mapJson.find(key);
    if (it == mapJson.end() || !it->is_number_integer()) return std::nullopt;
    return detail::wholeNumber(*it);
}

// The map's kind, orientation and measures. Nothing else of a map is read unless they are sound,
// since every position and cell depends on them.
bool readHeader(const Json& mapJson, MapContext& map) {
    if (!mapJson.is_object()) {
        map.fault("", "expected a Tiled map (a JSON object)");
        return false;
    }
    // A missing type or orientation is accepted; only a different value is refused.
    if (mapJson.contains("type") && mapJson["type"] != "map") {
        map.fault("", "expected a Tiled map, got type " + detail::describe(mapJson["type"]));
        return false;
    }
    if (mapJson.contains("orientation") && mapJson["orientation"] != "orthogonal") {
        map.fault("", "only orthogonal maps load, got orientation " + detail::describe(mapJson["orientation"]));
        return false;
    }
    const auto tileWidth = wholeKey(mapJson, "tilewidth"), tileHeight = wholeKey(mapJson, "tileheight");
    const auto width = wholeKey(mapJson, "width"), height = wholeKey(mapJson, "height");
    if (!tileWidth || !tileHeight || !width || !height) {
        map.fault("", "expected whole-number \"width\", \"height\", \"tilewidth\" and \"tileheight\"");
        return false;
    }
    // Only the width is checked against the range, since the next test makes the height equal to
    // it.
    if (*tileWidth <= 0 || *tileWidth > 4096) {
        map.fault("", "tile size must be 1..4096 pixels, got " + std::to_string(*tileWidth));
        return false;
    }
    if (*tileWidth != *tileHeight) {
        map.fault("", "tiles must be square (one tile is one world unit), got " + std::to_string(*tileWidth) + " x " +
                          std::to_string(*tileHeight) + " pixels");
        return false;
    }
    // Each side is held to the limit before the two are multiplied, so huge sides never reach the
    // product. A side of zero is allowed and gives a map without cells.
    if (*width < 0 || *height < 0 || *width > kMaxCells || *height > kMaxCells || *width * *height > kMaxCells) {
        map.fault("", "map size " + std::to_string(*width) + " x " + std::to_string(*height) + " is out of range (at most " +
                          std::to_string(kMaxCells) + " cells)");
        return false;
    }
    map.tileSize = int(*tileWidth);
    map.width = int(*width);
    map.height = int(*height);
    return true;
}

// "infinite" and the parallax origin; a faulty value keeps the default.
void readMapOptions(const Json& mapJson, MapContext& map, MapConversion& result) {
    if (mapJson.contains("infinite")) {
        if (mapJson["infinite"].is_boolean()) map.infinite = mapJson["infinite"].get<bool>();
        else map.fault("", "\"infinite\" must be true or false");
    }
    double originPx[2] = {0.0, 0.0};
    const char* originKeys[2] = {"parallaxoriginx", "parallaxoriginy"};
    // Each axis is read by itself, so a faulty key leaves only its own coordinate at 0. The header
    // has to be read first, because the conversion to world units depends on its measures.
    for (int i = 0; i < 2; ++i) {
        auto it = mapJson.find(originKeys[i]);
        if (it == mapJson.end()) continue;
        if (it->is_number()) originPx[i] = it->get<double>();
        else map.fault("", std::string("\"") + originKeys[i] + "\" must be a number");
    }
    result.parallaxOrigin = map.toWorld(originPx[0], originPx[1]);
}

// The children list starts empty; documentObjects fills it with the objects of the layer.
Json parallaxParent(const ObjectLayerSlot& slot, Vec2 parallaxOrigin) {
    const Json fields = {{"factor", {slot.factor.x, slot.factor.y}}, {"origin", {parallaxOrigin.x, parallaxOrigin.y}}};
    return {{"name", slot.wrapper},
            {"components", Json::array({{{"type", "rt::Parallax"}, {"fields", fields}}})},
            {"children", Json::array()}};
}

// The document's objects: the frame's, then the map's in layer order, each run of a parallax
// layer's objects under one parent. Records the origin of each in result.origins.
Json documentObjects(const FrameResult& frame, std::vector<ObjectOrigin>& mapObjects, const Walk& walk,
                     MapConversion& result) {
    Json objects = Json::array();
    for (const Json& o : frame.objects) {
        // No id is set for a frame object. inFrameObject relies on this, as it recognises frame
        // objects by the id 0.
        ObjectOrigin origin;
        origin.sceneName = frameObjectName(o);
        origin.scenePath = origin.sceneName;
        origin.entry = o;
        result.origins.push_back(std::move(origin));
        objects.push_back(o);
    }
    // No slot has this index, so the first object of a parallax layer always opens a new parent.
    size_t openSlot = SIZE_MAX;
    for (size_t i = 0; i < mapObjects.size(); ++i) {
        ObjectOrigin& origin = mapObjects[i];
        if (origin.entry.is_null()) continue;
        const ObjectLayerSlot& slot = walk.slots[walk.rawSlot[i]];
        if (slot.wrapper.empty()) {
            objects.push_back(origin.entry);
        } else {
            if (openSlot != walk.rawSlot[i]) {
                openSlot = walk.rawSlot[i];
                objects.push_back(parallaxParent(slot, result.parallaxOrigin));
            }
            // The parent is still the last entry here: raw objects were gathered layer by layer,
            // so those of one slot follow each other, and nothing else is pushed between them.
            objects.back()["children"].push_back(origin.entry);
        }
        // Moves the origin out, so mapObjects is spent afterwards. Its entry has to be copied into
        // the document first, and anchors have to be placed before this function runs.
        result.origins.push_back(std::move(origin));
    }
    return objects;
}

} // namespace

MapConversion convert(const Json& mapJson, const std::string& file, LoadReport& report) {
    MapConversion result;
    const std::string absolute = fs::path(file).is_absolute() ? file : SceneLoader::resolveContentPath(file);
    // This name appears in the messages, and inMapTerms compares it with a fault's file to tell
    // whether the fault lies in this map.
    result.file = absolute.empty() ? file : contentRelativeOrSame(absolute);
    MapContext map;
    map.file = result.file;
    map.folder = fs::path(absolute).parent_path();
    map.report = &report;
    if (absolute.empty()) {
        map.fault("", "not a file inside the content folder");
        return result;
    }
    // Returning early leaves ok unset, which makes loadConversion give back no scene.
    if (!readHeader(mapJson, map)) return result;
    readMapOptions(mapJson, map, result);

    Tilesets tilesets;
    if (mapJson.contains("tilesets")) tilesets.read(mapJson["tilesets"], map);
    // The values are matched to the members by position, so a change to the order of Walk's
    // members must be repeated here.
    Walk walk{map, tilesets, {}, {}, {}, {}, {}, {}};
    if (mapJson.contains("layers")) walk.layers(mapJson["layers"], LayerFrame{}, 0);
    else map.fault("", "has no \"layers\"");

    // Objects convert once every id is known, so object properties may point forward.
    const ObjectIndex index = indexObjects(walk.raws);
    std::vector<ObjectOrigin> mapObjects;
    // documentObjects pairs mapObjects[i] with rawSlot[i], so there must be one origin per raw
    // object, in the same order; one that yields no object is marked by a null entry instead of
    // being left out.
    convertObjects(walk.raws, map, tilesets, index, mapObjects);
    FrameResult frame = applyFrame(mapJson, map, index, mapObjects);
    result.frameFile = frame.file;
    result.document = {{"name", frame.sceneName}, {"objects", documentObjects(frame, mapObjects, walk, result)}};
    if (!frame.settings.is_null()) result.document["settings"] = frame.settings;
    result.tileLayers = std::move(walk.tileLayers);
    result.ground = walk.ground.build(map);
    // Says that a document was built, not that the map is free of faults; those are in the report.
    result.ok = true;
    return result;
}

MapConversion convert(const std::string& file, LoadReport& report) {
    const std::string absolute = fs::path(file).is_absolute() ? file : SceneLoader::resolveContentPath(file);
    if (absolute.empty()) {
        report.addLine(file + ": not a file inside the content folder");
        return {};
    }
    const Json mapJson = SceneLoader::readJson(absolute, contentRelativeOrSame(absolute), report);
    // An unreadable file gives an empty conversion, whose unset ok stops the load.
    if (mapJson.is_null()) return {};
    return convert(mapJson, absolute, report);
}

namespace {
std::unique_ptr<Scene> loadConversion(const MapConversion& conversion, int buildIndex, LoadReport& report) {
    if (!conversion.ok) return nullptr;
    // The loader's faults are kept apart first, so that inMapTerms can reword each one for Tiled
    // before it joins the caller's report.
    LoadReport loaderReport;
    auto scene = SceneLoader::loadDocument(conversion.document, conversion.file, buildIndex, loaderReport);
    for (LoadFault& fault : loaderReport.faults) report.faults.push_back(tiled::inMapTerms(conversion, std::move(fault)));
    if (scene) addParts(*scene, conversion, report);
    return scene;
}
} // namespace

std::unique_ptr<Scene> load(const std::string& file, int buildIndex, LoadReport& report) {
    return loadConversion(convert(file, report), buildIndex, report);
}

std::unique_ptr<Scene> load(const Json& map, const std::string& file, int buildIndex, LoadReport& report) {
    return loadConversion(convert(map, file, report), buildIndex, report);
}

} // namespace TiledMap

namespace tiled {
namespace {

// Gives, for example, object 12 "Door" (Exit); an empty name or class is left out.
std::string describeOrigin(const TiledMap::ObjectOrigin& o) {
    std::string text = "object " + std::to_string(o.id);
    if (!o.name.empty()) text += " \"" + o.name + "\"";
    if (!o.className.empty()) text += " (" + o.className + ")";
    return text;
}

// Whether path is objectPath or one of its children's.
bool holds(const std::string& objectPath, const std::string& path) {
    // The added slash makes the prefix end at a whole name: "Door" holds "Door/Handle" but not
    // "Door2".
    return path == objectPath || path.rfind(objectPath + "/", 0) == 0;
}

// The Tiled object a fault's origin names. Ids are unique on a sound map; on a broken one the
// scene path picks among the objects that share the id.
const TiledMap::ObjectOrigin* mapObjectOf(const TiledMap::MapConversion& conversion, const LoadFault& fault) {
    const TiledMap::ObjectOrigin* first = nullptr;
    for (const auto& origin : conversion.origins) {
        if (origin.id != fault.originId) continue;
        if (holds(origin.scenePath, fault.objectPath)) return &origin;
        // Remembered in case no object with this id holds the path; the id alone then decides.
        if (!first) first = &origin;
    }
    return first;
}

// Frame objects carry no origin; the fault lies in one when its object path starts at one.
bool inFrameObject(const TiledMap::MapConversion& conversion, const LoadFault& fault) {
    return std::any_of(conversion.origins.begin(), conversion.origins.end(), [&](const TiledMap::ObjectOrigin& o) {
        return o.id == 0 && holds(o.scenePath, fault.objectPath);
    });
}

} // namespace

LoadFault inMapTerms(const TiledMap::MapConversion& conversion, LoadFault fault) {
    // A fault from another file, or one that belongs to no object, keeps the loader's line.
    if (fault.file != conversion.file || fault.objectPath.empty()) return fault;
    const std::string field = fault.field.empty() ? "" : "field '" + fault.field + "'";
    const TiledMap::ObjectOrigin* origin = fault.originId != 0 ? mapObjectOf(conversion, fault) : nullptr;
    if (origin) {
        std::string place = describeOrigin(*origin);
        // The origin may have been picked by its id alone, so the path is tested again before it
        // is cut. For "Door/Handle" under "Door", the extra 1 skips the slash and leaves "Handle".
        if (fault.objectPath != origin->scenePath && holds(origin->scenePath, fault.objectPath)) {
            place += " child '" + fault.objectPath.substr(origin->scenePath.size() + 1) + "'";
        }
        fault.line = conversion.file + ": " + place + (field.empty() ? "" : ": " + field) + ": " + fault.message;
    } else if (fault.originId == 0 && inFrameObject(conversion, fault)) {
        fault.line = conversion.file + ": frame " + conversion.frameFile + " object '" + fault.objectPath + "'" +
                     (field.empty() ? "" : " " + field) + ": " + fault.message;
    }
    // When neither branch applied, as with an id that no origin has, the fault goes back with the
    // line it came with.
    return fault;
}

} // namespace tiled

// Has to run before the first map is loaded through SceneLoader, which learns here to hand paths
// ending in .tmj to the Tiled loader.
void registerTiledMaps() {
    SceneLoader::registerFormat(".tmj", [](const std::string& path, int buildIndex, LoadReport& report) {
        return TiledMap::load(path, buildIndex, report);
    });
}

} // namespace rt
