/*
 * Draws one frame from the active renderers. RenderFrame runs the hooks, sets up a world and an
 * overlay view, sorts the renderers and lets each add its triangles to a shared builder, whose
 * batches then go to the backend in order. With an active backdrop cache, the renderers it holds
 * are built separately into a texture, and a copy of that texture takes their place at the bottom
 * of the frame. If the copy cannot be made, they are built along with the others.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/ErrorReporter.h"
#include "engine/render/BackdropCache.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenFit.h"

namespace engine {

namespace {

// The pixels a clip rectangle covers, clamped to the output.
PixelRect ToPixels(const Rect& rect, const RenderView& view, int width, int height) {
    // All four corners are needed because the view may turn or flip the rectangle; a turned one
    // gets the upright box around it.
    const Vec2 corners[] = {view.worldToScreen.Apply(rect.min), view.worldToScreen.Apply(rect.max),
                            view.worldToScreen.Apply({rect.min.x, rect.max.y}),
                            view.worldToScreen.Apply({rect.max.x, rect.min.y})};
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (Vec2 c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    // Clamping both edges keeps the size from going negative. On an output 100 wide, edges at -10
    // and 30.4 give x 0 and width 30, while edges at 120 and 150 both become 100 and give width 0.
    int x0 = std::clamp(static_cast<int>(std::lround(left)), 0, width);
    int x1 = std::clamp(static_cast<int>(std::lround(right)), 0, width);
    int y0 = std::clamp(static_cast<int>(std::lround(top)), 0, height);
    int y1 = std::clamp(static_cast<int>(std::lround(bottom)), 0, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<void (*)()>& BeforeDrawHooks() {
    // Created at the first call, so hooks can be added while other static objects are still being
    // set up.
    static std::vector<void (*)()> hooks;
    return hooks;
}

} // namespace

void RenderSystem::AddBeforeDrawHook(void (*hook)()) {
    std::vector<void (*)()>& hooks = BeforeDrawHooks();
    // A hook added twice still runs once a frame.
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) {
        hooks.push_back(hook);
    }
}

std::vector<Renderer*> RenderSystem::SortedRenderers() {
    std::vector<Renderer*> renderers;
    for (Renderer* r : Renderer::All()) {
        if (r->IsActiveAndEnabled()) {
            renderers.push_back(r);
        }
    }
    // Later renderers cover earlier ones. Creation order settles ties, which std::sort alone would
    // leave in no fixed order.
    std::sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
        return std::tuple(a->SortingLayerIndex(), a->OrderInLayer(), a->CreationIndex()) <
               std::tuple(b->SortingLayerIndex(), b->OrderInLayer(), b->CreationIndex());
    });
    return renderers;
}

// The two spaces a frame is drawn in, and the pixels clips are kept to.
struct RenderSystem::Views {
    RenderView world;
    RenderView overlay;
    // When false, world holds only a default matrix and Build leaves out the world renderers.
    bool hasCamera = false;
    int width = 0;
    int height = 0;

    // The same views moved by a number of pixels right and down, in an area that much larger on each side.
    Views Moved(int pixels) const {
        const Affine2 move{1, 0, 0, 1, static_cast<float>(pixels), static_cast<float>(pixels)};
        Views moved = *this;
        moved.world.worldToScreen = move * world.worldToScreen;
        moved.overlay.worldToScreen = move * overlay.worldToScreen;
        // The margin lies on both sides: 1280 by 720 moved by 16 becomes 1312 by 752, and clips
        // are then clamped to that larger area.
        moved.width = width + 2 * pixels;
        moved.height = height + 2 * pixels;
        return moved;
    }
};

void RenderSystem::RenderFrame() {
    // By index: a hook may add another.
    const std::vector<void (*)()>& hooks = BeforeDrawHooks();
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        hooks[i]();
    }
    // The size, camera and renderers are read after the hooks, so what a hook changes in them
    // counts in this frame.
    const int width = _backend.OutputWidth();
    const int height = _backend.OutputHeight();
    const ScreenFit fit(width, height);
    const Camera* camera = Camera::Main();
    const Views views{
        {camera != nullptr ? camera->WorldToScreenMatrix(fit) : Affine2{}, fit.PixelsPerUnit(), &_backend},
        {fit.DesignToScreen(), fit.PixelsPerUnit(), &_backend},
        camera != nullptr,
        width,
        height};
    const Color clearColor = camera != nullptr ? camera->BackgroundColor() : Color{0, 0, 0, 1};

    const std::vector<Renderer*> renderers = SortedRenderers();
    std::span<Renderer* const> drawn(renderers);
    _builder.Clear();
    if (const BackdropCache* cache = BackdropCache::Active()) {
        // This is a binary search, so it needs the held renderers to stand together at the front
        // of the sorted list.
        const auto held = std::partition_point(renderers.begin(), renderers.end(),
                                               [cache](const Renderer* r) { return cache->Holds(*r); });
        // On failure drawn still spans the whole list, so the held renderers are built directly.
        if (CopyBackdrop({renderers.begin(), held}, views, clearColor)) {
            drawn = {held, renderers.end()};
        }
    }
    // The backdrop's copy, if there is one, is already in the builder, so these triangles land on
    // top of it.
    Build(_builder, drawn, views);

    _backend.BeginFrame(clearColor);
    for (const GeometryBuilder::Batch& batch : _builder.Batches()) {
        _backend.DrawTriangles(_builder.BatchVertices(batch), _builder.BatchIndices(batch), batch.texture,
                               batch.clip);
    }
}

void RenderSystem::Build(GeometryBuilder& builder, std::span<Renderer* const> renderers, const Views& views) {
    for (Renderer* renderer : renderers) {
        const bool inWorld = renderer->Space() == RenderSpace::World;
        if (inWorld && !views.hasCamera) {
            continue;
        }
        const RenderView& view = inWorld ? views.world : views.overlay;
        // The builder keeps its state between calls, so each renderer starts without the texture
        // or clip of the one before.
        builder.SetTexture(NoTexture);
        builder.SetClip(renderer->ClipRect()
                            ? std::optional(ToPixels(*renderer->ClipRect(), view, views.width, views.height))
                            : std::nullopt);
        ErrorReporter::GuardCall(renderer, "BuildGeometry", [&] { renderer->BuildGeometry(builder, view); });
    }
}

bool RenderSystem::CopyBackdrop(std::span<Renderer* const> held, const Views& views, Color clearColor) {
    // The held renderers are built in views widened by this margin, so the texture also takes in
    // what lies just outside the screen.
    const int margin = BackdropTexture::MarginPixels(views.world.pixelsPerUnit);
    if (!_backdrop.Fit(views.width, views.height, margin)) {
        return false;
    }
    _backdropBuilder.Clear();
    Build(_backdropBuilder, held, views.Moved(margin));
    if (!_backdrop.Update(_backdropBuilder, clearColor)) {
        return false;
    }
    // The main builder is touched only once nothing more can fail; a false return leaves it as it
    // was, ready for the direct way.
    _backdrop.AddCopy(_builder);
    return true;
}

} // namespace engine
