#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// For headless runs without screenshots: has a size, so layout and the camera work as with a window, and
// counts what it is given, but makes no pixels.
class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width, int height);

    int OutputWidth() const override { return _width; }
    int OutputHeight() const override { return _height; }

    void BeginFrame(Color clearColor) override;
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                       std::optional<PixelRect> clip) override;
    void Present() override {}

    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    void DestroyTexture(TextureId) override {}

    std::optional<PixelImage> ReadPixels() override { return std::nullopt; }

    // Triangles given since the last BeginFrame.
    std::size_t TriangleCount() const { return _triangles; }

private:
    int _width;
    int _height;
    std::size_t _triangles = 0;
    TextureId _nextTexture = 1;
};

} // namespace engine
