// Tilesets: any bytes as the external tileset of a small map give faults, never a crash; the map's
// tile layer and tile object use its first tiles.
#include "FuzzSupport.hpp"

namespace {
const char* const kMap = R"({
  "type": "map", "orientation": "orthogonal", "width": 4, "height": 3, "tilewidth": 64, "tileheight": 64,
  "tilesets": [{"firstgid": 1, "source": "../tilesets/fuzz.tsj"}],
  "layers": [
    {"type": "tilelayer", "name": "Ground", "width": 4, "height": 3,
     "data": [0, 0, 0, 0, 1, 0, 3, 4, 2, 2, 2, 2147483650]},
    {"type": "objectgroup", "name": "Things", "objects": [
      {"id": 1, "name": "StartPoint", "x": 32, "y": 32, "point": true},
      {"id": 2, "gid": 3, "x": 64, "y": 128, "width": 64, "height": 64}
    ]}
  ]
})";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::content(QUILLMOOR_FUZZ_CONTENT "/content-tiled");
    fuzz::playMapUsing(kMap, "fuzz_tileset", "tilesets/fuzz.tsj", data, size);
    return 0;
}
