#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

union SDL_Event;

namespace engine {

class Engine;
class RenderBackend;
class RenderSystem;
class SdlRenderBackend;
struct Vec2;

// The game's screen: a resizable window, or headless an offscreen image (when pixels are wanted, for a
// screenshot) or nothing at all. It keeps Screen's size current, pumps window events into Input (mouse,
// first finger, back key), reports quit requests and resizes, and draws each frame through its render
// system. The app loop's calls:
//   Open(headless, width, height, wantPixels)   before the first frame; false with LastError() on failure
//   Attach(engine)                              once: events in the input stage, drawing and presenting in
//                                               the render stage (or call PumpEvents, Render, Present itself)
//   SaveScreenshot(path)                        on exit: the last frame as PNG
// The display must outlive the frames run after Attach.
class Display {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool Open(bool headless, int width, int height, bool wantPixels, std::string_view title = "Spearfight");
    void Close();
    bool IsOpen() const { return _backend != nullptr; }
    bool IsHeadless() const { return _headless; }
    const std::string& LastError() const { return _lastError; }

    void Attach(Engine& engine);
    void PumpEvents();
    void Render();
    void Present();
    bool SaveScreenshot(const std::filesystem::path& path);

    // The window was asked to close (the engine, if one runs, is asked to quit too).
    bool QuitRequested() const { return _quitRequested; }
    // Resizes seen so far; the new size is in Screen.
    std::uint64_t ResizeCount() const { return _resizeCount; }

    // Output size in pixels.
    int Width() const;
    int Height() const;
    // Null while closed.
    RenderBackend* Backend() const { return _backend.get(); }
    RenderSystem* Rendering() const { return _renderSystem.get(); }

private:
    bool Fail(std::string message);
    void RefreshScreenSize();
    void HandleEvent(const SDL_Event& event);
    // Window coordinates (or a finger's fractions of the window) to output pixels.
    Vec2 WindowToPixels(float x, float y) const;
    Vec2 FingerToPixels(float x, float y) const;

    std::unique_ptr<RenderBackend> _backend;
    std::unique_ptr<RenderSystem> _renderSystem;
    SdlRenderBackend* _window = nullptr; // the backend again, when it has a window
    std::optional<std::int64_t> _primaryFinger;
    bool _headless = false;
    bool _drawsFrames = true;
    bool _quitRequested = false;
    std::uint64_t _resizeCount = 0;
    std::string _lastError;
};

} // namespace engine
