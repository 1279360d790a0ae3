/*
 * Draws triangle batches through an SDL renderer and reads the result back as an image.
 * BeginFrame, DrawTriangles and Present run in that order for each frame. In a window, or
 * offscreen when drawing at once, each batch goes to SDL as it arrives; a recording backend only
 * stores the batches, and DrawRecorded plays them when pixels are read or a texture is about to
 * go. BeginTarget and EndTarget redirect drawing into a texture in between. All SDL handles live
 * in State, which releases them in its destructor.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <algorithm>
#include <fmt/format.h>
#include <limits>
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
        // Not owned: the textures map holds the handle, and a recorded batch relies on it staying
        // alive until the frame is drawn.
        SDL_Texture* texture = nullptr;
        std::optional<PixelRect> clip;
    };

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ownsVideo = false;
    bool keepFrames = false;
    bool drawsWhenRead = false;
    // Filled by Present for a window with keepFrames; empty before the first such frame or when
    // reading it back failed.
    std::optional<PixelImage> lastFrame;
    std::unordered_map<TextureId, SDL_Texture*> textures;
    // Starts at 1 because 0 is NoTexture.
    TextureId nextTexture = 1;
    Color clearColor{0, 0, 0, 1};
    // The frame's batches; storage is kept from frame to frame, only the first `batchCount` are current.
    std::vector<Batch> batches;
    std::size_t batchCount = 0;
    // True at the start, so reading before the first BeginFrame plays nothing.
    bool recordedFrameDrawn = true;
    // Pixels of what is drawn into now: the output, or a target texture.
    int areaWidth = 0;
    int areaHeight = 0;

    // The order matters: destroying a renderer also frees its textures, so they go first, and the
    // renderer goes before the surface or window it draws into. The video system is left last,
    // once nothing depends on it.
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
    // Notes the size of what is drawn into now.
    void NoteArea();
    // Clears what is drawn into now, noting its size.
    void Clear(Color color);
    TextureId Adopt(SDL_Texture* texture);
    void Draw(const Batch& batch) const;
    // Hidden triangles are skipped, Opaque ones overwrite what is there, and Blended ones mix with
    // it.
    enum class Fill { Hidden, Opaque, Blended };
    Fill FillOf(const Batch& batch, std::size_t firstIndex) const;
    // The triangles of the batch from firstIndex to endIndex.
    void DrawRun(const Batch& batch, std::size_t firstIndex, std::size_t endIndex, SDL_BlendMode blend) const;
    // Draws the recorded frame if it has not been drawn yet.
    void DrawRecorded();
};

namespace {

Uint8 ToByte(float channel) {
    // Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255. The
    // clamp keeps the result within a byte. An alpha just below 1, such as 0.999, also becomes 255
    // and so counts as opaque in FillOf.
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

// FillOf measures triangles against this size, so it has to be noted again whenever the render
// target changes.
void SdlRenderBackend::State::NoteArea() {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    areaWidth = viewport.w;
    areaHeight = viewport.h;
}

void SdlRenderBackend::State::Clear(Color color) {
    NoteArea();
    SDL_RenderSetClipRect(renderer, nullptr);
    // The alpha of the colour is ignored: the background is always opaque.
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
    SDL_RenderClear(renderer);
}

void SdlRenderBackend::State::Draw(const Batch& batch) const {
    // SDL keeps the clip from one draw to the next, so a batch without one has to remove that of
    // the batch before.
    if (batch.clip) {
        SDL_Rect rect{batch.clip->x, batch.clip->y, batch.clip->width, batch.clip->height};
        SDL_RenderSetClipRect(renderer, &rect);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    // Vertex alpha says nothing about the texels, which may be transparent, so a textured batch is
    // drawn whole and blended.
    if (batch.texture != nullptr) {
        DrawRun(batch, 0, batch.indices.size(), SDL_BLENDMODE_BLEND);
        return;
    }
    // SDL's software renderer blends each triangle through a temporary image the size of its bounding box:
    // opaque triangles need no blending, so runs of them are drawn over what is there (the same pixels),
    // and triangles wholly outside the area drawn into are left out.
    const std::size_t end = batch.indices.size();
    std::size_t start = 0;
    // Needs at least one whole triangle, which holds because DrawTriangles drops empty batches and
    // indices come in threes.
    Fill fill = FillOf(batch, 0);
    // Closes a run when the kind changes or the batch ends, keeping the triangles in order. With
    // two opaque triangles and one blended, i = 3 continues the run, i = 6 draws indices 0 to 6
    // without blending, and i = 9, the end, draws 6 to 9 blended.
    for (std::size_t i = 3; i <= end; i += 3) {
        const Fill next = i < end ? FillOf(batch, i) : fill;
        if (i < end && next == fill) {
            continue;
        }
        if (fill != Fill::Hidden) {
            DrawRun(batch, start, i, fill == Fill::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        start = i;
        fill = next;
    }
}

SdlRenderBackend::State::Fill SdlRenderBackend::State::FillOf(const Batch& batch,
                                                              std::size_t firstIndex) const {
    // The extremes are reversed, so the first vertex replaces all four.
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    bool opaque = true;
    for (std::size_t k = firstIndex; k < firstIndex + 3; ++k) {
        const SDL_Vertex& v = batch.vertices[static_cast<std::size_t>(batch.indices[k])];
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
        // One translucent corner is enough to need blending, since alpha is interpolated across
        // the triangle.
        opaque = opaque && v.color.a == 255;
    }
    // Tests the bounding box, so a triangle passing diagonally by a corner may be kept though it
    // shows nothing; one that only touches an edge is kept too.
    if (right < 0 || bottom < 0 || left > static_cast<float>(areaWidth) ||
        top > static_cast<float>(areaHeight)) {
        return Fill::Hidden;
    }
    return opaque ? Fill::Opaque : Fill::Blended;
}

void SdlRenderBackend::State::DrawRun(const Batch& batch, std::size_t firstIndex, std::size_t endIndex,
                                      SDL_BlendMode blend) const {
    // Counts for untextured triangles only: with a texture, SDL uses the blend mode set on the
    // texture when it was created.
    SDL_SetRenderDrawBlendMode(renderer, blend);
    // The whole vertex array is passed even for a part of the batch, because the indices count
    // from its start; only the index pointer moves. A failure is logged and the rest of the frame
    // goes on.
    if (SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), batch.indices.data() + firstIndex,
                           static_cast<int>(endIndex - firstIndex)) != 0) {
        Log::Warning("drawing failed: {}", SDL_GetError());
    }
}

// The flag makes a second read free: the surface still holds the pixels, so the batches are played
// once per recorded frame.
void SdlRenderBackend::State::DrawRecorded() {
    if (recordedFrameDrawn) {
        return;
    }
    Clear(clearColor);
    for (std::size_t i = 0; i < batchCount; ++i) {
        Draw(batches[i]);
    }
    // Runs the commands SDL has queued, so the frame is complete when this returns.
    SDL_RenderFlush(renderer);
    recordedFrameDrawn = true;
}

// Expects a state whose renderer exists; both factory functions return before this point if it
// could not be made.
SdlRenderBackend::SdlRenderBackend(std::unique_ptr<State> state) : _state(std::move(state)) {
    SDL_SetRenderDrawBlendMode(_state->renderer, SDL_BLENDMODE_BLEND);
}

// Defined here, where State is a complete type, as the unique_ptr needs it to delete one.
SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateWindowed(std::string_view title, int width,
                                                                   int height, bool keepFrames,
                                                                   std::string& error) {
    if (!ValidSize(width, height, error)) {
        return nullptr;
    }
    // Owns each thing as soon as it is made, so every early return below releases the window,
    // renderer and video system created so far.
    auto state = std::make_unique<State>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("cannot start the video system: {}", SDL_GetError());
        return nullptr;
    }
    // Set only after the start succeeded, so the destructor never quits a subsystem that was not
    // started here.
    state->ownsVideo = true;
    state->keepFrames = keepFrames;
    state->window = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (state->window == nullptr) {
        error = fmt::format("cannot open a {}x{} window: {}", width, height, SDL_GetError());
        return nullptr;
    }
    // A software renderer draws into the window's own surface, which SDL would otherwise show through a
    // texture of a GPU renderer: without a GPU, a software OpenGL of some 60 MB and one more copy a frame.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    state->renderer =
        SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (state->renderer == nullptr) {
        Log::Warning("no accelerated renderer ({}); drawing in software", SDL_GetError());
        // The second attempt asks for no vsync, so presenting is not paced by the display as it is
        // with the first.
        state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (state->renderer == nullptr) {
        error = fmt::format("cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    // The constructor is private and out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(state)));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height, std::string& error,
                                                                    OffscreenDrawing drawing) {
    if (!ValidSize(width, height, error)) {
        return nullptr;
    }
    // The window stays null, which is how Present and ReadPixels recognise an offscreen backend,
    // and ownsVideo stays false because no video system is started.
    auto state = std::make_unique<State>();
    state->drawsWhenRead = drawing == OffscreenDrawing::WhenRead;
    // No alpha channel: the frame is opaque, whatever the blending leaves behind.
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (state->surface == nullptr) {
        error = fmt::format("cannot create a {}x{} offscreen image: {}", width, height, SDL_GetError());
        return nullptr;
    }
    // Draws straight into the surface's memory, so the surface has to outlive the renderer.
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

// Asked of SDL at each call, so a resized window reports its new size.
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
    // Forgets the earlier batches without freeing their storage. A recorded frame that was never
    // read is dropped here without having been rasterized.
    _state->batchCount = 0;
    if (_state->Records()) {
        _state->recordedFrameDrawn = false;
    } else {
        _state->Clear(clearColor);
    }
}

void SdlRenderBackend::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                     TextureId texture, std::optional<PixelRect> clip) {
    // An empty clip lets nothing through, so the batch is dropped before it costs a copy.
    if (vertices.empty() || indices.empty() || (clip && (clip->width <= 0 || clip->height <= 0))) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture != NoTexture) {
        auto it = _state->textures.find(texture);
        // Triangles with an unknown or destroyed texture are dropped silently rather than drawn
        // untextured.
        if (it == _state->textures.end()) {
            return;
        }
        sdlTexture = it->second;
    }
    // Adds a batch only when the kept ones are used up: after a recorded frame of five batches,
    // the next frame fills those five again and grows at the sixth. When drawing at once the count
    // stays 0, so one batch is ever made.
    if (_state->batchCount == _state->batches.size()) {
        _state->batches.emplace_back();
    }
    // A window draws at once and reuses the first batch; offscreen the batches pile up until read.
    State::Batch& batch = _state->batches[_state->Records() ? _state->batchCount++ : 0];
    // The data is copied because the spans belong to the caller, while a recorded batch is drawn
    // after this call has returned. Resizing and assigning reuse the capacity of earlier frames.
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

// Offscreen, this is where a recorded frame gets drawn. A window returns the copy kept by Present,
// so without keepFrames, or before the first Present, the result is empty.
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
    // Widened before multiplying, so a large image does not overflow int; four bytes per pixel.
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
    // Rows are taken as tightly packed: 2 x 2 needs 16 bytes. Extra bytes are accepted and not
    // read.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Warning("texture of {}x{} refused: {} bytes given", width, height, rgba.size());
        return NoTexture;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(_state->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4) != 0) {
        Log::Warning("cannot create a {}x{} texture: {}", width, height, SDL_GetError());
        // The texture may exist although its upload failed; it is not in the map yet, so it has to
        // be destroyed here.
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return NoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return _state->Adopt(texture);
}

// Takes over the texture: from here on DestroyTexture or the destructor of State frees it. Ids
// count up and are not given back, so the id of a destroyed texture does not come to mean a newer
// one.
TextureId SdlRenderBackend::State::Adopt(SDL_Texture* texture) {
    TextureId id = nextTexture++;
    textures.emplace(id, texture);
    return id;
}

TextureId SdlRenderBackend::CreateTargetTexture(int width, int height) {
    // A recorded frame is drawn once, when read: nothing would be drawn less often.
    if (_state->Records() || width <= 0 || height <= 0) {
        return NoTexture;
    }
    // Target access is what lets BeginTarget draw into it; the format has no alpha, like the
    // offscreen surface.
    SDL_Texture* texture =
        SDL_CreateTexture(_state->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        Log::Warning("cannot create a {}x{} target texture: {}", width, height, SDL_GetError());
        return NoTexture;
    }
    // Opaque: copied over the frame, not blended.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return _state->Adopt(texture);
}

bool SdlRenderBackend::BeginTarget(TextureId target, Color clearColor) {
    auto it = _state->textures.find(target);
    if (it == _state->textures.end() || SDL_SetRenderTarget(_state->renderer, it->second) != 0) {
        Log::Warning("cannot draw into texture {}: {}", target, SDL_GetError());
        return false;
    }
    // Comes after the switch of target, so that it clears the texture rather than the frame and
    // notes the texture's size for FillOf.
    _state->Clear(clearColor);
    return true;
}

void SdlRenderBackend::EndTarget() {
    SDL_SetRenderTarget(_state->renderer, nullptr);
    // Back to the size of the output: with that of a 100 pixel wide texture still noted, an
    // untextured triangle at x = 200 would be taken for hidden. Nothing is cleared, so the frame
    // can go on.
    _state->NoteArea();
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
    auto it = _state->textures.find(texture);
    if (it != _state->textures.end()) {
        // The recorded frame may still need it.
        _state->DrawRecorded();
        // Recorded batches may still hold this pointer, but their frame is marked as drawn, so
        // they are not played again. Unknown ids, NoTexture among them, never get this far.
        SDL_DestroyTexture(it->second);
        _state->textures.erase(it);
    }
}

} // namespace engine
