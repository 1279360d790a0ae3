#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace engine {

// SDL2 renderer backend, either on a resizable window or offscreen: an image drawn by SDL's software
// renderer, which needs no video device (headless screenshots, tests, benchmarks).
class SdlRenderBackend : public RenderBackend {
public:
    // When an offscreen image draws a frame: when its pixels are read (a headless run that saves one
    // screenshot pays for the rasterizer once), or as it is given, as a window does (to measure drawing).
    enum class OffscreenDrawing { WhenRead, AtOnce };

    // A resizable window; with keepFrames every presented frame is also read back, so that the last one
    // can be saved. Null on failure, with the reason in `error`.
    static std::unique_ptr<SdlRenderBackend> CreateWindowed(std::string_view title, int width, int height,
                                                            bool keepFrames, std::string& error);
    static std::unique_ptr<SdlRenderBackend>
    CreateOffscreen(int width, int height, std::string& error,
                    OffscreenDrawing drawing = OffscreenDrawing::WhenRead);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Null offscreen.
    SDL_Window* Window() const;
    // Name of the SDL renderer in use (e.g. "opengl", "software").
    std::string RendererName() const;

    int OutputWidth() const override;
    int OutputHeight() const override;
    void BeginFrame(Color clearColor) override;
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                       std::optional<PixelRect> clip) override;
    void Present() override;
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    void DestroyTexture(TextureId texture) override;
    TextureId CreateTargetTexture(int width, int height) override;
    bool BeginTarget(TextureId target, Color clearColor) override;
    void EndTarget() override;
    std::optional<PixelImage> ReadPixels() override;

private:
    struct State;

    explicit SdlRenderBackend(std::unique_ptr<State> state);
    std::optional<PixelImage> ReadRenderTarget() const;

    std::unique_ptr<State> _state;
};

} // namespace engine
