/*
 * Creates floating prompts in a started game and follows them through their animation until they
 * are removed: hit point numbers, gold gains under an anchor or in the world, and the puzzled mark
 * over an enemy. A prompt's starting state is read straight after creation, then game time is run
 * to just past a step's end, where position, scale or alpha is compared with the prompt's own
 * constants. The steps run one after another on the same object, so a changed wait shifts the
 * checks that follow it. Removal is watched through a Ref.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/effects/AddGoldPrompt.h"
#include "game/effects/AddGoldPrompt2.h"
#include "game/effects/AddScorePrompt.h"
#include "game/effects/PromptManager.h"
#include "tests/game/effects/EffectsFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

class PromptManagerTest : public EffectsFixture {
protected:
    static PromptManager& Prompts() { return PromptManager::Instance(); }
    // Needs a prompt with an AddScorePrompt on its root object; the returned text must not be used
    // once the prompt is gone.
    static engine::WorldText& ScoreText(GameObject& prompt) {
        return *prompt.GetComponent<AddScorePrompt>()->ScoreTxt;
    }
};

const Vec3 Hit{50, 100, 0};

// The first three fields are what goes into CreateHpChange, the rest what should come out. The
// score is given without a sign: 30 reads "-30" as damage and 20 reads "+20" when isAdd is set.
struct HpCase {
    int score;
    bool isShowTag;
    bool isAdd;
    const char* text;
    Color color;
    bool pops;
};

} // namespace

TEST_F(PromptManagerTest, HitPointNumbersPopOrDriftByKind) {
    // Damage without the headshot tag is the one kind that drifts. Healing looks the same with or
    // without the tag, which is why it is listed twice.
    const HpCase cases[] = {
        {30, true, false, "-30", Color::FromRgba(0xff, 0x3b, 0x30), true},
        {30, false, false, "-30", Color(1, 1, 1, 1), false},
        {20, false, true, "+20", Color::FromRgba(0x5c, 0xf2, 0x5c), true},
        {20, true, true, "+20", Color::FromRgba(0x5c, 0xf2, 0x5c), true},
    };
    for (const HpCase& c : cases) {
        SCOPED_TRACE(c.text + std::string(c.isShowTag ? " headshot" : "") + (c.pops ? " pops" : " drifts"));
        GameObject* prompt = Prompts().CreateHpChange(Hit, c.score, c.isShowTag, c.isAdd);
        ASSERT_NE(prompt, nullptr);
        engine::Ref<GameObject> kept(prompt);
        // The two branches below use up different amounts of time, so the prompt's age is measured
        // from here.
        const double made = _engine->Clock().Time();
        engine::WorldText& text = ScoreText(*prompt);
        const float templateScale = 1;
        EXPECT_EQ(text.Text(), c.text);
        EXPECT_EQ(text.GetColor(), c.color);
        if (c.pops) {
            // No frame has run yet: a popping number already stands at its full height and grows
            // there from scale 0.
            ExpectNear(prompt->GetTransform().Position(), Hit + Vec3{0, AddScorePrompt::PopRise, 0});
            EXPECT_FLOAT_EQ(prompt->GetTransform().LocalScale().x, 0);
            RunGameSeconds(AddScorePrompt::PopTime + 0.001);
            EXPECT_NEAR(prompt->GetTransform().LocalScale().x, AddScorePrompt::PopScale * templateScale,
                        1e-4);
            ExpectNear(prompt->GetTransform().Position(), Hit + Vec3{0, AddScorePrompt::PopRise, 0});
            // Ends shortly before the fade is due, so the text must still be fully opaque.
            RunGameSeconds(AddScorePrompt::PopFadeDelay - 0.02);
            EXPECT_FLOAT_EQ(text.Alpha(), 1) << "the fade waits 0.2 s after the pop";
        } else {
            ExpectNear(prompt->GetTransform().Position(), Hit + Vec3{0, AddScorePrompt::DriftRise, 0});
            // A drifting number starts DriftRise above the hit at full size and climbs DriftMore
            // further. The position is compared more loosely here than for the pop.
            RunGameSeconds(AddScorePrompt::DriftTime + 0.001);
            ExpectNear(prompt->GetTransform().Position(),
                       Hit + Vec3{0, AddScorePrompt::DriftRise + AddScorePrompt::DriftMore, 0}, 0.05f);
            EXPECT_FLOAT_EQ(prompt->GetTransform().LocalScale().x, templateScale);
        }
        RunGameSeconds(0.5);
        EXPECT_LT(text.Alpha(), 0.7f) << "fading";
        EXPECT_GT(text.Alpha(), 0.2f);
        // Runs whatever is left up to 0.05 s past the lifetime. With a lifetime of 1.1 s and 0.9 s
        // already gone, that is 0.25 s.
        RunGameSeconds(made + PromptManager::PromptLifetime + 0.05 - _engine->Clock().Time());
        EXPECT_FALSE(Alive(kept)) << "gone 1.1 s after it came";
    }
}

TEST_F(PromptManagerTest, HitPointNumbersLastOnePointOneSeconds) {
    engine::Ref<GameObject> prompt(Prompts().CreateHpChange(Hit, 7, false, false));
    // Checks 0.03 s before the end and again 0.02 s after it.
    RunGameSeconds(PromptManager::PromptLifetime - 0.03);
    EXPECT_TRUE(Alive(prompt));
    RunGameSeconds(0.05);
    EXPECT_FALSE(Alive(prompt));
}

TEST_F(PromptManagerTest, GoldGainsPickTheirPictureAndScaleByAmount) {
    struct Case {
        int gold;
        int picture;
        float x;
        float scale;
    };
    // The amounts sit on both sides of each step: 4 is the last for the first picture, 5 to 14
    // take the second, and 15 and up the third. The x offset and the scale change along with the
    // picture.
    const Case cases[] = {{4, 0, 0, 1}, {5, 1, 27, 1.5f}, {14, 1, 27, 1.5f}, {15, 2, 68, 2}, {400, 2, 68, 2}};
    GameObject* anchor = Holder({0, 0, 0}, "GoldAddTrans");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        GameObject* obj = Prompts().CreateAddGold(*anchor, c.gold);
        ASSERT_NE(obj, nullptr);
        engine::Ref<GameObject> kept(obj);
        auto* prompt = obj->GetComponent<AddGoldPrompt>();
        EXPECT_EQ(obj->Parent(), anchor);
        EXPECT_EQ(prompt->GoldTxt->Text(), "+" + std::to_string(c.gold));
        const std::array<engine::Image*, 3> pictures = {prompt->GoldImg.Get(), prompt->GoldImg2.Get(),
                                                        prompt->GoldImg3.Get()};
        // One picture is active and the other two are off, whatever the amount.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pictures[i]->GetGameObject().ActiveSelf(), i == c.picture) << "picture " << i;
        }
        ExpectNear(obj->GetTransform().LocalPosition(), {c.x, AddGoldPrompt::StartY, 0});
        EXPECT_FLOAT_EQ(obj->GetTransform().LocalScale().x, c.scale);

        // The prompt slides from StartY to the anchor's own height while x stays put; the fade
        // begins on arrival.
        RunGameSeconds(AddGoldPrompt::SlideTime + 0.001);
        ExpectNear(obj->GetTransform().LocalPosition(), {c.x, 0, 0});
        EXPECT_GT(prompt->GoldTxt->Alpha(), 0.95f) << "the fade starts on arrival";
        RunGameSeconds(0.5);
        EXPECT_LT(prompt->GoldTxt->Alpha(), 0.7f);
        EXPECT_NEAR(pictures[c.picture]->Alpha(), prompt->GoldTxt->Alpha(), 1e-4)
            << "text and coins fade together";
        // By now 0.85 s have passed since the slide ended, and the prompt must be removed.
        RunGameSeconds(0.35);
        EXPECT_FALSE(Alive(kept));
    }
}

TEST_F(PromptManagerTest, AWorldGoldGainRisesThirtyUnitsThenFades) {
    GameObject* obj = Prompts().CreateAddGold2(12, Hit);
    ASSERT_NE(obj, nullptr);
    auto* prompt = obj->GetComponent<AddGoldPrompt2>();
    EXPECT_EQ(prompt->GoldTxt->Text(), "+12");
    ExpectNear(obj->GetTransform().Position(), Hit);
    RunGameSeconds(AddGoldPrompt2::RiseTime + 0.001);
    ExpectNear(obj->GetTransform().Position(), Hit + Vec3{0, AddGoldPrompt2::Rise, 0});
    RunGameSeconds(0.5);
    EXPECT_LT(prompt->GoldTxt->Alpha(), 0.7f);
    // The coin sprite has an alpha of its own, so it has to be faded in step with the text.
    EXPECT_NEAR(prompt->GoldSr->Alpha(), prompt->GoldTxt->Alpha(), 1e-4);
}

TEST_F(PromptManagerTest, ThePuzzledMarkPopsOverTheHeadAndReadsTheRightWayRound) {
    // An enemy turned round has a negative x scale, which mirrors its children too. The mark's
    // sprite is flipped once more to cancel that, so it is flipped for -1 and not for 1.
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        GameObject* enemy = Holder({0, 0, 0}, "Enemy");
        enemy->GetTransform().SetLocalScale({facing, 1, 1});
        GameObject* mark = Prompts().CreatePuzzle(*enemy);
        ASSERT_NE(mark, nullptr);
        engine::Ref<GameObject> kept(mark);
        EXPECT_EQ(mark->Parent(), enemy);
        ExpectNear(mark->GetTransform().LocalPosition(), PromptManager::PuzzlePosition);
        const auto* look = mark->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->FlipX(), facing < 0);
        // The pop takes two steps of equal length: up to PuzzleScale, then back to 1.
        RunGameSeconds(PromptManager::PuzzleStepTime + 0.001);
        EXPECT_NEAR(mark->GetTransform().LocalScale().x, PromptManager::PuzzleScale, 1e-3);
        RunGameSeconds(PromptManager::PuzzleStepTime);
        EXPECT_NEAR(mark->GetTransform().LocalScale().x, 1, 1e-3);
        // Takes off the two steps already run, to stop about 0.05 s before the lifetime ends; the
        // next 0.1 s carries it past.
        RunGameSeconds(PromptManager::PuzzleLifetime - 2 * PromptManager::PuzzleStepTime - 0.05);
        EXPECT_TRUE(Alive(kept));
        RunGameSeconds(0.1);
        EXPECT_FALSE(Alive(kept));
        engine::Destroy(enemy);
    }
}
