/*
 * Turns folders of template, sprite and skeleton JSON into two package files. ReadSources loads
 * the documents and notes the files it could not read, Pack checks them and builds both packages
 * in memory, and Write puts the result on disk. The passes inside Pack share the package members
 * and one error list, and their order matters: skeletons and templates are checked against the
 * sprites packed before them. A fault found in one entry is added to the list and the work goes
 * on, so a single run can report many.
 */
#include "engine/assets/AssetPacker.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>

#include "engine/anim/AnimationDataError.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/SpritePackage.h"
#include "engine/assets/SpriteReader.h"
#include "engine/assets/TemplateCompiler.h"
#include "engine/assets/TemplatePackage.h"
#include "engine/assets/TemplateResolver.h"

namespace engine {

namespace {

// A folder that does not exist gives an empty list, since the iterator reports through the error
// code and the loop never starts.
std::vector<std::filesystem::path> JsonFilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Directory order differs between machines; the packages must not.
    std::sort(files.begin(), files.end());
    return files;
}

// The caller picks the JSON type: SourceJson keeps members in written order, AssetJson sorts them
// by name. Read and parse failures both come back as nullopt with the reason in error, so the
// caller can add the file's name.
template <typename Json>
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    try {
        std::string text = FilePackageLoader::ReadFile(file, [](float) {});
        return Json::parse(text);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Writes beside the target and renames over it, so a write that fails half-way leaves the earlier
// package as it was.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename; some platforms refuse to rename an
        // open file.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        // One check covers opening, writing and flushing, because a stream that failed earlier
        // stays failed.
        if (!stream.flush()) {
            throw AssetError("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        throw AssetError("cannot write " + file.string() + ": " + error.message());
    }
}

} // namespace

AssetPacker::AssetPacker(const ComponentRegistry& registry) : _registry(registry) {}

PackSources AssetPacker::ReadSources(const std::filesystem::path& templateFolder,
                                     const std::filesystem::path& spriteFolder) {
    PackSources sources;
    for (const std::filesystem::path& file : JsonFilesBelow(templateFolder)) {
        // Forward slashes on every platform, because CheckRequired compares this path as text.
        // With the template folder "T", the file "T/Enemies/Archer.json" gets the name "Archer"
        // and the path "Enemies/Archer.json".
        std::string relative = file.lexically_relative(templateFolder).generic_string();
        std::string error;
        std::optional<SourceJson> document = ReadJsonFile<SourceJson>(file, error);
        if (!document) {
            sources.errors.push_back(
                fmt::format("template {} ({}): {}", file.stem().string(), relative, error));
            continue;
        }
        sources.templates.push_back({file.stem().string(), relative, std::move(*document)});
    }
    for (const std::filesystem::path& file : JsonFilesBelow(spriteFolder)) {
        std::string relative = file.lexically_relative(spriteFolder).generic_string();
        std::string error;
        std::optional<AssetJson> document = ReadJsonFile<AssetJson>(file, error);
        if (!document) {
            sources.errors.push_back(fmt::format("sprite file {}: {}", relative, error));
            continue;
        }
        // The slash keeps sibling folders apart: "Skeletons/Bat.json" is a skeleton,
        // "SkeletonsOld/Bat.json" is an ordinary sprite file.
        if (relative.starts_with(std::string(SkeletonFolder) + "/")) {
            sources.skeletons.push_back({file.stem().string(), relative, std::move(*document)});
            continue;
        }
        sources.sprites.push_back({relative, std::move(*document)});
    }
    return sources;
}

// Can be called again: the errors are cleared and both packages are started afresh. When it
// returns false the packages may be partial, and Write does not look at the errors, so check the
// result before writing.
bool AssetPacker::Pack(const PackSources& sources) {
    _errors.clear();
    for (const std::string& error : sources.errors) {
        AddError(error);
    }
    PackSprites(sources);
    PackSkeletons(sources);
    PackTemplates(sources);
    CheckRequired(sources);
    std::sort(_errors.begin(), _errors.end());
    return _errors.empty();
}

void AssetPacker::PackSprites(const PackSources& sources) {
    // The explicit object makes a package without sprites hold an empty object instead of null.
    _spritePackage = {{"format", SpritePackage::Format}, {"sprites", AssetJson::object()}};
    AssetJson& sprites = _spritePackage["sprites"];
    for (const PackSources::SpriteFile& file : sources.sprites) {
        if (!file.document.is_object()) {
            AddError(fmt::format("sprite file {}: expected an object of sprites by name", file.path));
            continue;
        }
        for (const auto& [name, sprite] : file.document.items()) {
            try {
                // Read is called only for its checks and its result is dropped; the package stores
                // the sprite's JSON unchanged.
                SpriteReader::Read(name, sprite);
                if (sprites.contains(name)) {
                    // Thrown rather than added directly, so that the handler below puts the file's
                    // path in front. The sprite packed first stays.
                    throw AssetError("sprite " + name + ": defined twice");
                }
                sprites[name] = sprite;
            } catch (const AssetError& error) {
                AddError(fmt::format("sprite file {}: {}", file.path, error.what()));
            }
        }
    }
}

void AssetPacker::PackSkeletons(const PackSources& sources) {
    // Adds to the package that PackSprites has just started; running before it would lose the
    // skeletons, as that pass replaces the whole value.
    AssetJson& skeletons = _spritePackage["skeletons"] = AssetJson::object();
    const AssetJson& sprites = _spritePackage["sprites"];
    for (const PackSources::SkeletonFile& file : sources.skeletons) {
        try {
            // The shared pointer is kept in a local because the loops below hold references into
            // its skins.
            const auto data = SkeletonData::FromJson(file.document);
            for (const SkeletonData::Skin& skin : data->Skins()) {
                for (const SkeletonData::SkinEntry& entry : skin.entries) {
                    // Bounding boxes are not drawn and need no sprite. The lookup sees only
                    // sprites that passed PackSprites, so one rejected there is also reported here
                    // as unknown. Adding the error instead of throwing lets the remaining
                    // attachments be checked.
                    if (!entry.attachment.IsBoundingBox() && !sprites.contains(entry.attachment.sprite)) {
                        AddError(fmt::format(
                            "skeleton {} ({}): skin '{}' draws '{}' with the unknown sprite '{}'", file.name,
                            file.path, skin.name, entry.attachment.name, entry.attachment.sprite));
                    }
                }
            }
            if (skeletons.contains(file.name)) {
                AddError(fmt::format("skeleton {} ({}): defined twice", file.name, file.path));
            }
            skeletons[file.name] = file.document;
        } catch (const AnimationDataError& error) {
            AddError(fmt::format("skeleton {} ({}): {}", file.name, file.path, error.what()));
        }
    }
}

void AssetPacker::PackTemplates(const PackSources& sources) {
    _templatePackage = {{"format", TemplatePackage::Format}, {"templates", AssetJson::object()}};
    AssetJson& templates = _templatePackage["templates"];
    // Templates are compiled against the accepted sprites only, so this has to follow PackSprites.
    SpritePackage known = SpritePackage::FromJson(_spritePackage["sprites"]);
    SpriteLinks links;
    TemplateCompiler compiler(_registry, links, &known);
    std::vector<TemplateSource> unique;
    for (const TemplateSource& source : sources.templates) {
        // The first file with a name wins and later ones are only reported. "A/Door.json" and
        // "B/Door.json" share the name "Door": the first is packed, and one error gives both
        // paths.
        auto first = std::find_if(unique.begin(), unique.end(),
                                  [&](const TemplateSource& other) { return other.name == source.name; });
        if (first != unique.end()) {
            AddError(fmt::format("template {}: two files, {} and {}", source.name, first->path, source.path));
            continue;
        }
        unique.push_back(source);
    }
    std::sort(unique.begin(), unique.end(),
              [](const TemplateSource& a, const TemplateSource& b) { return a.name < b.name; });
    TemplateResolver resolver(unique);
    for (const TemplateSource& source : unique) {
        try {
            // Parentheses matter here: with braces the JSON library could take the value as a
            // one-element array.
            AssetJson tree(resolver.Resolve(source.name));
            bool placeholder = resolver.IsPlaceholder(source.name);
            compiler.Compile(source.name, source.path, placeholder, tree);
            // Reached only when resolving and compiling did not throw, so a faulty template gets
            // no entry.
            templates[source.name] = {{"path", source.path}, {"placeholder", placeholder}, {"root", tree}};
        } catch (const AssetError& error) {
            AddError(error.what());
        }
    }
}

// Looks in the sources, not in the finished package, so a template that failed to compile is not
// also called missing. A file that could not be read never became a source, so a required one is
// reported both as unreadable and as missing.
void AssetPacker::CheckRequired(const PackSources& sources) {
    for (const auto& [name, path] : _required) {
        auto source = std::find_if(
            sources.templates.begin(), sources.templates.end(),
            [&wanted = name](const TemplateSource& candidate) { return candidate.name == wanted; });
        if (source == sources.templates.end()) {
            AddError(fmt::format("template {}: missing; the game loads it from {}", name, path));
        } else if (source->path != path) {
            AddError(fmt::format("template {}: expected at {}, found at {}", name, path, source->path));
        }
    }
}

// Keeps one copy of each text, so a fault met repeatedly with the same message takes one line.
void AssetPacker::AddError(std::string error) {
    if (std::find(_errors.begin(), _errors.end(), error) == _errors.end()) {
        _errors.push_back(std::move(error));
    }
}

// Needs an earlier Pack, which creates the "templates" member; lookup on a const JSON value does
// not add it. Templates that failed are not counted.
std::size_t AssetPacker::PlaceholderCount() const {
    std::size_t count = 0;
    for (const auto& [name, entry] : _templatePackage["templates"].items()) {
        count += entry["placeholder"] == true ? 1 : 0;
    }
    return count;
}

void AssetPacker::Write(const std::filesystem::path& folder) const {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw AssetError("cannot create " + folder.string() + ": " + error.message());
    }
    WriteFile(folder / PackageFiles::TemplatePackageName, _templatePackage.dump());
    WriteFile(folder / PackageFiles::SpritePackageName, _spritePackage.dump());
}

} // namespace engine
