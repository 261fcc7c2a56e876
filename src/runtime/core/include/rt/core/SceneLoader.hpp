#pragma once
/// Reading scene and template documents into objects, and checking content.
///
/// A document is {"name", "settings", "objects": [...]}; an object is {"name", "tag", "layer",
/// "active", "position", "rotation", "scale", "components": [{"type", "enabled", "fields"}],
/// "children": [...]} or a template instance {"template": "templates/x.json", "name",
/// "position", ..., "overrides": {"[Child/Path/]Component.field": value}}. Either kind may carry
/// "origin": n, the id of the object it was converted from (a Tiled object), which its faults
/// and those of its children then carry.
/// Every fault is reported as one line naming the file, the object path and the field; a faulty
/// value leaves the field at its default and loading goes on, so a bad document never crashes.
#include "rt/core/Scene.hpp"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

/// One fault of a load: where it lies, as far as the loader knows, and the line shown for it.
struct LoadFault {
    std::string file;       ///< the document as named in messages; empty when not known
    std::string objectPath; ///< scene path of the object at fault; empty for the document itself
    std::string field;      ///< the field or key at fault ("Probe.counter", "layer"); may be empty
    int originId = 0;       ///< the "origin" of the object's entry; 0 when it has none
    std::string message;    ///< what is wrong, without the place ("expected a number, got \"x\"")
    std::string line;       ///< the whole line, as logged and as --check lists it
};

/// Prints the fault's line.
std::ostream& operator<<(std::ostream& out, const LoadFault& fault);

struct LoadReport {
    std::vector<LoadFault> faults;
    bool ok() const { return faults.empty(); }
    /// Adds a fault known only by its line (a build-list entry, a project setting).
    void addLine(std::string line);
    /// The faults' lines, in order.
    std::vector<std::string> lines() const;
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

/// Deepest nesting of lists and objects a document may have.
inline constexpr int kMaxJsonDepth = 256;
/// Parses JSON text read from a file. Anything that is not sound JSON, a number a double cannot
/// hold, or lists and objects nested deeper than kMaxJsonDepth give a discarded value and an
/// error ("not valid JSON at byte 12: ..."): copies, dumps and comparisons of a value recurse on
/// its depth, so depth is bounded here, where every document comes in.
Json parseJson(std::string_view text, std::string& error);

/// Absolute path of a content-relative file; refuses paths that leave the content folder.
std::string resolveContentPath(std::string_view relative, std::string* error = nullptr);

/// The content folder in use (EngineOptions::contentDir, else the built-in one), absolute and
/// normalised, so "content/", "./content" and "levels/../content" name one folder.
std::string contentFolder();

/// A path (absolute, or from the current folder) as a content-relative one ("levels/a.tmj"), or
/// empty when it lies outside the content folder. A path that reaches the folder through a
/// symbolic link, or reaches a linked folder by its real path, is inside.
std::string contentRelative(std::string_view path);

/// Checks every scene, template and level map (levels/**/*.tmj) under the content folder, or
/// the given paths, and returns one line per fault.
std::vector<std::string> checkContent(const std::vector<std::string>& paths);

/// The level indices 1..60 the loaded build list has no scene for, as one line
/// ("build list: levels 4-60 not made yet"); empty when every level is made.
std::string missingLevelsLine();

} // namespace SceneLoader
} // namespace rt
