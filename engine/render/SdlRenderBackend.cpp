#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <algorithm>
#include <fmt/format.h>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

// A frame drawn when read is only recorded until then.
struct SdlRenderBackend::State {
    struct Batch {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        SDL_Texture* texture = nullptr;
        std::optional<PixelRect> clip;
    };

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ownsVideo = false;
    bool keepFrames = false;
    bool drawsWhenRead = false;
    std::optional<PixelImage> lastFrame;
    std::unordered_map<TextureId, SDL_Texture*> textures;
    TextureId nextTexture = 1;
    Color clearColor{0, 0, 0, 1};
    // The frame's batches; storage is kept from frame to frame, only the first `batchCount` are current.
    std::vector<Batch> batches;
    std::size_t batchCount = 0;
    bool recordedFrameDrawn = true;

    ~State() {
        for (auto& [id, texture] : textures) {
            SDL_DestroyTexture(texture);
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (ownsVideo) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    bool Records() const { return drawsWhenRead; }
    void Clear() const;
    void Draw(const Batch& batch) const;
    // Draws the recorded frame if it has not been drawn yet.
    void DrawRecorded();
};

namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(Mathf::Clamp01(channel) * 255.0f + 0.5f);
}

bool ValidSize(int width, int height, std::string& error) {
    if (width > 0 && height > 0) {
        return true;
    }
    error = fmt::format("invalid output size {}x{}", width, height);
    return false;
}

} // namespace

void SdlRenderBackend::State::Clear() const {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255);
    SDL_RenderClear(renderer);
}

void SdlRenderBackend::State::Draw(const Batch& batch) const {
    if (batch.clip) {
        SDL_Rect rect{batch.clip->x, batch.clip->y, batch.clip->width, batch.clip->height};
        SDL_RenderSetClipRect(renderer, &rect);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    if (SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size())) != 0) {
        Log::Warning("drawing failed: {}", SDL_GetError());
    }
}

void SdlRenderBackend::State::DrawRecorded() {
    if (recordedFrameDrawn) {
        return;
    }
    Clear();
    for (std::size_t i = 0; i < batchCount; ++i) {
        Draw(batches[i]);
    }
    SDL_RenderFlush(renderer);
    recordedFrameDrawn = true;
}

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<State> state) : _state(std::move(state)) {
    SDL_SetRenderDrawBlendMode(_state->renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateWindowed(std::string_view title, int width,
                                                                   int height, bool keepFrames,
                                                                   std::string& error) {
    if (!ValidSize(width, height, error)) {
        return nullptr;
    }
    auto state = std::make_unique<State>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("cannot start the video system: {}", SDL_GetError());
        return nullptr;
    }
    state->ownsVideo = true;
    state->keepFrames = keepFrames;
    state->window = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (state->window == nullptr) {
        error = fmt::format("cannot open a {}x{} window: {}", width, height, SDL_GetError());
        return nullptr;
    }
    state->renderer =
        SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (state->renderer == nullptr) {
        Log::Warning("no accelerated renderer ({}); drawing in software", SDL_GetError());
        state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (state->renderer == nullptr) {
        error = fmt::format("cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(state)));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height, std::string& error,
                                                                    OffscreenDrawing drawing) {
    if (!ValidSize(width, height, error)) {
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->drawsWhenRead = drawing == OffscreenDrawing::WhenRead;
    // No alpha channel: the frame is opaque, whatever the blending leaves behind.
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (state->surface == nullptr) {
        error = fmt::format("cannot create a {}x{} offscreen image: {}", width, height, SDL_GetError());
        return nullptr;
    }
    state->renderer = SDL_CreateSoftwareRenderer(state->surface);
    if (state->renderer == nullptr) {
        error = fmt::format("cannot create the software renderer: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(state)));
}

SDL_Window* SdlRenderBackend::Window() const {
    return _state->window;
}

std::string SdlRenderBackend::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_state->renderer, &info) != 0 || info.name == nullptr) {
        return "unknown";
    }
    return info.name;
}

int SdlRenderBackend::OutputWidth() const {
    int width = 0;
    SDL_GetRendererOutputSize(_state->renderer, &width, nullptr);
    return width;
}

int SdlRenderBackend::OutputHeight() const {
    int height = 0;
    SDL_GetRendererOutputSize(_state->renderer, nullptr, &height);
    return height;
}

void SdlRenderBackend::BeginFrame(Color clearColor) {
    _state->clearColor = clearColor;
    _state->batchCount = 0;
    if (_state->Records()) {
        _state->recordedFrameDrawn = false;
    } else {
        _state->Clear();
    }
}

void SdlRenderBackend::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                     TextureId texture, std::optional<PixelRect> clip) {
    if (vertices.empty() || indices.empty() || (clip && (clip->width <= 0 || clip->height <= 0))) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture != NoTexture) {
        auto it = _state->textures.find(texture);
        if (it == _state->textures.end()) {
            return;
        }
        sdlTexture = it->second;
    }
    if (_state->batchCount == _state->batches.size()) {
        _state->batches.emplace_back();
    }
    // A window draws at once and reuses the first batch; offscreen the batches pile up until read.
    State::Batch& batch = _state->batches[_state->Records() ? _state->batchCount++ : 0];
    batch.vertices.resize(vertices.size());
    std::transform(vertices.begin(), vertices.end(), batch.vertices.begin(), [](const Vertex& v) {
        return SDL_Vertex{{v.position.x, v.position.y},
                          {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                          {v.uv.x, v.uv.y}};
    });
    batch.indices.assign(indices.begin(), indices.end());
    batch.texture = sdlTexture;
    batch.clip = clip;
    if (!_state->Records()) {
        _state->Draw(batch);
    }
}

void SdlRenderBackend::Present() {
    if (_state->window == nullptr) {
        // Nothing to show; the commands SDL may still hold are run, so that the frame is finished.
        SDL_RenderFlush(_state->renderer);
        return;
    }
    if (_state->keepFrames) {
        // The back buffer is undefined once presented, so the frame is read before.
        _state->lastFrame = ReadRenderTarget();
    }
    SDL_RenderPresent(_state->renderer);
}

std::optional<PixelImage> SdlRenderBackend::ReadPixels() {
    if (_state->window == nullptr) {
        _state->DrawRecorded();
        return ReadRenderTarget();
    }
    return _state->lastFrame;
}

std::optional<PixelImage> SdlRenderBackend::ReadRenderTarget() const {
    const int width = OutputWidth();
    const int height = OutputHeight();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (SDL_RenderReadPixels(_state->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) !=
        0) {
        Log::Warning("cannot read the frame back: {}", SDL_GetError());
        return std::nullopt;
    }
    // A screenshot is opaque even where the target kept no alpha.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return PixelImage(width, height, std::move(rgba));
}

TextureId SdlRenderBackend::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Warning("texture of {}x{} refused: {} bytes given", width, height, rgba.size());
        return NoTexture;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(_state->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4) != 0) {
        Log::Warning("cannot create a {}x{} texture: {}", width, height, SDL_GetError());
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return NoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureId id = _state->nextTexture++;
    _state->textures.emplace(id, texture);
    return id;
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
    auto it = _state->textures.find(texture);
    if (it != _state->textures.end()) {
        // The recorded frame may still need it.
        _state->DrawRecorded();
        SDL_DestroyTexture(it->second);
        _state->textures.erase(it);
    }
}

} // namespace engine
