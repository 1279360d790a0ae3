// The template package reader on any text, with the game's component types: a package either reads whole
// or is refused with an AssetError, whose message the package loader reports as a failed load; nothing
// crashes, no other exception (a bare JSON error) escapes, and every template listed can be found. The
// catalogue reader, which start-up uses to list names before compiling, follows the same rule.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/AssetError.h"
#include "engine/assets/TemplatePackage.h"
#include "engine/core/Log.h"
#include "game/boot/ComponentTypes.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::ClearRecent();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        engine::TemplatePackage package = engine::TemplatePackage::Parse(text, ComponentTypes::Shared());
        for (const std::string& name : package.Names()) {
            FuzzCheck(package.Find(name) != nullptr, "a listed template cannot be found");
        }
    } catch (const engine::AssetError&) {
    }
    try {
        (void)engine::TemplatePackage::ReadCatalogue(text);
    } catch (const engine::AssetError&) {
    }
    return 0;
}
