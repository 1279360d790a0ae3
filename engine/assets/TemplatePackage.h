#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetJson.h"
#include "engine/assets/SpriteLinks.h"
#include "engine/assets/Template.h"

namespace engine {

class ComponentRegistry;
class SpritePackage;

// The template package: every template by short name, compiled against the component registry when it is
// read, so that instantiating one only builds objects and calls setters.
//   {"format": 1, "templates": {"Bg1": {"path": "Bg/Bg1.json", "placeholder": false, "root": {...}}, ...}}
// The trees in the package are resolved (bases and overrides applied by the packer).
class TemplatePackage {
public:
    static constexpr int Format = 1;

    struct Entry {
        std::string name;
        std::string path;
        bool placeholder = false;
    };

    // Progress goes from 0 to 1 as the package is read and its templates compiled. Throws an AssetError.
    static TemplatePackage Parse(std::string_view text, const ComponentRegistry& registry,
                                 const std::function<void(float)>& progress = {});
    // The names, paths and placeholder flags only, without compiling anything.
    static std::vector<Entry> ReadCatalogue(std::string_view text);

    // A second template of the same name is an AssetError.
    void Add(Template compiled);
    // Null for a name the package does not hold.
    const Template* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    std::size_t Size() const { return _templates.size(); }

    // The sprite names the templates use; their compiler writes into it.
    SpriteLinks& Sprites() { return _sprites; }
    // Gives every sprite field its sprite. Throws an AssetError listing the names the sprites lack.
    void LinkSprites(const SpritePackage& sprites);

private:
    static AssetJson ParseDocument(std::string_view text);

    std::map<std::string, Template, std::less<>> _templates;
    SpriteLinks _sprites;
};

} // namespace engine
