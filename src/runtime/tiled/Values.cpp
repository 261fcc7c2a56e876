// The map context and Tiled property values as document values.
#include "Format.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/SceneLoader.hpp"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace rt::tiled {
namespace {

// A string that holds a JSON list or object (vectors, references, designer events) is that
// value; any other text stays text.
Json stringValue(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (text[first] != '[' && text[first] != '{')) return text;
    std::string error;
    Json parsed = SceneLoader::parseJson(text, error);
    if (parsed.is_discarded() || !(parsed.is_array() || parsed.is_object())) return text;
    return parsed;
}

} // namespace

// Builds "file: where: what" and leaves out the middle part when where is empty, while message
// keeps only the bare text. The method can be const because the report is reached through a
// pointer.
void MapContext::fault(const std::string& where, const std::string& what) const {
    LoadFault fault;
    fault.file = file;
    fault.message = what;
    fault.line = where.empty() ? file + ": " + what : file + ": " + where + ": " + what;
    report->faults.push_back(std::move(fault));
}

// Pixel y grows down from the map's top and world y grows up from its bottom. With 16-pixel tiles
// and a height of 10, pixel (24, 120) becomes (1.5, (160 - 120) / 16 = 2.5).
Vec2 MapContext::toWorld(double px, double py) const {
    const double size = tileSize;
    return Vec2(float(px / size), float((double(height) * size - py) / size));
}

// Returns an empty string on failure. The error is set up front and cleared only on success, and
// is worded to follow "expected". The path is normalised before the check, so "../" is fine as
// long as the result still lies inside the content folder.
std::string MapContext::contentFile(const fs::path& base, const std::string& relative, std::string& error) const {
    error = "a file inside the content folder, got '" + relative + "'";
    if (relative.empty() || fs::path(relative).is_absolute()) return {};
    std::string inside = SceneLoader::contentRelative((base / relative).lexically_normal().string());
    if (inside.empty()) return {};
    error.clear();
    return inside;
}

std::optional<Color> parseColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    for (size_t i = 1; i < text.size(); ++i) {
        // Needed before stoi, which throws on text without digits and would accept a sign or a
        // leading space. The cast matters because isxdigit is undefined for negative char values.
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    }
    auto channel = [&](size_t at) { return float(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    if (text.size() == 7) return Color(channel(1), channel(3), channel(5), 1.0f);
    // The long form has alpha in front: "#80FF0000" is red with an alpha of 128 / 255, about 0.5.
    return Color(channel(3), channel(5), channel(7), channel(1));
}

// Each entry is the whole property, guaranteed to have a string "name", a "value" and, if present,
// a string "type"; readTileset and propertyValue read these without checking again. Iteration is
// by name, not in file order, and the last of two equal names wins.
std::map<std::string, Json> propertyList(const Json& owner, const MapContext& map, const std::string& where) {
    std::map<std::string, Json> out;
    auto list = owner.find("properties");
    if (list == owner.end()) return out;
    if (!list->is_array()) {
        map.fault(where, "\"properties\" must be a list");
        return out;
    }
    for (const Json& p : *list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value") ||
            (p.contains("type") && !p["type"].is_string())) {
            map.fault(where, "a property needs a \"name\", a \"type\" and a \"value\", got " + detail::describe(p));
            continue;
        }
        out[p["name"].get<std::string>()] = p;
    }
    return out;
}

// The property must come from propertyList. Nullopt means failure with error set, whereas a JSON
// null is a valid result. The object index has to be filled beforehand, or references to objects
// not yet in it are reported as missing.
std::optional<Json> propertyValue(const Json& property, const ObjectIndex& objects, std::string& error) {
    const std::string type = property.contains("type") ? property["type"].get<std::string>() : "";
    const Json& value = property["value"];
    auto expect = [&](bool ok, const char* what) -> std::optional<Json> {
        if (ok) return value;
        error = type + " property: expected " + what + ", got " + detail::describe(value);
        return std::nullopt;
    };
    if (type == "int") return expect(value.is_number_integer(), "a whole number");
    if (type == "float") return expect(value.is_number(), "a number");
    if (type == "bool") return expect(value.is_boolean(), "true or false");
    if (type == "file") return expect(value.is_string(), "a file name");
    if (type == "class") return expect(value.is_object(), "an object of members");
    // An untyped string takes the same way as a typed one, so "[1, 2]" becomes a list in both
    // cases. Untyped values of other kinds are passed on unchanged at the end.
    if (type == "string" || (type.empty() && value.is_string())) {
        if (!value.is_string()) return expect(false, "text");
        return stringValue(value.get<std::string>());
    }
    if (type == "color") {
        const auto color = value.is_string() ? parseColor(value.get<std::string>()) : std::nullopt;
        if (!color) return expect(false, "a colour \"#AARRGGBB\"");
        return Json::array({color->r, color->g, color->b, color->a});
    }
    if (type == "object") {
        if (!value.is_number_integer()) return expect(false, "an object id");
        const auto id = value.get<int64_t>();
        if (id == 0) return Json(nullptr); // Tiled's "no object"
        auto it = objects.byId.find(id);
        if (it == objects.byId.end()) {
            error = "object property: no object " + std::to_string(id) + " on this map";
            return std::nullopt;
        }
        // A reference is stored as the object's scene path, so the target needs a path, and one
        // that no other object shares.
        if (it->second.scenePath.empty()) {
            error = "object property: object " + it->second.label + " has no name to be found by; give it one";
            return std::nullopt;
        }
        if (it->second.sharedName) {
            error = "object property: object " + it->second.label +
                    " shares its name with another object; give it a name of its own";
            return std::nullopt;
        }
        return Json{{"ref", it->second.scenePath}};
    }
    if (type.empty()) return value;
    error = "unknown property type '" + type + "'";
    return std::nullopt;
}

bool knownSortingLayer(const std::string& name) {
    // From the project itself: the renderer installs the names only once a scene is shown.
    const Json& project = Engine::instance().project();
    auto layers = project.find("sortingLayers");
    // Without a usable list in the project there is nothing to check against, so every name is
    // accepted.
    if (layers == project.end() || !layers->is_array() || layers->empty()) return true;
    return std::find(layers->begin(), layers->end(), Json(name)) != layers->end();
}

std::string classOf(const Json& object) {
    // "class" wins when both keys are filled; an empty or non-string "class" falls through to
    // "type".
    for (const char* key : {"class", "type"}) {
        auto it = object.find(key);
        if (it != object.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    }
    return {};
}

// Gives text such as: object 7 "Coin" (level/coin). A missing id shows as "?", and an empty name
// or class is left out, so it also works for incomplete objects.
std::string describeObject(const Json& object) {
    std::string text = "object ";
    auto id = object.find("id");
    text += id != object.end() && id->is_number_integer() ? std::to_string(id->get<int64_t>()) : "?";
    auto name = object.find("name");
    if (name != object.end() && name->is_string() && !name->get<std::string>().empty()) {
        text += " \"" + name->get<std::string>() + "\"";
    }
    const std::string cls = classOf(object);
    if (!cls.empty()) text += " (" + cls + ")";
    return text;
}

} // namespace rt::tiled
