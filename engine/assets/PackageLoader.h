#pragma once

#include <memory>

#include "engine/assets/AsyncLoadOf.h"
#include "engine/assets/SpritePackage.h"
#include "engine/assets/TemplatePackage.h"

namespace engine {

// Starts the loads of the two resource packages. Each call starts one load and returns at once; the load
// finishes in the background (or at once, for a loader that has the packages already).
class PackageLoader {
public:
    virtual ~PackageLoader() = default;

    virtual std::shared_ptr<AsyncLoadOf<TemplatePackage>> LoadTemplates() = 0;
    virtual std::shared_ptr<AsyncLoadOf<SpritePackage>> LoadSprites() = 0;
};

} // namespace engine
