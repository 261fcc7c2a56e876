#pragma once
// Small builders for scene documents written in tests: an object, a component, a reference.
#include "rt/core/Reflect.hpp"

#include <string>

namespace test {

inline rt::Json node(const std::string& name, rt::Json components = rt::Json::array()) {
    return {{"name", name}, {"components", std::move(components)}};
}

inline rt::Json component(const std::string& type, rt::Json fields = rt::Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

inline rt::Json refTo(const std::string& path) { return {{"ref", path}}; }

} // namespace test
