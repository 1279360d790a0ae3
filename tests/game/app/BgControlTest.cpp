/*
 * Checks how a full-screen cover fades in and out and how the scenery is switched on and off. The
 * fixture builds a small scene by hand, then each test calls the control and steps the engine in
 * fixed 1/60 second frames, so the fades take the same number of frames on every run. Colours and
 * alpha are read back from the cover's renderer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/render/VectorSprite.h"
#include "game/app/BgControl.h"

namespace {

constexpr double FrameTime = 1.0 / 60;
constexpr int FadeFrames = 30; // 0.5 s

// A scenery root with its cover, as the scene sets it up.
class BgCoverTest : public testing::Test {
protected:
    // The cover must be assigned before Init, which puts it in its starting colour; the first test
    // reads that colour without running a frame.
    BgCoverTest() {
        engine::ErrorReporter::SetStrict(true);
        engine::Scene& scene = _engine.GetScene();
        engine::GameObject* root = scene.CreateObject("Bg");
        _control = root->AddComponent<BgControl>();
        _cover = scene.CreateObject("Cover", root)->AddComponent<engine::SpriteRenderer>();
        // The shape's own fill is half-transparent black, while the tests read the renderer's
        // colour, a separate value.
        _cover->SetSprite(std::make_shared<engine::VectorSprite>(
            "Cover", std::vector{engine::VectorShape::Polygon("shade", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}},
                                                              engine::Color{0, 0, 0, 0.5f})}));
        _control->CoverSr = _cover;
        _control->Init();
    }
    // Strict mode is set through a static call and outlives the fixture, so it is turned off for
    // the tests that follow.
    ~BgCoverTest() override { engine::ErrorReporter::SetStrict(false); }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            _engine.Frame(FrameTime);
        }
    }

    engine::Engine _engine;
    BgControl* _control = nullptr;
    engine::SpriteRenderer* _cover = nullptr;
};

TEST_F(BgCoverTest, StartsAsTransparentWhite) {
    EXPECT_EQ(BgControl::Instance, _control);
    EXPECT_EQ(_cover->GetColor(), (engine::Color{1, 1, 1, 0}));
}

TEST_F(BgCoverTest, FadesInOverHalfASecondAndOutAgain) {
    _control->ShowCover();
    // 15 of the 30 frames: the bounds only ask that the fade is under way, whatever its curve.
    RunFrames(FadeFrames / 2);
    EXPECT_GT(_cover->Alpha(), 0.0f);
    EXPECT_LT(_cover->Alpha(), 1.0f);
    RunFrames(FadeFrames / 2);
    EXPECT_FLOAT_EQ(_cover->Alpha(), 1.0f);

    _control->HideCover();
    RunFrames(FadeFrames / 2);
    EXPECT_GT(_cover->Alpha(), 0.0f);
    EXPECT_LT(_cover->Alpha(), 1.0f);
    RunFrames(FadeFrames / 2);
    EXPECT_FLOAT_EQ(_cover->Alpha(), 0.0f);
}

// Showing starts again from transparent white, whatever the cover was left at.
TEST_F(BgCoverTest, ShowingStartsFromTransparentWhite) {
    _cover->SetColor({0.2f, 0.3f, 0.4f, 0.8f});
    _control->ShowCover();
    RunFrames(1);
    // After one frame a fade continuing from 0.8 would not be below it, so this shows the restart.
    EXPECT_LT(_cover->Alpha(), 0.8f);
    RunFrames(FadeFrames);
    EXPECT_EQ(_cover->GetColor(), (engine::Color{1, 1, 1, 1}));
}

// A boss that dies while the cover is still coming in leaves it transparent, not fighting two fades.
TEST_F(BgCoverTest, HidingDuringTheFadeInEndsTransparent) {
    _control->ShowCover();
    // Ten frames in, a third of the way; the 60 frames that follow outlast both fades, so a
    // leftover fade-in would show.
    RunFrames(FadeFrames / 3);
    _control->HideCover();
    RunFrames(FadeFrames * 2);
    EXPECT_FLOAT_EQ(_cover->Alpha(), 0.0f);
}

TEST_F(BgCoverTest, SwitchTogglesTheWholeScenery) {
    engine::GameObject& root = _control->GetGameObject();
    _control->SwitchBgVisible();
    EXPECT_FALSE(root.ActiveSelf());
    // The cover is a child of the root, so it goes inactive without being switched off itself.
    EXPECT_FALSE(_cover->IsActiveAndEnabled());
    _control->SwitchBgVisible();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_TRUE(_cover->IsActiveAndEnabled());
}

} // namespace
