#pragma once

#include <memory>

#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/PackageLoader.h"
#include "game/boot/ComponentTypes.h"

// The build's resource packages, read once per test run and handed out as copies, so each test starts its
// own registry without reading the files again.
class CachedPackageLoader : public engine::PackageLoader {
public:
    std::shared_ptr<engine::AsyncLoadOf<engine::TemplatePackage>> LoadTemplates() override {
        auto load = std::make_shared<engine::AsyncLoadOf<engine::TemplatePackage>>();
        load->Succeed(Packages().templates);
        return load;
    }
    std::shared_ptr<engine::AsyncLoadOf<engine::SpritePackage>> LoadSprites() override {
        auto load = std::make_shared<engine::AsyncLoadOf<engine::SpritePackage>>();
        load->Succeed(Packages().sprites);
        return load;
    }

private:
    struct Read {
        engine::TemplatePackage templates;
        engine::SpritePackage sprites;
    };
    static const Read& Packages() {
        static const Read read = [] {
            engine::FilePackageLoader files(engine::PackageFiles::Directory(), ComponentTypes::Shared(),
                                            engine::FilePackageLoader::Threading::CallingThread);
            auto templates = files.LoadTemplates();
            auto sprites = files.LoadSprites();
            return Read{templates->Take(), sprites->Take()};
        }();
        return read;
    }
};
