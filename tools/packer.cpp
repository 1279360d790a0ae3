// Builds the template and sprite packages from the asset folders at build time:
//   spearfight_packer TEMPLATE_FOLDER SPRITE_FOLDER OUTPUT_FOLDER
// Every packing error is printed with the template's name, and the build fails; so is every error of the
// tables that make kinds out of the templates (KindTableCheck).

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/assets/AssetPacker.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/battle/KindTableCheck.h"
#include "game/boot/ComponentTypes.h"
#include "game/services/ResArchiveManager.h"

namespace {

// The game's kind tables against the packed templates; true when they hold.
bool CheckKindTables(const engine::AssetPacker& packer) {
    const std::vector<std::string> errors =
        KindTableCheck::CheckShipped(packer.TemplatePackageJson(), ComponentTypes::Shared());
    for (const std::string& error : errors) {
        std::cerr << "spearfight_packer: error: " << error << "\n";
    }
    return errors.empty();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 3) {
        std::cerr << "usage: spearfight_packer TEMPLATE_FOLDER SPRITE_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        engine::AssetPacker packer(ComponentTypes::Shared());
        packer.Require(ResArchiveManager::Catalogue());
        if (!packer.Pack(engine::AssetPacker::ReadSources(args[0], args[1]))) {
            for (const std::string& error : packer.Errors()) {
                std::cerr << "spearfight_packer: error: " << error << "\n";
            }
            return 1;
        }
        if (!CheckKindTables(packer)) {
            return 1;
        }
        packer.Write(args[2]);
        std::cout << "packed " << packer.TemplatePackageJson()["templates"].size() << " templates ("
                  << packer.PlaceholderCount() << " placeholders) and "
                  << packer.SpritePackageJson()["sprites"].size() << " sprites into " << args[2] << "\n";
    } catch (const std::exception& error) {
        std::cerr << "spearfight_packer: error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
