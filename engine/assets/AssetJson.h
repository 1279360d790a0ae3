#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Template and sprite documents keep their members in the order written: overrides apply in that order and
// fields are set in it.
using AssetJson = nlohmann::ordered_json;

} // namespace engine
