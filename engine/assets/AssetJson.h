#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Templates and sprites as the packages hold them and field readers read them. A component's fields are
// set in name order.
using AssetJson = nlohmann::json;

// Template files as the packer reads them: members stay in the order written, since overrides apply in
// that order.
using SourceJson = nlohmann::ordered_json;

} // namespace engine
