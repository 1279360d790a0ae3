/*
 * Adds up triangles from the index counts, three indices to each, starting again at BeginFrame,
 * and answers texture requests with ids counted up from 1.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

NullRenderBackend::NullRenderBackend(int width, int height) : _width(width), _height(height) {}

void NullRenderBackend::BeginFrame(Color) {
    _triangles = 0;
}

void NullRenderBackend::DrawTriangles(std::span<const Vertex>, std::span<const int> indices, TextureId,
                                      std::optional<PixelRect>) {
    _triangles += indices.size() / 3;
}

TextureId NullRenderBackend::CreateTexture(int, int, std::span<const std::uint8_t>) {
    return _nextTexture++;
}

} // namespace engine
