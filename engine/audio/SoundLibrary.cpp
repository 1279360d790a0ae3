/*
 * Turns recipe text into clips grouped by sound name. The text is read and parsed, then each
 * recipe is rendered on its own thread or measured in place, and the results are collected under
 * the recipe names. LoadAsync runs the rendering behind a shared future and remembers it by text
 * and content kind, so equal requests share one result. Lookups do not change a finished library.
 */
#include "engine/audio/SoundLibrary.h"

#include <fmt/format.h>
#include <future>
#include <mutex>
#include <utility>

#include "engine/assets/TextResources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PendingSoundLibrary.h"
#include "engine/audio/SoundRecipeError.h"
#include "engine/audio/SoundRecipeParser.h"
#include "engine/audio/Synthesizer.h"

namespace engine {

namespace {

using MakeClip = std::shared_ptr<const AudioClip> (*)(const SoundRecipe&, std::size_t);

// Clips keep the order of the recipe's variants, so index v here is also variant v for callers.
SoundLibrary::Clips MakeVariants(const SoundRecipe& recipe, MakeClip make) {
    SoundLibrary::Clips clips;
    for (std::size_t v = 0; v < recipe.Variants.size(); ++v) {
        clips.push_back(make(recipe, v));
    }
    return clips;
}

SoundLibrary::Clips RenderVariants(const SoundRecipe& recipe) {
    return MakeVariants(recipe, Synthesizer::Render);
}

// Wraps a value in an already fulfilled future, so measured and rendered clips can be collected in
// the same way.
template <typename T> std::future<T> Ready(T value) {
    std::promise<T> promise;
    promise.set_value(std::move(value));
    return promise.get_future();
}

// Rendering takes a worker thread per recipe; measuring is quick and is done at once.
std::future<SoundLibrary::Clips> StartVariants(const SoundRecipe& recipe, SoundLibrary::Content content) {
    // launch::async forces a thread, where the default policy could put the work off until get.
    // The recipe is passed by reference and must outlive the future.
    if (content == SoundLibrary::Content::Samples) {
        return std::async(std::launch::async, RenderVariants, std::cref(recipe));
    }
    return Ready(MakeVariants(recipe, Synthesizer::Measure));
}

std::string ReadRecipeText(std::string_view resourceName) {
    std::optional<std::string> text = TextResources::Load(resourceName);
    if (!text) {
        throw SoundRecipeError(fmt::format("sound recipes {} could not be read", resourceName));
    }
    return std::move(*text);
}

} // namespace

SoundLibrary SoundLibrary::FromRecipes(const std::vector<SoundRecipe>& recipes, Content content) {
    SoundLibrary library;
    // If something below throws, the destructors of async futures wait for their threads, so no
    // thread is left using a recipe after the call.
    std::vector<std::future<Clips>> rendering;
    for (const SoundRecipe& recipe : recipes) {
        // The name is claimed with an empty entry before any work starts, which catches a
        // duplicate early.
        if (!library._sounds.emplace(recipe.Name, Clips{}).second) {
            throw SoundRecipeError(fmt::format("sound recipe \"{}\" is defined twice", recipe.Name));
        }
        rendering.push_back(StartVariants(recipe, content));
    }
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        // get waits for the recipe's clips and rethrows what its rendering threw. Collecting in
        // recipe order makes the result independent of which thread ends first.
        library._sounds[recipes[i].Name] = rendering[i].get();
    }
    return library;
}

SoundLibrary SoundLibrary::FromText(std::string_view text, std::string_view sourceName) {
    return FromRecipes(SoundRecipeParser::Parse(text, sourceName));
}

SoundLibrary SoundLibrary::Load(std::string_view resourceName) {
    return FromText(ReadRecipeText(resourceName), resourceName);
}

PendingSoundLibrary SoundLibrary::LoadAsync(std::string_view resourceName) {
    static std::mutex cacheLock;
    // The full text is the key, so changed recipes get their own entry. Content is part of it so
    // that a run wanting samples is not handed clips without them.
    static std::map<std::pair<std::string, Content>, PendingSoundLibrary> made;

    const Content content = AudioSystem::WantsSamples() ? Content::Samples : Content::LengthsOnly;
    std::pair<std::string, Content> key{ReadRecipeText(resourceName), content};
    // Held through lookup, parsing and insertion, so two callers with the same text cannot both
    // start rendering. The background work itself runs without this lock.
    std::lock_guard<std::mutex> guard(cacheLock);
    if (auto it = made.find(key); it != made.end()) {
        return it->second;
    }
    // Parsing on the calling thread makes a bad recipe throw from here, before anything is cached,
    // and gives the counts below without waiting for clips. Errors in rendering come out of the
    // future instead.
    std::vector<SoundRecipe> recipes = SoundRecipeParser::Parse(key.first, resourceName);
    PendingSoundLibrary pending;
    for (const SoundRecipe& recipe : recipes) {
        pending.Counts[recipe.Name] = recipe.Variants.size();
    }
    if (content == Content::Samples) {
        // The task owns the recipes, because the threads FromRecipes starts refer to them after
        // this method has returned.
        pending.Library = std::async(std::launch::async, [recipes = std::move(recipes)] {
                              return FromRecipes(recipes);
                          }).share();
    } else {
        pending.Library = Ready(FromRecipes(recipes, Content::LengthsOnly)).share();
    }
    // The key is moved only now, after parsing has used its text. The cached copy and the returned
    // one share a single future.
    made.emplace(std::move(key), pending);
    return pending;
}

// The result refers into this library and lives no longer than it does; an unknown name gets a
// static empty list, so callers need no null check.
const SoundLibrary::Clips& SoundLibrary::Variants(std::string_view name) const {
    static const Clips None;
    auto it = _sounds.find(name);
    return it != _sounds.end() ? it->second : None;
}

bool SoundLibrary::Contains(std::string_view name) const {
    return _sounds.find(name) != _sounds.end();
}

SoundLibrary::VariantCounts SoundLibrary::Counts() const {
    VariantCounts counts;
    for (const auto& [name, clips] : _sounds) {
        counts.emplace(name, clips.size());
    }
    return counts;
}

// The map is sorted by name, so the list comes out in order without a sort.
std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clips] : _sounds) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
