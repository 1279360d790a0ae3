/*
 * Holds one finder function for the whole program, which Set replaces, Clear empties and Find asks
 * for a sprite by name.
 */
#include "engine/anim/AnimationSpriteSource.h"

namespace engine {

namespace {
AnimationSpriteSource::Finder& CurrentFinder() {
    // Built on first use, so it is ready even during static initialization.
    static AnimationSpriteSource::Finder finder;
    return finder;
}
} // namespace

void AnimationSpriteSource::Set(Finder finder) {
    CurrentFinder() = std::move(finder);
}

void AnimationSpriteSource::Clear() {
    CurrentFinder() = nullptr;
}

std::shared_ptr<const VectorSprite> AnimationSpriteSource::Find(std::string_view name) {
    const Finder& finder = CurrentFinder();
    return finder ? finder(name) : nullptr;
}

} // namespace engine
