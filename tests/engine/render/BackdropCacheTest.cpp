/*
 * Checks that a frame drawn with a cached backdrop has the same pixels as one where every renderer
 * is drawn, and that the backdrop is drawn again only when needed. The fixture shows one scene
 * through two render systems, and DifferingPixels advances the engine by a frame, draws it both
 * ways and compares. The caching side runs through a backend that counts how often a target
 * texture is begun. Most checks pair the two results, because equal pixels alone would not show
 * whether the copy was reused. The final test looks at how a move between two geometries is
 * recognized, without any renderer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/BackdropCache.h"
#include "engine/render/BackdropTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenSizeGuard.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The size in pixels for both backends, the screen guard and the comparison loop, which must
// agree.
constexpr int Width = 540;
constexpr int Height = 960;

// Passes everything to a backend that draws, counting the times a target texture is drawn into.
class TargetCountingBackend : public RenderBackend {
public:
    // Only a reference is kept, so the inner backend must outlive this one.
    explicit TargetCountingBackend(RenderBackend& inner) : _inner(inner) {}

    int OutputWidth() const override { return _inner.OutputWidth(); }
    int OutputHeight() const override { return _inner.OutputHeight(); }
    void BeginFrame(Color clearColor) override { _inner.BeginFrame(clearColor); }
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                       std::optional<PixelRect> clip) override {
        _inner.DrawTriangles(vertices, indices, texture, clip);
    }
    void Present() override { _inner.Present(); }
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override {
        return _inner.CreateTexture(width, height, rgba);
    }
    void DestroyTexture(TextureId texture) override { _inner.DestroyTexture(texture); }
    TextureId CreateTargetTexture(int width, int height) override {
        return _inner.CreateTargetTexture(width, height);
    }
    bool BeginTarget(TextureId target, Color clearColor) override {
        // Counted before the call is passed on, so a target the inner backend refuses counts as
        // well.
        ++targetDraws;
        return _inner.BeginTarget(target, clearColor);
    }
    void EndTarget() override { _inner.EndTarget(); }
    std::optional<PixelImage> ReadPixels() override { return _inner.ReadPixels(); }

    // Never reset, so tests expect running totals or compare with a count taken earlier.
    int targetDraws = 0;

private:
    RenderBackend& _inner;
};

// Round and slanted edges with soft fringes, translucent parts: what a rasterizer could get wrong.
std::shared_ptr<VectorSprite> Hill(Color color) {
    // A new sprite on each call, so handing one to a renderer swaps the object as well as the
    // colour.
    auto sprite = std::make_shared<VectorSprite>("Hill");
    sprite->Add(VectorShape::Polygon("slope", {{-700, -600}, {700, -600}, {500, 130}, {90, -10}, {-300, 210}},
                                     color));
    sprite->Add(VectorShape::Circle("sun", {-150, 420}, 90.3f, {1, 0.9f, 0.3f, 0.8f})
                    .WithOutline({0.4f, 0.2f, 0.1f, 1}, 5));
    return sprite;
}

// The same scene drawn twice a frame: through a backend that keeps the backdrop (drawn at once, as a
// window) and through one that keeps none (drawn when read, as headless screenshots), which draws every
// renderer itself and so shows what the frame must look like.
class BackdropCacheTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        _cachingInner = SdlRenderBackend::CreateOffscreen(Width, Height, error,
                                                          SdlRenderBackend::OffscreenDrawing::AtOnce);
        _direct = SdlRenderBackend::CreateOffscreen(Width, Height, error);
        if (!_cachingInner || !_direct) {
            // A machine that cannot start the renderer skips these tests instead of failing them.
            GTEST_SKIP() << "the offscreen renderer cannot start: " << error;
        }
        // The reference must be unable to keep a backdrop. If it could, both frames might share
        // the same caching mistake and still match.
        ASSERT_EQ(_direct->CreateTargetTexture(16, 16), NoTexture) << "a frame drawn when read keeps none";
        caching = std::make_unique<TargetCountingBackend>(*_cachingInner);
        _cachingSystem = std::make_unique<RenderSystem>(*caching);
        _directSystem = std::make_unique<RenderSystem>(*_direct);

        Scene& scene = engine.GetScene();
        camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        camera->SetBackgroundColor({0.3f, 0.5f, 0.9f, 1});
        cache = scene.CreateObject("Scenery")->AddComponent<BackdropCache>();
        // The backdrop ends just before order 50 of this layer: far (0) and near (10) are inside,
        // while the cloud at exactly 50 and the fighter on the Default layer are drawn over it.
        ASSERT_TRUE(cache->SetBound("Background", 50));
        far = AddSprite("far", Hill({0.3f, 0.6f, 0.3f, 1}), "Background", 0, {100, 0});
        near = AddSprite("near", Hill({0.5f, 0.4f, 0.2f, 0.9f}), "Background", 10, {-60, -300});
        drifting = AddSprite("cloud", Hill({1, 1, 1, 0.7f}), "Background", 50, {0, 500});
        AddSprite("fighter", Hill({0.8f, 0.1f, 0.1f, 1}), "Default", 0, {300, -500})
            ->GetTransform()
            .SetLocalScale({0.2f, 0.2f, 1});
    }

    SpriteRenderer* AddSprite(const char* name, std::shared_ptr<VectorSprite> sprite, std::string_view layer,
                              int order, Vec2 at) {
        GameObject* object = engine.GetScene().CreateObject(name);
        object->GetTransform().SetPosition(at);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        // Fails when the layer name is unknown, which would leave the sprite sorted somewhere the
        // test does not expect.
        EXPECT_TRUE(renderer->SetSortingLayer(layer));
        renderer->SetOrderInLayer(order);
        return renderer;
    }

    // Draws the frame both ways; the pixels where they differ.
    int DifferingPixels() {
        // Runs once for both drawings, so they show the same moment, including a flash that is
        // under way.
        engine.Frame(1.0 / 60);
        _cachingSystem->RenderFrame();
        // Only this side is presented; the direct one is drawn when its pixels are read.
        caching->Present();
        _directSystem->RenderFrame();
        std::optional<PixelImage> kept = caching->ReadPixels();
        std::optional<PixelImage> drawn = _direct->ReadPixels();
        if (!kept || !drawn) {
            ADD_FAILURE() << "no pixels";
            // Neither 0 nor above 0, so it fails the checks for equal frames and the one for
            // differing frames.
            return -1;
        }
        int differing = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                // An exact comparison without tolerance; each differing pixel adds 1.
                differing += kept->At(x, y) != drawn->At(x, y);
            }
        }
        return differing;
    }

    ScreenSizeGuard screen{Width, Height};
    // Made before the engine: the scene goes first.
    std::unique_ptr<SdlRenderBackend> _cachingInner;
    std::unique_ptr<SdlRenderBackend> _direct;
    // Members are destroyed from the last to the first: the engine, then the render systems, then
    // this wrapper, then the backends they refer to. Another order would leave references to
    // destroyed objects.
    std::unique_ptr<TargetCountingBackend> caching;
    std::unique_ptr<RenderSystem> _cachingSystem;
    std::unique_ptr<RenderSystem> _directSystem;
    Engine engine;
    // These four point into the engine's scene and are set in SetUp.
    Camera* camera = nullptr;
    BackdropCache* cache = nullptr;
    SpriteRenderer* far = nullptr;
    SpriteRenderer* near = nullptr;
    SpriteRenderer* drifting = nullptr;
};

TEST_F(BackdropCacheTest, HoldsWhatSortsBeforeItsBound) {
    EXPECT_TRUE(cache->Holds(*far));
    EXPECT_TRUE(cache->Holds(*near));
    EXPECT_FALSE(cache->Holds(*drifting)) << "the bound itself is past the backdrop";
    // One below the bound is enough to be held.
    drifting->SetOrderInLayer(49);
    EXPECT_TRUE(cache->Holds(*drifting));
    // The layer is compared before the order, so order 49 no longer helps here.
    drifting->SetSortingLayer("UI");
    EXPECT_FALSE(cache->Holds(*drifting));
    EXPECT_FALSE(cache->SetBound("Sky", 3));
    EXPECT_FALSE(cache->Holds(*drifting)) << "an unknown layer keeps the bound";
}

TEST_F(BackdropCacheTest, StillScenesAreDrawnOnceAndLookTheSame) {
    EXPECT_EQ(DifferingPixels(), 0);
    drifting->GetTransform().SetPosition({37.3f, 500});
    EXPECT_EQ(DifferingPixels(), 0);
    EXPECT_EQ(DifferingPixels(), 0);
    // Three frames, one of them after a move by a fraction of a unit, and still only the first one
    // filled the copy.
    EXPECT_EQ(caching->targetDraws, 1) << "what drifts is drawn over the backdrop, not into it";
}

// A change to what the backdrop holds draws it again at once, whatever the change is (one after another).
TEST_F(BackdropCacheTest, AnyChangeToWhatItHoldsDrawsItAgain) {
    const struct {
        const char* change;
        void (*apply)(SpriteRenderer& held);
    } cases[] = {
        {"moved",
         [](SpriteRenderer& held) {
             held.GetTransform().SetPosition({40, -300});
         }},
        {"faded", [](SpriteRenderer& held) { held.SetAlpha(0.5f); }},
        {"re-drawn",
         [](SpriteRenderer& held) {
             held.SetSprite(Hill({0.1f, 0.1f, 0.6f, 1}));
         }},
        {"flashed",
         [](SpriteRenderer& held) {
             held.Flash({1, 1, 1, 1}, 10);
         }},
        {"hidden", [](SpriteRenderer& held) { held.SetEnabled(false); }},
    };
    // The changes pile up on the same sprite, and hiding it comes last because a hidden sprite
    // would not show what follows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_EQ(DifferingPixels(), 0);
        // Read after a frame that has settled the previous change, so each round counts only its
        // own.
        const int draws = caching->targetDraws;
        c.apply(*near);
        EXPECT_EQ(DifferingPixels(), 0);
        EXPECT_EQ(caching->targetDraws, draws + 1);
    }
}

TEST_F(BackdropCacheTest, AClearColourChangeDrawsItAgain) {
    ASSERT_EQ(DifferingPixels(), 0);
    camera->SetBackgroundColor({0, 0, 0, 1});
    EXPECT_EQ(DifferingPixels(), 0);
    // One for the first frame and one for the new colour: the copy includes the cleared
    // background, so it cannot be reused.
    EXPECT_EQ(caching->targetDraws, 2);
}

// A shaking camera moves the copy by whole pixels within the margin; beyond it the backdrop is drawn anew.
TEST_F(BackdropCacheTest, ACameraMovingByWholePixelsMovesTheCopy) {
    ASSERT_EQ(DifferingPixels(), 0);
    // The camera shows two world units in each pixel, so the 540 x 960 frame covers 1080 x 1920
    // units and a shift of 3 pixels is a move to x = 6.
    const float unitsPerPixel = 2;
    const int margin = BackdropTexture::MarginPixels(1 / unitsPerPixel);
    for (Vec2 pixels :
         {Vec2{3, 0}, Vec2{-5, 4}, Vec2{static_cast<float>(margin), -static_cast<float>(margin)}}) {
        // Positions are absolute, so each shift is measured from the place where the backdrop was
        // first drawn and does not add to the one before.
        camera->GetTransform().SetPosition(pixels * unitsPerPixel);
        EXPECT_EQ(DifferingPixels(), 0) << pixels.x << ", " << pixels.y;
    }
    EXPECT_EQ(caching->targetDraws, 1);
    // One pixel past the margin: the copy no longer covers the frame, so a second drawing is due.
    camera->GetTransform().SetPosition({static_cast<float>(margin + 1) * unitsPerPixel, 0});
    EXPECT_EQ(DifferingPixels(), 0);
    EXPECT_EQ(caching->targetDraws, 2);
}

// A fraction of a pixel is shown to the nearest whole pixel while the camera moves, and exactly once it
// holds still.
TEST_F(BackdropCacheTest, ACameraRestingOffThePixelGridDrawsItAgainExactly) {
    ASSERT_EQ(DifferingPixels(), 0);
    // At two units a pixel this is 1.45 and 0.6 pixels, so the copy can only be shown shifted by a
    // rounded 1 and 1.
    camera->GetTransform().SetPosition({2.9f, -1.2f});
    EXPECT_GT(DifferingPixels(), 0) << "one frame on the nearest whole pixel";
    EXPECT_EQ(caching->targetDraws, 1);
    // The camera has not moved since the last frame, so the backdrop is now drawn at its exact
    // position.
    EXPECT_EQ(DifferingPixels(), 0);
    EXPECT_EQ(caching->targetDraws, 2);
}

TEST_F(BackdropCacheTest, WithoutAnActiveCacheEverythingIsDrawnAsBefore) {
    cache->SetEnabled(false);
    // With its only cache disabled the scene has no active one, and no target texture may be used
    // at all.
    EXPECT_EQ(BackdropCache::Active(), nullptr);
    EXPECT_EQ(DifferingPixels(), 0);
    EXPECT_EQ(caching->targetDraws, 0);
}

TEST(BackdropTextureTest, MovesAreFoundOnlyWhenEveryPointMovesAlike) {
    // A square with sides of 10, shifted by the offset, so two results differ only in place and
    // colour.
    auto fill = [](Vec2 offset, Color color) {
        GeometryBuilder builder;
        const Vec2 square[] = {offset + Vec2{0, 0}, offset + Vec2{10, 0}, offset + Vec2{10, 10},
                               offset + Vec2{0, 10}};
        builder.FillConvex(square, color);
        return builder;
    };
    const Color red{1, 0, 0, 1};
    const GeometryBuilder still = fill({0, 0}, red);
    EXPECT_EQ(BackdropTexture::MoveBetween(still, fill({0, 0}, red)), (Vec2{0, 0}));
    std::optional<Vec2> move = BackdropTexture::MoveBetween(still, fill({3.5f, -2}, red));
    ASSERT_TRUE(move);
    // Taking the difference of float positions can round, hence the small tolerance.
    EXPECT_NEAR(move->x, 3.5f, 1e-4f);
    EXPECT_NEAR(move->y, -2, 1e-4f);
    // The points match, but a copy moved into place would show the old colour.
    EXPECT_FALSE(BackdropTexture::MoveBetween(still, fill({0, 0}, {0, 1, 0, 1}))) << "another colour";

    GeometryBuilder stretched;
    // The left corners stay where they were and the right ones move by 2, so no single move
    // explains all four.
    const Vec2 wide[] = {{0, 0}, {12, 0}, {12, 10}, {0, 10}};
    stretched.FillConvex(wide, red);
    EXPECT_FALSE(BackdropTexture::MoveBetween(still, stretched)) << "one side moved, not all";

    GeometryBuilder clipped;
    // The points and colour equal those of still, so the clip alone has to rule out a match.
    clipped.SetClip(PixelRect{0, 0, 5, 5});
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    clipped.FillConvex(square, red);
    EXPECT_FALSE(BackdropTexture::MoveBetween(still, clipped)) << "another clip";
}

} // namespace
