// Objects of object layers: Tiled templates merged in, then each object as a template instance,
// a plain object (a marker) or a decoration sprite.
#include "rt/core/Cloner.hpp"
#include "Format.hpp"

#include "rt/core/SceneLoader.hpp"
#include "rt/render/Sprite.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace fs = std::filesystem;

namespace rt::tiled {
namespace {

// A missing key and a value of another type both give an empty string, so callers treat a
// non-string "name" or "source" as absent.
std::string stringField(const Json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// templates/<class>.json when the class names an existing template file, else empty.
std::string templateFileOf(const std::string& cls) {
    // Normalising before the prefix test makes ".." segments count: class "enemies/../slime"
    // becomes "templates/slime.json" and passes, while "../maps/a" becomes "maps/a.json" and is
    // refused.
    const std::string file = fs::path("templates/" + cls + ".json").lexically_normal().generic_string();
    if (file.rfind("templates/", 0) != 0) return {};
    const std::string path = SceneLoader::resolveContentPath(file);
    std::error_code ec;
    // The file is tested on the resolved path, but the content-relative name is returned, since
    // that is what goes into the scene entry and to the template library. The error_code overload
    // makes a failed lookup read as "no template" instead of throwing.
    return !path.empty() && fs::is_regular_file(path, ec) ? file : std::string();
}

// Properties of the instance replace the template's of the same name; the others stay.
Json mergedProperties(const Json& base, const Json& instance) {
    // A base that is not an array counts as an empty list, so an instance can bring properties to
    // a template that has none.
    Json out = base.is_array() ? base : Json::array();
    if (!instance.is_array()) return out;
    for (const Json& p : instance) {
        auto same = std::find_if(out.begin(), out.end(), [&](const Json& q) {
            return q.is_object() && p.is_object() && q.value("name", Json()) == p.value("name", Json());
        });
        // Replacing in place keeps the template's order. With base [hp=3, speed=2] and instance
        // [speed=5, tag=a] the result is [hp=3, speed=5, tag=a].
        if (same != out.end()) *same = p;
        else out.push_back(p);
    }
    return out;
}

// Merges an instance with its Tiled template; false (reported) when the template cannot be had.
bool mergeTemplate(const Json& instance, const MapContext& map, Tilesets& tilesets, TiledTemplates& templates,
                   Json& merged, std::string& label) {
    const std::string where = describeObject(instance);
    const Json& ref = instance["template"];
    if (!ref.is_string()) {
        map.fault(where, "\"template\" must be a file name");
        return false;
    }
    std::string error;
    // The template reference is resolved against the map's folder; the tileset named inside the
    // template is resolved further down against the template's own folder.
    const std::string file = map.contentFile(map.folder, ref.get<std::string>(), error);
    if (file.empty()) {
        map.fault(where, "template: expected " + error);
        return false;
    }
    // Handed back for convertObjects, which appends it in brackets to the object's description in
    // faults.
    label = file;
    const std::string extension = fs::path(file).extension().string();
    if (extension != ".tj" && extension != ".json") {
        map.fault(where, "template " + file + ": only JSON templates load; save it as .tj");
        return false;
    }
    // Parsed templates are kept by file name, so many instances of one file cost a single read.
    // The cache belongs to the caller and outlives this call.
    auto cached = templates.find(file);
    if (cached == templates.end()) {
        LoadReport readReport;
        Json document = SceneLoader::readJson(SceneLoader::resolveContentPath(file), file, readReport);
        for (const auto& fault : readReport.faults) map.fault(where, "template " + fault.line);
        // Faults of the read were passed on just above, so a null document skips the shape check
        // and gets no second message.
        if (!document.is_null() && (!document.is_object() || !document.contains("object") || !document["object"].is_object())) {
            map.fault(where, "template " + file + ": expected {\"type\": \"template\", \"object\": {...}}");
            document = nullptr;
        }
        // Failures are cached too, as null. A later instance of the same bad file then returns
        // false below without another read and without repeating the faults, which name the first
        // instance that used it.
        cached = templates.emplace(file, std::move(document)).first;
    }
    if (cached->second.is_null()) return false;
    const Json& tj = cached->second;
    merged = tj["object"];
    // A template's tile id counts from the template's own tileset entry.
    const auto templateGid = merged.contains("gid") ? rawGid(merged["gid"]) : std::nullopt;
    // An instance with its own gid skips this translation: the copy loop below overwrites the
    // template's gid, so the template's tileset is not needed.
    if (templateGid && !instance.contains("gid")) {
        const Json* tileset = tj.contains("tileset") && tj["tileset"].is_object() ? &tj["tileset"] : nullptr;
        const auto source = tileset ? stringField(*tileset, "source") : std::string();
        const auto first = tileset && tileset->contains("firstgid") ? rawGid((*tileset)["firstgid"]) : std::nullopt;
        // The masked tile number must not be below firstgid, or the unsigned subtraction further
        // down would wrap around to a huge id.
        if (source.empty() || !first || *first == 0 || (*templateGid & 0x0FFFFFFFu) < *first) {
            map.fault(where, "template " + file + ": a tile template needs {\"tileset\": {\"firstgid\", \"source\"}}");
            return false;
        }
        std::string tilesetError;
        const std::string tilesetFile =
            map.contentFile(fs::path(SceneLoader::resolveContentPath(file)).parent_path(), source, tilesetError);
        // addFile returns the first gid the tileset has in this map's numbering; 0 means the
        // tileset cannot be used.
        const uint32_t mapFirst = tilesetFile.empty() ? 0 : tilesets.addFile(tilesetFile, map);
        if (mapFirst == 0) {
            map.fault(where, "template " + file + ": tileset " + source + " cannot be used" +
                                 (tilesetError.empty() ? "" : " (expected " + tilesetError + ")"));
            return false;
        }
        // The top four bits carry flags and are set aside while the tile number is moved. With
        // firstgid 1 in the template, gid 5 is local tile 4; if the map starts that tileset at
        // 101, the merged gid is 105 with the same flags. The cap keeps a large sum from spilling
        // into the flag bits.
        const uint64_t flags = *templateGid & 0xF0000000u;
        const uint64_t id = (*templateGid & 0x0FFFFFFFu) - *first;
        merged["gid"] = flags | std::min<uint64_t>(id + mapFirst, 0x0FFFFFFFu);
    }
    // Values of the instance replace the template's whole, except "properties", which are merged
    // by name. "template" is left out, so the merged object looks like an ordinary one to the
    // later steps.
    for (auto it = instance.begin(); it != instance.end(); ++it) {
        if (it.key() == "template") continue;
        if (it.key() == "properties") merged["properties"] = mergedProperties(merged.value("properties", Json()), it.value());
        else merged[it.key()] = it.value();
    }
    return true;
}

// Geometry as stored in the map: pixels with y down, and rotation in degrees clockwise. A key that
// is absent keeps its 0.
struct Box {
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
};

// Reads the object's numbers; false (reported) when one has the wrong type.
bool readBox(const Json& o, const MapContext& map, const std::string& where, Box& box) {
    struct Field {
        const char* key;
        double* out;
    };
    for (Field f : {Field{"x", &box.x}, Field{"y", &box.y}, Field{"width", &box.width}, Field{"height", &box.height},
                    Field{"rotation", &box.rotation}}) {
        auto it = o.find(f.key);
        if (it == o.end()) continue;
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            map.fault(where, std::string("\"") + f.key + "\" must be a number, got " + detail::describe(*it));
            return false;
        }
        *f.out = it->get<double>();
    }
    if (box.width < 0 || box.height < 0) {
        map.fault(where, "has a negative size");
        return false;
    }
    // Tiled writes turns within one revolution; a larger one would be no float once in radians.
    if (std::abs(box.rotation) > 360.0) {
        map.fault(where, "\"rotation\" must be degrees from -360 to 360, got " + detail::describe(o["rotation"]));
        return false;
    }
    return true;
}

// A vector in Tiled's pixel axes (y down) turned clockwise by the object's rotation.
void rotateOnScreen(double degrees, double& x, double& y) {
    // Because y points down, the usual rotation formula turns clockwise on screen: (10, 0) at 90
    // degrees gives (0, 10), which is straight down.
    const double r = degrees * double(kDegToRad);
    const double rx = x * std::cos(r) - y * std::sin(r);
    const double ry = x * std::sin(r) + y * std::cos(r);
    x = rx;
    y = ry;
}

Json vec2(Vec2 v) { return Json::array({v.x, v.y}); }

// "Component.field" properties of a plain object become fields of components on it.
void addComponentFields(Json& entry, const std::string& key, const Json& value, const MapContext& map,
                        const std::string& where) {
    const auto dot = key.find('.');
    // Needs text on both sides of the first dot and no slash. "Light.color.r" passes and splits
    // into type "Light" and field "color.r"; ".color", "Light." and "Light" are reported and
    // dropped.
    if (key.find('/') != std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 == key.size()) {
        map.fault(where, "property '" + key + "': an object without class takes \"Component.field\" properties only");
        return;
    }
    const std::string type = key.substr(0, dot);
    // The lookup may give null for an unknown type. Such a component is still written and then
    // matches by exact text alone.
    const TypeInfo* wanted = Registry::global().find(type);
    Json& components = entry["components"];
    if (!components.is_array()) components = Json::array();
    for (Json& c : components) {
        const std::string has = c["type"].get<std::string>();
        // Two spellings that the registry resolves to the same type share one component, so their
        // fields gather there instead of adding a second component.
        if (has == type || (wanted && Registry::global().find(has) == wanted)) {
            c["fields"][key.substr(dot + 1)] = value;
            return;
        }
    }
    // Reached when no component of this type exists yet; later properties of the type find this
    // one in the loop above.
    components.push_back({{"type", type}, {"fields", {{key.substr(dot + 1), value}}}});
}

} // namespace

// Appends to out, so several layers can be gathered into one list. An object whose template fails
// is dropped here and therefore appears neither in the index nor in the converted result.
void readObjectLayer(const Json& layer, const LayerFrame& frame, const std::string& wrapper, const MapContext& map,
                     Tilesets& tilesets, TiledTemplates& templates, std::vector<RawObject>& out) {
    auto objects = layer.find("objects");
    if (objects == layer.end()) return;
    if (!objects->is_array()) {
        map.fault("layer " + frame.path, "\"objects\" must be a list");
        return;
    }
    for (const Json& o : *objects) {
        if (!o.is_object()) {
            map.fault("layer " + frame.path, "expected objects, got " + detail::describe(o));
            continue;
        }
        // The raw object starts as a plain copy of the instance; mergeTemplate overwrites it when
        // a template is named. Frame and wrapper are stored with it because conversion happens
        // later, away from the layer.
        RawObject raw{o, frame, wrapper, {}};
        if (o.contains("template") && !mergeTemplate(o, map, tilesets, templates, raw.object, raw.templateLabel)) continue;
        out.push_back(std::move(raw));
    }
}

// The first source that applies wins: the object's own name, the class template's root name, the
// last part of the class ("enemies/Slime" gives "Slime"), the tile's sprite file name, then a
// fixed word.
std::string sceneNameOf(const RawObject& raw, const Tilesets& tilesets) {
    const Json& o = raw.object;
    if (const std::string name = stringField(o, "name"); !name.empty()) return name;
    if (const std::string cls = classOf(o); !cls.empty()) {
        const std::string file = templateFileOf(cls);
        LoadReport ignored; // the scene load reports the template's faults
        GameObject* prototype = file.empty() ? nullptr : TemplateLibrary::instance().prototype(file, ignored);
        return prototype ? prototype->name() : fs::path(cls).filename().string();
    }
    if (const auto gid = o.contains("gid") ? rawGid(o["gid"]) : std::nullopt) {
        const auto found = tilesets.find(splitGid(*gid).tile);
        if (found.tile) return fs::path(found.tile->sprite).filename().string();
        return "Decoration";
    }
    return "Object";
}

// Needs the complete list of objects before convertObjects starts, so that a property can refer to
// an object that comes later in the map.
ObjectIndex indexObjects(const std::vector<RawObject>& raws) {
    ObjectIndex index;
    std::map<std::string, int> uses;
    for (const RawObject& raw : raws) {
        const Json& o = raw.object;
        if (!o.contains("id") || !o["id"].is_number_integer()) continue;
        const std::string name = stringField(o, "name");
        ObjectIndex::Entry entry;
        // Drops the leading "object " from the description, leaving the rest as the label.
        entry.label = describeObject(o).substr(std::string("object ").size());
        if (!name.empty()) {
            // Only an explicit name yields a path here; unnamed objects keep an empty scenePath,
            // unlike in convertObjects, where a name is derived.
            entry.scenePath = raw.wrapper.empty() ? name : raw.wrapper + "/" + name;
            ++uses[entry.scenePath];
        }
        index.byId[o["id"].get<int64_t>()] = std::move(entry);
    }
    // Runs after the count is finished, so the first of several namesakes is marked as well: two
    // "Door" objects under wrapper "Rooms" both get "Rooms/Door" with a count of 2.
    for (auto& [id, entry] : index.byId) entry.sharedName = !entry.scenePath.empty() && uses[entry.scenePath] > 1;
    return index;
}

void convertObjects(const std::vector<RawObject>& raws, const MapContext& map, const Tilesets& tilesets,
                    const ObjectIndex& index, std::vector<TiledMap::ObjectOrigin>& out) {
    std::set<int> ids;
    for (const RawObject& raw : raws) {
        const Json& o = raw.object;
        TiledMap::ObjectOrigin origin;
        // Tiled numbers objects from 1; anything else would name no object in a fault.
        const auto id = o.contains("id") && o["id"].is_number_integer() ? detail::wholeNumber(o["id"]) : std::nullopt;
        origin.id = id && *id >= 1 && *id <= INT_MAX ? int(*id) : 0;
        origin.name = stringField(o, "name");
        origin.className = classOf(o);
        origin.wrapper = raw.wrapper;
        origin.sceneName = sceneNameOf(raw, tilesets);
        origin.scenePath = raw.wrapper.empty() ? origin.sceneName : raw.wrapper + "/" + origin.sceneName;
        const std::string where = describeObject(o) + (raw.templateLabel.empty() ? "" : " [" + raw.templateLabel + "]");
        if (origin.id == 0) {
            map.fault(where, o.contains("id") ? "\"id\" must be a whole number from 1, got " + detail::describe(o["id"])
                                              : "has no \"id\"");
        } else if (!ids.insert(origin.id).second) {
            // References and faults find an object by its id.
            map.fault(where, "\"id\" " + std::to_string(origin.id) + " is another object's too");
        }
        // A class that is not text would make the object a bare marker without a word.
        bool classIsText = true;
        for (const char* key : {"class", "type"}) {
            if (auto it = o.find(key); it != o.end() && !it->is_string()) {
                map.fault(where, std::string("\"") + key + "\" must be a template name, got " + detail::describe(*it));
                classIsText = false;
            }
        }
        if (!classIsText) {
            out.push_back(std::move(origin));
            continue;
        }

        Box box;
        if (!readBox(o, map, where, box)) {
            out.push_back(std::move(origin));
            continue;
        }
        const bool isTile = o.contains("gid");
        Gid gid;
        if (isTile) {
            const auto raw = rawGid(o["gid"]);
            if (!raw) {
                map.fault(where, "\"gid\" must be a tile id, got " + detail::describe(o["gid"]));
                out.push_back(std::move(origin));
                continue;
            }
            gid = splitGid(*raw);
        }
        // The anchor: points as they are, tiles at the bottom centre, shapes at their centre.
        const auto point = o.find("point");
        const bool atAnchor = (point != o.end() && point->is_boolean() && point->get<bool>()) || o.contains("polygon") ||
                              o.contains("polyline");
        double ax = atAnchor ? 0.0 : box.width / 2;
        double ay = atAnchor || isTile ? 0.0 : box.height / 2;
        rotateOnScreen(box.rotation, ax, ay);
        const double px = box.x + ax + raw.frame.offsetX;
        const double py = box.y + ay + raw.frame.offsetY;
        const Vec2 position = map.toWorld(px, py);
        constexpr float kSlack = 1e-3f;
        if (!map.infinite && (position.x < -kSlack || position.y < -kSlack || position.x > float(map.width) + kSlack ||
                              position.y > float(map.height) + kSlack)) {
            map.fault(where, "lies outside the map (at " + std::to_string(position.x) + ", " +
                                 std::to_string(position.y) + ")");
        }
        const float rotation = -float(box.rotation);

        Json entry = Json::object();
        const auto properties = propertyList(o, map, where);
        auto eachValue = [&](auto&& use) {
            for (const auto& [key, property] : properties) {
                std::string error;
                auto value = propertyValue(property, index, error);
                if (value) use(key, *value);
                else map.fault(where, "property '" + key + "': " + error);
            }
        };

        if (!origin.className.empty()) {
            const std::string file = templateFileOf(origin.className);
            if (file.empty()) {
                map.fault(where, "class '" + origin.className + "' names no template (templates/" + origin.className +
                                     ".json is missing)");
                out.push_back(std::move(origin));
                continue;
            }
            entry["template"] = file;
            if (!origin.name.empty()) entry["name"] = origin.name;
            entry["position"] = vec2(position);
            if (rotation != 0.0f) entry["rotation"] = rotation;
            Json overrides = Json::object();
            eachValue([&](const std::string& key, const Json& value) { overrides[key] = value; });
            if (!overrides.empty()) entry["overrides"] = std::move(overrides);
        } else if (isTile) {
            if (gid.diagonal) {
                map.fault(where, "the tile is rotated (diagonal flip); only horizontal and vertical flips are drawn");
                out.push_back(std::move(origin));
                continue;
            }
            const auto found = tilesets.find(gid.tile);
            if (!found.tile) {
                map.fault(where, found.error);
                out.push_back(std::move(origin));
                continue;
            }
            const Sprite sprite = Sprite::find(found.tile->sprite);
            const SpriteData* data = sprite.data();
            const Vec2 pivot = data ? data->pivot : Vec2(0.0f);
            Vec2 box2(float(box.width / map.tileSize), float(box.height / map.tileSize));
            const Vec2 natural = data && data->w > 0 && data->h > 0 ? data->size() : Vec2(0.0f);
            if (box2.x <= 0 || box2.y <= 0) box2 = natural.x > 0 ? natural : Vec2(1.0f);
            // Without the art the picture is taken to be the box's size.
            Vec2 scale = natural.x > 0 ? box2 / natural : Vec2(1.0f);
            Vec2 toPivot((gid.flipX ? 1.0f - pivot.x : pivot.x) * box2.x, (gid.flipY ? 1.0f - pivot.y : pivot.y) * box2.y);
            if (gid.flipX) scale.x = -scale.x;
            if (gid.flipY) scale.y = -scale.y;
            const float r = rotation * kDegToRad;
            const Vec2 turned(toPivot.x * std::cos(r) - toPivot.y * std::sin(r), toPivot.x * std::sin(r) + toPivot.y * std::cos(r));
            const Vec2 bottomLeft = map.toWorld(box.x + raw.frame.offsetX, box.y + raw.frame.offsetY);
            entry["name"] = origin.sceneName;
            entry["position"] = vec2(bottomLeft + turned);
            if (rotation != 0.0f) entry["rotation"] = rotation;
            if (scale != Vec2(1.0f)) entry["scale"] = vec2(scale);
            Json fields = {{"sprite", found.tile->sprite}, {"sortingLayer", raw.frame.sortingLayer}, {"order", raw.frame.order}};
            const Color color(Vec3(raw.frame.tint), raw.frame.tint.a * raw.frame.opacity);
            if (color != Color(1.0f)) fields["color"] = Json::array({color.r, color.g, color.b, color.a});
            entry["components"] = Json::array({{{"type", "SpriteRenderer"}, {"fields", std::move(fields)}}});
            eachValue([&](const std::string& key, const Json& value) { addComponentFields(entry, key, value, map, where); });
        } else {
            if (!origin.name.empty()) entry["name"] = origin.name;
            entry["position"] = vec2(position);
            if (rotation != 0.0f) entry["rotation"] = rotation;
            eachValue([&](const std::string& key, const Json& value) { addComponentFields(entry, key, value, map, where); });
        }
        // The loader hands the id back with every fault in this entry.
        if (origin.id != 0) entry["origin"] = origin.id;
        origin.entry = std::move(entry);
        out.push_back(std::move(origin));
    }
}

} // namespace rt::tiled
