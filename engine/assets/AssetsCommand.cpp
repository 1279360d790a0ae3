/*
 * Lists the contents of the two package files as tab-separated lines. Run reads and parses both
 * files before it prints anything, so a package that cannot be read leaves the output stream empty
 * and puts one message on the error stream.
 */
#include "engine/assets/AssetsCommand.h"

#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/SpritePackage.h"
#include "engine/assets/TemplatePackage.h"

namespace engine {

namespace {

// Adds the file's path to any read failure, since Run handles both packages in one handler and the
// message must tell them apart.
std::string ReadPackage(const std::filesystem::path& file) {
    try {
        return FilePackageLoader::ReadFile(file, [](float) {});
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot read " + file.string() + ": " + error.what());
    }
}

} // namespace

int AssetsCommand::Run(const std::vector<std::string>& args, const std::filesystem::path& packageFolder,
                       std::ostream& out, std::ostream& err) {
    // Expects only the words after "assets". Status 2 means wrong usage, 1 a package that could
    // not be read, 0 success.
    if (args.size() != 1 || args[0] != "list") {
        err << "spearfight: usage: spearfight assets list\n";
        return 2;
    }
    std::filesystem::path templateFile = packageFolder / PackageFiles::TemplatePackageName;
    std::filesystem::path spriteFile = packageFolder / PackageFiles::SpritePackageName;
    try {
        std::vector<TemplatePackage::Entry> templates =
            TemplatePackage::ReadCatalogue(ReadPackage(templateFile));
        SpritePackage sprites = SpritePackage::Parse(ReadPackage(spriteFile));
        for (const TemplatePackage::Entry& entry : templates) {
            out << "template\t" << entry.name << '\t' << entry.path
                << (entry.placeholder ? "\tplaceholder" : "") << '\n';
        }
        for (const std::string& name : sprites.Names()) {
            out << "sprite\t" << name << '\n';
        }
    } catch (const std::exception& error) {
        err << "spearfight: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace engine
