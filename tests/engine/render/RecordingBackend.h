/*
 * Stands in for a real backend by storing draw calls instead of drawing them. A frame starts in
 * BeginFrame, which empties the list, and each DrawTriangles then appends one entry, so after a
 * frame `calls` holds that frame's batches in submission order. Tests read the public fields
 * directly.
 */
#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"

// Keeps what it is asked to draw, so tests can see the order and the batches.
class RecordingBackend : public engine::RenderBackend {
public:
    struct Call {
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        engine::TextureId texture;
        std::optional<engine::PixelRect> clip;
    };

    RecordingBackend(int width, int height) : _width(width), _height(height) {}

    int OutputWidth() const override { return _width; }
    int OutputHeight() const override { return _height; }
    void BeginFrame(engine::Color clearColor) override {
        calls.clear();
        clear = clearColor;
    }
    void DrawTriangles(std::span<const engine::Vertex> vertices, std::span<const int> indices,
                       engine::TextureId texture, std::optional<engine::PixelRect> clip) override {
        // The spans only view the caller's buffers, so their contents are copied to stay readable
        // after the frame has ended.
        calls.push_back(
            {{vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, texture, clip});
    }
    void Present() override {}
    // Counts up before returning, so the first texture gets id 1.
    engine::TextureId CreateTexture(int, int, std::span<const std::uint8_t>) override { return ++_textures; }
    void DestroyTexture(engine::TextureId) override {}
    std::optional<engine::PixelImage> ReadPixels() override { return std::nullopt; }

    std::vector<Call> calls;
    engine::Color clear;

private:
    int _width;
    int _height;
    engine::TextureId _textures = 0;
};
