// Tiled object templates: any bytes as the template of a map's objects give faults, never a
// crash; one instance takes it as it is, one overrides its place, size and properties.
#include "FuzzSupport.hpp"

namespace {
const char* const kMap = R"({
  "type": "map", "orientation": "orthogonal", "width": 6, "height": 4, "tilewidth": 64, "tileheight": 64,
  "tilesets": [{"firstgid": 1, "source": "../tilesets/world.tsj"}],
  "layers": [
    {"type": "objectgroup", "name": "Things", "objects": [
      {"id": 1, "name": "StartPoint", "x": 32, "y": 32, "point": true},
      {"id": 2, "template": "../objects/fuzz.tj", "x": 64, "y": 128},
      {"id": 3, "template": "../objects/fuzz.tj", "x": 192, "y": 192, "width": 32, "height": 32,
       "properties": [{"name": "CircleCollider.radius", "type": "float", "value": 0.3}]}
    ]}
  ]
})";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::content(QUILLMOOR_FUZZ_CONTENT "/content-tiled");
    fuzz::playMapUsing(kMap, "fuzz_template", "objects/fuzz.tj", data, size);
    return 0;
}
