/*
 * Opens a window, an offscreen target or a null output, turns its events into input and draws
 * frames to it. Open picks the backend and builds the render system on it; Attach then ties event
 * handling and drawing to the engine's frame stages, and has to follow Open because it reads
 * _drawsFrames. Mouse and touch both end up as a single pointer in output pixels, the measure that
 * Screen is given too. Failures pass through Fail, which keeps the message, logs it and returns
 * false.
 */
#include "engine/platform/Display.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {

namespace {

// Small enough for any desktop, large enough that the layout stays readable.
constexpr int MinWindowWidth = 180;
constexpr int MinWindowHeight = 320;

// Escape on a keyboard acts like the Android back button, which SDL reports as SDLK_AC_BACK.
bool IsBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

} // namespace

Display::Display() = default;

Display::~Display() {
    Close();
}

bool Display::Fail(std::string message) {
    _lastError = std::move(message);
    Log::Error("{}", _lastError);
    return false;
}

bool Display::Open(bool headless, int width, int height, bool wantPixels, std::string_view title) {
    // Whatever was open is closed before the size is checked, so a failed call leaves the display
    // closed.
    Close();
    if (width <= 0 || height <= 0) {
        return Fail(fmt::format("invalid window size {}x{}", width, height));
    }
    _headless = headless;
    _drawsFrames = true;
    std::string error;
    if (!headless) {
        std::unique_ptr<SdlRenderBackend> backend =
            SdlRenderBackend::CreateWindowed(title, width, height, wantPixels, error);
        if (!backend) {
            return Fail(error);
        }
        SDL_SetWindowMinimumSize(backend->Window(), MinWindowWidth, MinWindowHeight);
        Log::Debug("window {}x{} opened, renderer {}", width, height, backend->RendererName());
        // Taken before the move below empties the local pointer. It does not own the backend, and
        // it is set only for a real window, which is how PumpEvents knows whether there are events
        // to read.
        _window = backend.get();
        _backend = std::move(backend);
    } else if (wantPixels) {
        std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::CreateOffscreen(width, height, error);
        if (!backend) {
            return Fail(error);
        }
        _backend = std::move(backend);
    } else {
        // Nothing is drawn here, but the backend is still given the size, so that Screen can be
        // told one.
        _backend = std::make_unique<NullRenderBackend>(width, height);
        _drawsFrames = false;
    }
    _renderSystem = std::make_unique<RenderSystem>(*_backend);
    // Asks the backend for its output size instead of using width and height, which may count
    // window points rather than pixels.
    RefreshScreenSize();
    return true;
}

void Display::Close() {
    // The render system was built on a reference to the backend, so it goes first. _window points
    // at the same backend and must not outlive it.
    _renderSystem.reset();
    _window = nullptr;
    _backend.reset();
    _primaryFinger.reset();
}

void Display::Attach(Engine& engine) {
    // The handlers capture this and are not removed by Close; after it, the null checks in
    // PumpEvents, Render and Present make them do nothing. The display itself must outlive their
    // last call.
    engine.AddStageHandler(FrameStage::Input, [this] { PumpEvents(); });
    // Nothing reads the frames of a headless run without pixels: building them would only cost time.
    if (!_drawsFrames) {
        return;
    }
    engine.AddStageHandler(FrameStage::Render, [this] {
        Render();
        Present();
    });
}

int Display::Width() const {
    return _backend ? _backend->OutputWidth() : 0;
}

int Display::Height() const {
    return _backend ? _backend->OutputHeight() : 0;
}

void Display::RefreshScreenSize() {
    Screen::SetSize(Width(), Height());
}

void Display::PumpEvents() {
    if (_window == nullptr) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
}

// In a window 540 points wide with an output of 1080 pixels, an x of 100 becomes 100 * 1080 / 540
// = 200.
Vec2 Display::WindowToPixels(float x, float y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_window->Window(), &windowWidth, &windowHeight);
    // Without a window size the scaling would divide by zero, so the point is passed on unscaled.
    if (windowWidth <= 0 || windowHeight <= 0) {
        return {x, y};
    }
    // On a high-density screen the drawable area has more pixels than the window has points.
    return {x * static_cast<float>(Width()) / static_cast<float>(windowWidth),
            y * static_cast<float>(Height()) / static_cast<float>(windowHeight)};
}

// SDL gives finger positions as fractions of the window, so 0.5 on an output 1080 pixels wide
// becomes 540.
Vec2 Display::FingerToPixels(float x, float y) const {
    return {x * static_cast<float>(Width()), y * static_cast<float>(Height())};
}

void Display::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // The flag is set even when there is no engine to ask.
        _quitRequested = true;
        if (Engine* engine = Engine::TryGet()) {
            engine->RequestQuit();
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            ++_resizeCount;
            RefreshScreenSize();
            Log::Debug("window resized to {}x{}", Width(), Height());
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Input::GetPointerHeld()) {
            // A press that ends outside the window would otherwise stay down for ever.
            Input::PointerUp(Input::GetPointerScreenPosition());
            // With the finger forgotten, its later motion and lift match nothing, so the release
            // just sent is not followed by a second one.
            _primaryFinger.reset();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them would count twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            Vec2 at = WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                Input::PointerDown(at);
            } else {
                Input::PointerUp(at);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::PointerMove(
                WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
        // Just one pointer is followed: a further finger is ignored while the first is down, and
        // so is a finger that lands while the mouse button is held.
        if (!_primaryFinger && !Input::GetPointerHeld()) {
            _primaryFinger = event.tfinger.fingerId;
            Input::PointerDown(FingerToPixels(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        // An empty optional equals no id, so this is also false when no finger is being followed.
        if (_primaryFinger == event.tfinger.fingerId) {
            Input::PointerMove(FingerToPixels(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERUP:
        if (_primaryFinger == event.tfinger.fingerId) {
            _primaryFinger.reset();
            Input::PointerUp(FingerToPixels(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_KEYDOWN:
        // A key held down keeps sending key-down events; skipping the repeats gives one
        // BackPressed for each press.
        if (event.key.repeat == 0 && IsBackKey(event.key.keysym.sym)) {
            Input::BackPressed();
        }
        break;
    default:
        break;
    }
}

void Display::Render() {
    if (_renderSystem) {
        _renderSystem->RenderFrame();
    }
}

void Display::Present() {
    if (_backend) {
        _backend->Present();
    }
}

bool Display::SaveScreenshot(const std::filesystem::path& path) {
    if (!_backend) {
        return Fail(fmt::format("cannot write screenshot '{}': the display is not open", path.string()));
    }
    std::optional<PixelImage> frame = _backend->ReadPixels();
    if (!frame) {
        return Fail(
            fmt::format("cannot write screenshot '{}': no frame to save (pixels are kept only when the "
                        "display is opened with wantPixels, once a frame has been drawn)",
                        path.string()));
    }
    std::string error;
    if (!frame->SavePng(path, error)) {
        return Fail(error);
    }
    Log::Info("screenshot {}x{} written to {}", frame->Width(), frame->Height(), path.string());
    return true;
}

} // namespace engine
