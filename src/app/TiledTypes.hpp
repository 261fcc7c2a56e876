#pragma once
// A Tiled project that knows the game's level classes: every template under content/templates is
// an object type whose properties are the fields of its components (the root's and its direct
// children's), typed and with the template's own values as defaults. A designer then picks an
// object's class and its fields from Tiled's lists, and Tiled writes exactly the
// "[Child/]Component.field" properties the level loader reads.
#include <string>
#include <vector>

namespace app {

/// The object types file written beside the project.
inline constexpr const char* kTiledObjectTypesFile = "quillmoor-objecttypes.json";

/// Writes projectFile (a Tiled project whose folder is the content's levels folder) and the
/// object types file beside it. Returns one line per fault (a template that does not build, a
/// file that cannot be written); the templates that build are written either way.
std::vector<std::string> exportTiledTypes(const std::string& projectFile);

} // namespace app
