#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Rgba8&) const = default;
};

// A frame read back from the renderer: rows from the top, four bytes (r, g, b, a) per pixel.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Bytes() const { return _rgba; }
    // Transparent black outside the image.
    Rgba8 At(int x, int y) const;

    // Writes a PNG; on failure returns false and says why in `error`.
    bool SavePng(const std::filesystem::path& path, std::string& error) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _rgba;
};

} // namespace engine
