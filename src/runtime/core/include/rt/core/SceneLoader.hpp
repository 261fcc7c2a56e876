#pragma once
/// Reading scene and template documents into objects, and checking content.
///
/// A document is {"name", "settings", "objects": [...]}; an object is {"name", "tag", "layer",
/// "active", "position", "rotation", "scale", "components": [{"type", "enabled", "fields"}],
/// "children": [...]} or a template instance {"template": "templates/x.json", "name",
/// "position", ..., "overrides": {"[Child/Path/]Component.field": value}}.
/// Every fault is reported as one line naming the file, the object path and the field; a faulty
/// value leaves the field at its default and loading goes on, so a bad document never crashes.
#include "rt/core/Scene.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct LoadReport {
    std::vector<std::string> faults;
    bool ok() const { return faults.empty(); }
};

namespace SceneLoader {

/// Parses a scene file (relative to the content folder, or absolute) into a new scene.
/// Returns nullptr when the file cannot be read or parsed at all.
std::unique_ptr<Scene> loadFile(const std::string& file, int buildIndex, LoadReport& report);
/// Parses a scene document held in memory.
std::unique_ptr<Scene> loadDocument(const Json& document, const std::string& file,
                                    int buildIndex, LoadReport& report);

/// Builds the objects of one template document under root into scene (dormant prototypes or a
/// live scene). Returns the template's root object, or nullptr.
GameObject* buildTemplate(const std::string& file, Scene& scene, LoadReport& report);

/// Other scene formats (Tiled maps) register a loader by file extension (".tmj").
using FormatLoader = std::function<std::unique_ptr<Scene>(const std::string& path, int buildIndex,
                                                          LoadReport& report)>;
void registerFormat(std::string extension, FormatLoader loader);

/// Reads a JSON file; on failure returns null and adds a fault.
Json readJson(const std::string& path, const std::string& shownName, LoadReport& report);

/// Absolute path of a content-relative file; refuses paths that leave the content folder.
std::string resolveContentPath(std::string_view relative, std::string* error = nullptr);

/// Checks every scene, template and level map (levels/**/*.tmj) under the content folder, or
/// the given paths, and returns one line per fault.
std::vector<std::string> checkContent(const std::vector<std::string>& paths);

/// The level indices 1..60 the loaded build list has no scene for, as one line
/// ("build list: levels 4-60 not made yet"); empty when every level is made.
std::string missingLevelsLine();

} // namespace SceneLoader
} // namespace rt
