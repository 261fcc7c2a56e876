#pragma once
/// Layers 0..31 and masks of them. Layer names come from content/project.json.
#include "rt/core/Reflect.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

struct LayerMask {
    uint32_t bits = 0;

    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static LayerMask of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    static LayerMask everything() { return {0xFFFFFFFFu}; }
};

namespace Layers {
/// Layer number of a name, or -1.
int byName(std::string_view name);
/// Name of a layer ("" when unnamed).
const std::string& name(int layer);
/// Installs the layer names (index = layer).
void setNames(std::vector<std::string> names);
}

/// A mask is written as a list of layer names or numbers, or as its bit pattern.
template <>
struct FieldCodec<LayerMask> {
    static std::string read(const Json& j, LayerMask& out, LoadContext&);
    static Json write(const LayerMask& v);
    static void copy(LayerMask& dst, const LayerMask& src, LoadContext&) { dst = src; }
};

} // namespace rt
