/*
 * Feeds the frame rate readout frames of known length and checks the figure, the text and the
 * label's look.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/ShowFrame.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

class ShowFrameTest : public enginetest::EngineFixture {};

} // namespace

TEST_F(ShowFrameTest, ReadsFramesOverRealTimeInRedAtTheTopLeft) {
    auto* readout = Create("ShowFrame")->AddComponent<ShowFrame>();
    ASSERT_NE(readout->Readout(), nullptr);
    RunFrames(3);
    EXPECT_NEAR(readout->FPS(), 60, 0.01);
    EXPECT_EQ(readout->Readout()->Text(), "FPS: 60.0");
    // Three frames at the new length are enough for the reading to drop from 60 to 30, with
    // nothing left over from the faster frames.
    for (int i = 0; i < 3; ++i) {
        Eng().Frame(1.0 / 30);
    }
    EXPECT_NEAR(readout->FPS(), 30, 0.01);

    const engine::Label& label = *readout->Readout();
    EXPECT_EQ(label.GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(label.FontSize(), 40);
    EXPECT_EQ(label.Rect()->SizeDelta(), engine::Vec2(100, 100));
    EXPECT_EQ(label.Rect()->AnchoredPosition(), engine::Vec2(50, -10));
}

TEST_F(ShowFrameTest, KeepsReadingWhileTheGameIsPaused) {
    auto* readout = Create("ShowFrame")->AddComponent<ShowFrame>();
    // With game time stopped, the 1/20 s frames must still be read as 20, so the figure has to
    // come from real time.
    Eng().Clock().SetTimeScale(0);
    for (int i = 0; i < 4; ++i) {
        Eng().Frame(1.0 / 20);
    }
    EXPECT_NEAR(readout->FPS(), 20, 0.01);
}
