#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// "spearfight assets list": every template and sprite name in the packages of a folder, one per line:
//   template<TAB>name<TAB>path          (with <TAB>placeholder for a placeholder template)
//   sprite<TAB>name
// Templates first, each group in name order. Returns the exit status.
class AssetsCommand {
public:
    static int Run(const std::vector<std::string>& args, const std::filesystem::path& packageFolder,
                   std::ostream& out, std::ostream& err);
};

} // namespace engine
