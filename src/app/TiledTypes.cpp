#include "TiledTypes.hpp"

#include "rt/core/Cloner.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/SceneLoader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace app {

namespace {

namespace fs = std::filesystem;
using rt::Json;

/// Object colours in the editor, by the template's folder, so kinds stand apart on a map.
std::string colourOf(const std::string& className) {
    static const std::map<std::string, std::string> byFolder = {
        {"enemies", "#e0524a"}, {"hazards", "#f08a24"}, {"traps", "#f08a24"},  {"pickups", "#f2c94c"},
        {"level", "#4a90e2"},   {"weapons", "#b06ad8"}, {"mechanisms", "#2bb3a3"}, {"objects", "#8a6a44"}};
    const auto folder = byFolder.find(className.substr(0, className.find('/')));
    return folder == byFolder.end() ? "#a0a0a4" : folder->second;
}

/// The name level data uses for a component: its class without namespace when that finds it.
std::string componentName(const rt::Component& c) {
    const std::string full(c.typeName());
    const auto colons = full.rfind("::");
    const std::string shortName = colons == std::string::npos ? full : full.substr(colons + 2);
    return rt::Registry::global().find(shortName) == c.type() ? shortName : full;
}

bool isColourField(const std::string& field, const Json& value) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    if (field.find("olor") == std::string::npos && field.find("olour") == std::string::npos) return false;
    return std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
}

std::string colourText(const Json& rgba) {
    auto channel = [&](size_t i) {
        const double v = i < rgba.size() ? rgba[i].get<double>() : 1.0;
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", channel(3), channel(0), channel(1), channel(2));
    return text;
}

/// Fields hold floats: their shortest decimal form (0.9, not 0.8999999761581421), throughout.
Json tidy(const Json& value) {
    if (value.is_number_float()) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value.get<double>())).ptr;
        return std::strtod(std::string(text, end).c_str(), nullptr);
    }
    if (!value.is_structured()) return value;
    Json copy = value;
    for (auto& element : copy) element = tidy(element);
    return copy;
}

/// One property in Tiled's terms, or null for a field Tiled cannot offer (one without a value).
Json property(const std::string& name, const rt::FieldInfo& field, const Json& raw) {
    const Json value = tidy(raw);
    if (field.nameRef) return {{"name", name}, {"type", "object"}, {"value", 0}};
    if (value.is_null()) return nullptr;
    if (value.is_boolean()) return {{"name", name}, {"type", "bool"}, {"value", value}};
    if (value.is_number_integer()) return {{"name", name}, {"type", "int"}, {"value", value}};
    if (value.is_number()) return {{"name", name}, {"type", "float"}, {"value", value}};
    if (value.is_string()) return {{"name", name}, {"type", "string"}, {"value", value}};
    if (isColourField(field.name, value)) return {{"name", name}, {"type", "color"}, {"value", colourText(value)}};
    // Vectors, lists, layer masks and template links travel as their JSON text, which the level
    // loader reads back as JSON.
    return {{"name", name}, {"type", "string"}, {"value", value.dump()}};
}

void addComponents(const rt::GameObject& object, const std::string& prefix, Json& properties) {
    for (const auto& c : object.components()) {
        const rt::TypeInfo* type = c->type();
        if (!type) continue;
        const std::string component = prefix + componentName(*c) + ".";
        for (const rt::FieldInfo& field : type->fields) {
            Json p = property(component + field.name, field, field.write(*c));
            if (!p.is_null()) properties.push_back(std::move(p));
        }
    }
}

/// The properties of a built template: its root's fields, then each direct child's.
Json propertiesOf(const rt::GameObject& root) {
    Json properties = Json::array();
    addComponents(root, "", properties);
    for (const rt::GameObject* child : root.children()) addComponents(*child, child->name() + "/", properties);
    std::sort(properties.begin(), properties.end(),
              [](const Json& a, const Json& b) { return a["name"].get<std::string>() < b["name"].get<std::string>(); });
    return properties;
}

std::vector<std::string> templateFiles(const fs::path& templates) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(templates, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            files.push_back(it->path().lexically_relative(templates).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool writeJson(const fs::path& file, const Json& document, std::vector<std::string>& faults) {
    std::ofstream out(file, std::ios::trunc);
    out << document.dump(1) << "\n";
    out.close();
    if (!out) faults.push_back("cannot write " + file.string());
    return static_cast<bool>(out);
}

} // namespace

std::vector<std::string> exportTiledTypes(const std::string& projectFile) {
    std::vector<std::string> faults;
    const fs::path content = rt::Engine::instance().contentDir();
    Json types = Json::array();
    for (const std::string& relative : templateFiles(content / "templates")) {
        const std::string className = relative.substr(0, relative.size() - std::string(".json").size());
        rt::LoadReport report;
        // The dormant prototype holds the template's own values: nothing of it has run.
        const rt::GameObject* root = rt::TemplateLibrary::instance().prototype("templates/" + relative, report);
        for (const std::string& line : report.lines()) faults.push_back(line);
        if (!root) continue;
        types.push_back({{"name", className}, {"color", colourOf(className)}, {"properties", propertiesOf(*root)}});
    }

    const fs::path project = fs::absolute(projectFile);
    std::error_code ec;
    fs::create_directories(project.parent_path(), ec);
    const fs::path levels = (content / "levels").lexically_proximate(project.parent_path());
    const Json projectDocument = {{"automappingRulesFile", ""},
                                  {"commands", Json::array()},
                                  {"extensionsPath", "extensions"},
                                  {"folders", Json::array({levels.generic_string()})},
                                  {"objectTypesFile", kTiledObjectTypesFile}};
    writeJson(project.parent_path() / kTiledObjectTypesFile, types, faults);
    writeJson(project, projectDocument, faults);
    return faults;
}

} // namespace app
