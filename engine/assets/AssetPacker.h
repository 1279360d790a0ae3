#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetJson.h"
#include "engine/assets/TemplateSource.h"

namespace engine {

class ComponentRegistry;

// The template and sprite files read from the asset folders, and the files that could not be read.
struct PackSources {
    struct SpriteFile {
        std::string path;
        AssetJson document;
    };

    // A skeleton file, named by its stem; it lives in the "Skeletons" folder among the sprite files.
    struct SkeletonFile {
        std::string name;
        std::string path;
        AssetJson document;
    };

    std::vector<TemplateSource> templates;
    std::vector<SpriteFile> sprites;
    std::vector<SkeletonFile> skeletons;
    std::vector<std::string> errors;
};

// Builds the two packages from the sources: resolves base templates and overrides, checks every
// component type, field, reference and sprite name against the registry, and that every template the
// game asks for is there. Every error names its template (or sprite file).
class AssetPacker {
public:
    explicit AssetPacker(const ComponentRegistry& registry);

    // Templates that must exist, by short name, at these paths below the template folder.
    void Require(std::map<std::string, std::string> catalogue) { _required = std::move(catalogue); }

    // The sprite folder's subfolder of skeleton files.
    static constexpr const char* SkeletonFolder = "Skeletons";

    // Every *.json below the folders: templates by file stem, sprite files whole, skeletons by file stem.
    static PackSources ReadSources(const std::filesystem::path& templateFolder,
                                   const std::filesystem::path& spriteFolder);

    // True when everything packed; otherwise Errors() says why, one line each, in name order.
    bool Pack(const PackSources& sources);
    const std::vector<std::string>& Errors() const { return _errors; }
    const AssetJson& TemplatePackageJson() const { return _templatePackage; }
    const AssetJson& SpritePackageJson() const { return _spritePackage; }
    std::size_t PlaceholderCount() const;

    // Writes both package files into the folder, creating it; throws AssetError when it cannot.
    void Write(const std::filesystem::path& folder) const;

private:
    void PackSprites(const PackSources& sources);
    // Each skeleton must read as skeleton data whose regions name packed sprites; it goes into the sprite
    // package whole.
    void PackSkeletons(const PackSources& sources);
    void PackTemplates(const PackSources& sources);
    void CheckRequired(const PackSources& sources);
    void AddError(std::string error);

    const ComponentRegistry& _registry;
    std::map<std::string, std::string> _required;
    std::vector<std::string> _errors;
    AssetJson _templatePackage;
    AssetJson _spritePackage;
};

} // namespace engine
