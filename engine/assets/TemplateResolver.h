#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetJson.h"
#include "engine/assets/TemplateSource.h"

namespace engine {

// Applies base templates and overrides: gives each template file's tree as the package holds it. The
// node contents themselves are checked later, by the template compiler. Errors are AssetErrors that name
// the template.
class TemplateResolver {
public:
    // The sources must outlive the resolver. Two files of the same short name are an AssetError.
    explicit TemplateResolver(const std::vector<TemplateSource>& sources);

    const SourceJson& Resolve(const std::string& name);
    bool IsPlaceholder(const std::string& name) const;

private:
    const TemplateSource& SourceOf(const std::string& name) const;
    SourceJson Build(const TemplateSource& source);
    SourceJson BuildFromBase(const TemplateSource& source);
    static void CheckTopLevel(const TemplateSource& source);

    static void ApplyOverride(SourceJson& root, const std::string& path, const SourceJson& partial,
                              const std::string& where);
    static void MergeNode(SourceJson& node, const SourceJson& partial, const std::string& where);
    static void MergeComponents(SourceJson& node, const SourceJson& entries, const std::string& where);
    static void MergeChildren(SourceJson& node, const SourceJson& entries, const std::string& where);

    std::map<std::string, const TemplateSource*, std::less<>> _sources;
    std::map<std::string, SourceJson, std::less<>> _resolved;
    // The chain of bases being resolved, to find cycles.
    std::vector<std::string> _resolving;
};

} // namespace engine
