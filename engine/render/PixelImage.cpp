/*
 * Keeps a frame's RGBA bytes, reads single pixels from them and writes them out as a PNG through
 * SDL_image. The constructor makes the byte count fit the size, and At and SavePng rely on that.
 */
#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

namespace engine {

PixelImage::PixelImage(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)) {
    // Missing bytes are filled with 0 and surplus ones cut off; a negative side counts as 0. A 2
    // by 2 image holds 16 bytes.
    _rgba.resize(static_cast<std::size_t>(std::max(width, 0)) *
                 static_cast<std::size_t>(std::max(height, 0)) * 4);
}

Rgba8 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {};
    }
    // In an image 10 wide, pixel (1, 2) starts at byte (2 * 10 + 1) * 4 = 84.
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    return {_rgba[i], _rgba[i + 1], _rgba[i + 2], _rgba[i + 3]};
}

bool PixelImage::SavePng(const std::filesystem::path& path, std::string& error) const {
    if (_width <= 0 || _height <= 0) {
        error = fmt::format("cannot write screenshot '{}': the frame is empty", path.string());
        return false;
    }
    // SDL only reads the pixels; the surface borrows them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(_rgba.data()), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = fmt::format("cannot write screenshot '{}': {}", path.string(), SDL_GetError());
        return false;
    }
    int result = IMG_SavePNG(surface, path.string().c_str());
    // Freed before the result is checked, so both outcomes release it; the pixels still belong to
    // _rgba.
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = fmt::format("cannot write screenshot '{}': {}", path.string(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
