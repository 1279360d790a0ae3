/*
 * Maps a resource name to a file below one process-wide root folder and returns that file's text.
 * Load checks the name before it builds a path, then reads the file whole and drops a leading
 * byte-order mark. A rejected name or a failed read is logged and ends as nullopt. The root is
 * shared state without a lock, so it should be set before other threads load.
 */
#include "engine/assets/TextResources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view Extension = ".txt";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Being local to the function, the root is built on first use, so it is ready even for code that
// runs during static initialization.
std::filesystem::path& RootPath() {
    static std::filesystem::path root = SPEARFIGHT_ASSET_DIR;
    return root;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports failure by returning false instead of throwing; a folder
    // stops here too.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    // Binary mode keeps line ends as stored, so callers may see "\r\n".
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        return std::nullopt;
    }
    return text;
}

} // namespace

void TextResources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

const std::filesystem::path& TextResources::Root() {
    return RootPath();
}

bool TextResources::IsSafeName(std::string_view name) {
    // The explicit length 3 is needed because the literal holds a NUL, where a plain string_view
    // would end.
    if (name.empty() || name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing '/' be seen: for "a/" start becomes 2, equal to the size, and the
    // empty last part is rejected.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view part = name.substr(start, end - start);
        // An empty first part is a leading '/', an absolute path.
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> TextResources::Load(std::string_view name) {
    if (!IsSafeName(name)) {
        Log::Warning("text resource {} rejected: the name must stay inside the resource folder", name);
        return std::nullopt;
    }
    // The extension is appended as text, so a dot in the name survives: "a.b" becomes "a.b.txt".
    const std::filesystem::path path = Root() / (std::string(name) + std::string(Extension));
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        Log::Warning("text resource {} missing ({})", name, path.string());
        return std::nullopt;
    }
    if (std::string_view(*text).starts_with(ByteOrderMark)) {
        text->erase(0, ByteOrderMark.size());
    }
    return text;
}

} // namespace engine
