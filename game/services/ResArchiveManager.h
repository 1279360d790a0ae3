#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AsyncLoad.h"
#include "engine/assets/PackageLoader.h"
#include "engine/assets/SpritePackage.h"
#include "engine/assets/TemplatePackage.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneService.h"
#include "engine/time/Routine.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Template;
class VectorSprite;
} // namespace engine

// The resource registry: loads the template package and then the sprite package at start-up, reports the
// progress to the loading screen, announces when both are in, and then hands out templates
// and sprites by name. A package that cannot be loaded ends start-up (a FatalError) with a message naming
// the file.
class ResArchiveManager : public engine::SceneInstance<ResArchiveManager>, public engine::Component {
public:
    using LoaderFactory = std::function<std::unique_ptr<engine::PackageLoader>()>;
    static constexpr const char* TemplateExtension = ".json";

    ResArchiveManager();

    // The component types templates are read with, set by the boot code; needed unless a loader is given.
    const engine::ComponentRegistry* ComponentTypes = nullptr;
    // Raised once, when both packages are loaded and linked.
    engine::Event<> Loaded;

    // Short name to path below the package root (folder, short name and extension): the 159 templates the
    // game loads.
    static const std::map<std::string, std::string>& Catalogue();
    // How managers created from now on load their packages; an empty factory restores the package files of
    // the build, read on worker threads.
    static void UseLoaderFactory(LoaderFactory factory);
    // This manager's loader, replacing the factory's; before Init.
    void SetLoader(std::unique_ptr<engine::PackageLoader> loader);

    // Sets Instance and starts loading. Once.
    void Init();

    // The load running now, or the last one; null before Init.
    const std::shared_ptr<engine::AsyncLoad>& Abcr() const { return _abcr; }
    // Packages loaded so far: 0, or 1 from the template package's completion on (the sprite package's is
    // not counted).
    int LoadCount() const { return _loadCount; }
    // 0 before Init, 0 to 0.5 while the template package loads, 0.5 to 1 for the sprite package, then 1.
    float Progress() const;
    bool IsLoaded() const { return _loaded; }

    // Null for a name the package does not hold (and before loading has finished).
    const engine::Template* GetTemplate(const std::string& nameStr) const;
    // The sprite named typeStr followed by numStr ("Weapon" + "3_3"); null when there is none.
    std::shared_ptr<const engine::VectorSprite> GetSprite(const std::string& typeStr,
                                                          const std::string& numStr) const;
    // GetTemplate and instantiate under parent (a root when null). An unknown name logs an error and gives
    // null.
    engine::GameObject* InstantiateTemplate(const std::string& name, engine::GameObject* parent);

    const std::map<std::string, std::string>& PathDic() const { return _pathDic; }

    void OnDestroy() override;

private:
    static LoaderFactory& DefaultLoaderFactory();

    engine::Routine LoadPackages();

    std::unique_ptr<engine::PackageLoader> _loader;
    std::shared_ptr<engine::AsyncLoad> _abcr;
    int _loadCount = 0;
    bool _loaded = false;
    bool _initialised = false;
    engine::TemplatePackage _templatePack;
    engine::SpritePackage _spritePack;
    std::map<std::string, std::string> _pathDic;
};
