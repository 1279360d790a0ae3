#pragma once

#include <memory>

#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/PackageLoader.h"
#include "game/boot/ComponentTypes.h"

// Resource packages read once per test run and handed out as copies, so each test starts its own registry
// without reading the files again: the build's, unless the loader is given others.
class CachedPackageLoader : public engine::PackageLoader {
public:
    struct Packages {
        engine::TemplatePackage templates;
        engine::SpritePackage sprites;
    };

    // The build's package files.
    static const Packages& Built() {
        static const Packages read = [] {
            engine::FilePackageLoader files(engine::PackageFiles::Directory(), ComponentTypes::Shared(),
                                            engine::FilePackageLoader::Threading::CallingThread);
            auto templates = files.LoadTemplates();
            auto sprites = files.LoadSprites();
            return Packages{templates->Take(), sprites->Take()};
        }();
        return read;
    }

    // The packages must outlive the loader.
    explicit CachedPackageLoader(const Packages& packages = Built()) : _packages(packages) {}

    std::shared_ptr<engine::AsyncLoadOf<engine::TemplatePackage>> LoadTemplates() override {
        auto load = std::make_shared<engine::AsyncLoadOf<engine::TemplatePackage>>();
        load->Succeed(_packages.templates);
        return load;
    }
    std::shared_ptr<engine::AsyncLoadOf<engine::SpritePackage>> LoadSprites() override {
        auto load = std::make_shared<engine::AsyncLoadOf<engine::SpritePackage>>();
        load->Succeed(_packages.sprites);
        return load;
    }

private:
    const Packages& _packages;
};
