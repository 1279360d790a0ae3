#pragma once

#include <string>

#include "engine/assets/AssetJson.h"

namespace engine {

// One template file as the packer reads it.
struct TemplateSource {
    // The file stem: the name GetTemplate takes.
    std::string name;
    // Below the template folder, '/'-separated: "Weapon/Enemy/Arrow.json".
    std::string path;
    SourceJson document;
};

} // namespace engine
