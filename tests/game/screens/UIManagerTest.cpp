/*
 * Runs the game's start-up with its real packages and checks the views, notices, loading bar and
 * input handling built around UIManager. HeldLoader hands out load objects that the fixture also
 * holds, so a test can complete them before the launch or leave them pending and report progress
 * step by step. Presses, releases and the back key are queued and take effect in the input stage
 * of the next frame, so a test must run a frame before it looks at the outcome. The last fixture
 * leaves the interface out and times AutoActiveFalse on a bare object.
 */
#include "game/screens/UIManager.h"

#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ScreenFit.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/ComponentTypes.h"
#include "game/boot/GameBootstrap.h"
#include "game/screens/ExitGameTipView.h"
#include "game/screens/LoadingView.h"
#include "game/screens/NoNetworkTipView.h"
#include "game/screens/StartView.h"
#include "game/services/AudioManager.h"
#include "game/services/AutoActiveFalse.h"
#include "game/services/JudgeClickUI.h"
#include "game/services/ResArchiveManager.h"
#include "game/services/SceneMgr.h"
#include "game/support/GameFixture.h"

using engine::Vec2;

namespace {

// Loads whose progress and completion the test controls.
class HeldLoader : public engine::PackageLoader {
public:
    using TemplateLoad = engine::AsyncLoadOf<engine::TemplatePackage>;
    using SpriteLoad = engine::AsyncLoadOf<engine::SpritePackage>;

    // Shares both loads with the fixture, which keeps its own pointers in order to move them
    // along.
    HeldLoader(std::shared_ptr<TemplateLoad> templates, std::shared_ptr<SpriteLoad> sprites)
        : _templates(std::move(templates)), _sprites(std::move(sprites)) {}

    // Returns the same load on every call, so loaders made one after another would share its
    // progress and result.
    std::shared_ptr<TemplateLoad> LoadTemplates() override { return _templates; }
    std::shared_ptr<SpriteLoad> LoadSprites() override { return _sprites; }

private:
    std::shared_ptr<TemplateLoad> _templates;
    std::shared_ptr<SpriteLoad> _sprites;
};

// The game's own packages, read once: reading them is most of what a launch costs.
const engine::TemplatePackage& BuiltTemplates() {
    // Parsed at the first call and kept until the process ends, so later tests reuse it. The
    // progress callback does nothing because nobody watches this read.
    static const engine::TemplatePackage package = engine::TemplatePackage::Parse(
        engine::FilePackageLoader::ReadFile(
            engine::PackageFiles::Directory() / engine::PackageFiles::TemplatePackageName, [](float) {}),
        ComponentTypes::Shared());
    return package;
}

const engine::SpritePackage& BuiltSprites() {
    static const engine::SpritePackage package =
        engine::SpritePackage::Parse(engine::FilePackageLoader::ReadFile(
            engine::PackageFiles::Directory() / engine::PackageFiles::SpritePackageName, [](float) {}));
    return package;
}

// The whole start-up with the game's own packages; the pointer and the back key are fed in the input
// stage, before the interface looks at them.
class UIManagerTest : public GameFixture {
protected:
    void TearDown() override {
        // The engine goes first, because its input handler points back into this fixture; the
        // process-wide state below is reset after it so that nothing carries over into the next
        // test.
        _engine.reset();
        engine::AudioSystem::Close();
        // The factory set by LaunchWithHeldLoads captures this fixture, so leaving it installed
        // would leave a dangling pointer.
        ResArchiveManager::UseLoaderFactory({});
        engine::EventSystem::Reset();
        engine::Input::Reset();
        GameFixture::TearDown();
    }

    // Start-up with the game's packages already loaded.
    void Launch() {
        // Completed before the start-up asks for them, so the loads are already finished when it
        // does.
        templates->Succeed(BuiltTemplates());
        sprites->Succeed(BuiltSprites());
        LaunchWithHeldLoads();
        RunFrames(3);
        // A failed ASSERT leaves Launch but not the test that called it, which then carries on
        // after the reported failure.
        ASSERT_NE(UIManager::Instance(), nullptr);
        ASSERT_NE(UIManager::Instance()->GetStartView(), nullptr) << "the views were not made";
    }

    void LaunchWithHeldLoads() {
        // Installed before Build, because the start-up fetches its loader through this factory.
        ResArchiveManager::UseLoaderFactory(
            [this] { return std::make_unique<HeldLoader>(templates, sprites); });
        Build();
    }

    void Build() {
        engine::Input::Reset();
        engine::Engine& engine = StartEngine();
        engine.AddStageHandler(engine::FrameStage::Input, [this] {
            std::vector<std::function<void()>> due;
            // The queue is emptied before it is walked, so an input that queues another puts it
            // off to the next frame instead of growing the list being read.
            due.swap(_inputs);
            for (auto& input : due) {
                input();
            }
        });
        script.Attach(engine);
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
    }

    static Vec2 ToScreen(Vec2 design) { return engine::ScreenFit::Current().DesignToScreenPoint(design); }
    void Press(Vec2 design) {
        // The point is converted when it is queued, not when it is applied, so the screen fit must
        // be set up before this is called.
        _inputs.push_back([at = ToScreen(design)] { engine::Input::PointerDown(at); });
    }
    void Release(Vec2 design) {
        _inputs.push_back([at = ToScreen(design)] { engine::Input::PointerUp(at); });
    }
    void PressBack() {
        _inputs.push_back([] { engine::Input::BackPressed(); });
    }

    static engine::GameObject* Views() { return UIManager::Instance()->ContentParentTrans.Get(); }
    static Vec2 StartButtonCentre() {
        return UIManager::Instance()
            ->GetStartView()
            ->StartBtn->GetGameObject()
            .GetComponent<engine::RectTransform>()
            ->WorldCenter();
    }
    static bool IsClickUI() { return JudgeClickUI::Instance().IsClickUI(); }

    // Made anew with the fixture, and so for each test: a load completed in one test is pending
    // again in the next.
    std::shared_ptr<HeldLoader::TemplateLoad> templates = std::make_shared<HeldLoader::TemplateLoad>();
    std::shared_ptr<HeldLoader::SpriteLoad> sprites = std::make_shared<HeldLoader::SpriteLoad>();
    engine::ScriptedInput script;

private:
    std::vector<std::function<void()>> _inputs;
};

TEST_F(UIManagerTest, TheViewsAreMadeInTheirDrawingOrderUnderTheContentParent) {
    Launch();
    std::vector<std::string> names;
    for (const engine::GameObject* view : Views()->Children()) {
        names.push_back(view->Name());
    }
    // Children are listed from back to front, so the network notice, being last, lies over the
    // others.
    EXPECT_EQ(names, (std::vector<std::string>{"SkinBackdrops", "StartView", "PlayView", "EquipmentView",
                                               "WeaponLevelUpView", "GDPRView", "ExitGameTipView",
                                               "ShopViewNew", "NoNetworkTipView"}));
    EXPECT_NE(UIManager::Instance()->GetExitGameTipView(), nullptr);
    EXPECT_NE(UIManager::Instance()->GetNoNetworkTipView(), nullptr);
    // Only the start screen shows; the notices hide themselves when made.
    EXPECT_TRUE(Views()->FindChild("StartView")->ActiveSelf());
    EXPECT_FALSE(Views()->FindChild("ExitGameTipView")->ActiveSelf());
    EXPECT_FALSE(Views()->FindChild("NoNetworkTipView")->ActiveSelf());
    EXPECT_FALSE(UIManager::Instance()->AllCover->ActiveSelf());
}

TEST_F(UIManagerTest, TheStartScreenShowsTheGoldAndTheLevelFromTheProgressStore) {
    // Stored before the launch, because the screen takes its first values from there.
    engine::Prefs::SetInt("Gold", 1234);
    engine::Prefs::SetInt("Level", 7);
    Launch();
    StartView* view = UIManager::Instance()->GetStartView();
    EXPECT_EQ(StartView::Instance(), view);
    EXPECT_EQ(view->GoldTxt->Text(), "1234");
    EXPECT_EQ(view->CurLevelTxt->Text(), "7");
    EXPECT_EQ(view->NextLevelTxt->Text(), "8");
    EXPECT_TRUE(view->TitleTrans->ActiveInHierarchy());
    EXPECT_EQ(view->LevelProgressTrans->Size().x, 0);
}

TEST_F(UIManagerTest, TheStartButtonClicksAndStartsTheBattle) {
    auto sound = std::make_unique<engine::NullAudioBackend>();
    // The reference is taken before ownership moves to the audio system; the backend itself stays
    // where it is, so this stays valid until the system is closed in TearDown.
    const engine::NullAudioBackend& played = *sound;
    engine::AudioSystem::Install(std::move(sound));
    Launch();
    // Finishes the sounds before the tap, so the click can be played when the button is pressed.
    AudioManager::Instance()->FinishLoadingSounds();
    std::string error;
    // The leading number is the frame. Launch has used three, so the tap at frame 6 falls within
    // the next four, with frame 7 left after it.
    ASSERT_TRUE(script.LoadText("6 tap StartView/StartBtn", "test", error)) << error;
    RunFrames(4);
    EXPECT_EQ(SceneMgr::Instance().CurrentScene()->SceneType(), EnumSceneID::START)
        << "the menus shrink away before the battle";
    RunGameSeconds(StartView::StartSwitchDelay);
    EXPECT_EQ(SceneMgr::Instance().CurrentScene()->SceneType(), EnumSceneID::PLAY);
    // The click comes first, then the battle starts its music.
    ASSERT_FALSE(played.PlayedClips().empty());
    EXPECT_TRUE(played.PlayedClips()[0].starts_with("Click/")) << played.PlayedClips()[0];
    // In battle the start button and the title are gone, the gold and level stay.
    StartView* view = UIManager::Instance()->GetStartView();
    EXPECT_FALSE(view->StartBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view->TitleTrans->ActiveSelf());
    EXPECT_TRUE(view->GoldTxt->GetGameObject().ActiveInHierarchy());
}

TEST_F(UIManagerTest, TheExitPromptShowsOnceAndHidesItselfTwoSecondsLater) {
    Launch();
    ExitGameTipView* tip = UIManager::Instance()->GetExitGameTipView();
    EXPECT_TRUE(UIManager::Instance()->ShowExitGameTipView());
    EXPECT_TRUE(tip->IsShowing());
    // The call answers false while the prompt is already up, and true when it brings it up.
    EXPECT_FALSE(UIManager::Instance()->ShowExitGameTipView());
    EXPECT_TRUE(tip->IsShowing());
    RunGameSeconds(1.9);
    EXPECT_TRUE(tip->IsShowing());
    // Reaches 2.05 s, just past the two seconds.
    RunGameSeconds(0.15);
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_TRUE(UIManager::Instance()->ShowExitGameTipView());
    EXPECT_TRUE(tip->IsShowing());
}

TEST_F(UIManagerTest, TheBackKeyShowsThePromptAndASecondPressWhileItShowsQuits) {
    Launch();
    PressBack();
    RunFrames(1);
    EXPECT_TRUE(UIManager::Instance()->GetExitGameTipView()->IsShowing());
    EXPECT_FALSE(_engine->QuitRequested());
    // Long enough for the prompt to hide, so the next press counts as a first one again.
    RunGameSeconds(2.1);
    PressBack();
    RunFrames(1);
    EXPECT_FALSE(_engine->QuitRequested()) << "the prompt had hidden itself: this press shows it again";
    // This press finds the prompt still showing, one frame after it came up, and therefore quits.
    PressBack();
    RunFrames(1);
    EXPECT_TRUE(_engine->QuitRequested());
}

TEST_F(UIManagerTest, ABackKeyPressBeforeTheViewsExistDoesNothing) {
    LaunchWithHeldLoads();
    PressBack();
    RunFrames(1);
    PressBack();
    RunFrames(1);
    EXPECT_FALSE(_engine->QuitRequested());
    // With no prompt made yet, the call still answers true, as for a first showing, and creates
    // nothing.
    EXPECT_TRUE(UIManager::Instance()->ShowExitGameTipView());
    EXPECT_EQ(UIManager::Instance()->GetExitGameTipView(), nullptr);
    // The start-up object drives the network notice every frame from the start.
    UIManager::Instance()->ShowOrHideNoNetworkTipView(true);
    EXPECT_EQ(UIManager::Instance()->GetNoNetworkTipView(), nullptr);
}

TEST_F(UIManagerTest, TheLoadingBarFillsWithTheProgressAndHidesWhenTheViewsAreMade) {
    LaunchWithHeldLoads();
    engine::GameObject* screen = engine::Engine::Get().GetScene().Find("Canvas/LoadingView");
    ASSERT_NE(screen, nullptr);
    auto* bar = screen->GetComponent<LoadingView>()->CoverTrans.Get();
    ASSERT_NE(bar, nullptr);
    const float fullWidth = 720;
    const float height = bar->Size().y;
    RunFrames(1);
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->Size().x, 0);

    templates->ReportProgress(0.5f);
    RunFrames(1);
    // The templates account for the first half of the bar, so half of their progress gives a
    // quarter: 180 of 720.
    EXPECT_FLOAT_EQ(bar->Size().x, 0.25f * fullWidth);
    EXPECT_FLOAT_EQ(bar->Size().y, height);

    templates->Succeed(BuiltTemplates());
    RunFrames(2);
    EXPECT_FLOAT_EQ(bar->Size().x, 0.5f * fullWidth);
    sprites->ReportProgress(0.5f);
    RunFrames(1);
    // The finished templates give 0.5 and half of the sprites adds 0.25, which makes 540 of 720.
    EXPECT_FLOAT_EQ(bar->Size().x, 0.75f * fullWidth);

    sprites->Succeed(BuiltSprites());
    RunFrames(1);
    // The frame that fills the bar also hides the screen and makes the views.
    EXPECT_FLOAT_EQ(bar->Size().x, fullWidth);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_NE(UIManager::Instance()->GetStartView(), nullptr);
}

TEST_F(UIManagerTest, IsClickUIHoldsOnlyInTheFrameAPressBeginsOnAnElement) {
    Launch();
    const Vec2 button = StartButtonCentre();
    EXPECT_FALSE(IsClickUI());
    Press(button);
    RunFrames(1);
    EXPECT_TRUE(IsClickUI());
    // The pointer is still down in this second frame, but the press began in the one before.
    RunFrames(1);
    EXPECT_FALSE(IsClickUI()) << "the pointer rests on the button";
    // Released well away from the button, so the press does not end as a click on it.
    Release(button + Vec2{0, 300});
    RunFrames(1);
    EXPECT_FALSE(IsClickUI());

    // A press on the scenery, away from every element, is the aim's.
    Press({0, -100});
    RunFrames(1);
    EXPECT_FALSE(IsClickUI());
    Release({0, -100});
    RunFrames(1);
}

TEST_F(UIManagerTest, IsClickUIHoldsForAScriptedTapInItsPressFrame) {
    Launch();
    std::string error;
    ASSERT_TRUE(script.LoadText("6 tap StartView/GoldTrans\n9 tap StartView/StartBtn", "test", error))
        << error;
    RunFrames(2);
    // One frame short of the first tap, so nothing has been pressed yet.
    EXPECT_EQ(_engine->Clock().FrameCount(), 5u);
    EXPECT_FALSE(IsClickUI());
    RunFrames(1);
    // Shows that the press did arrive, so the answer below comes from the panel and not from a
    // missing tap.
    EXPECT_TRUE(engine::Input::GetPointerDown());
    EXPECT_FALSE(IsClickUI()) << "the gold panel's graphics ignore touches";

    // Takes the clock from frame 6 to frame 9, where the second tap presses the start button.
    RunFrames(3);
    EXPECT_TRUE(IsClickUI());
    RunFrames(1);
    EXPECT_FALSE(IsClickUI());
}

TEST_F(UIManagerTest, TheCoverTakesEveryPressWhileShown) {
    Launch();
    UIManager::Instance()->ShowOrHideAllCover(true);
    // The same point counts as scenery without the cover, as the end of this test confirms, so the
    // cover alone makes it a press on the interface.
    Press({0, -100});
    RunFrames(1);
    EXPECT_TRUE(IsClickUI());
    Release({0, -100});
    RunFrames(1);
    UIManager::Instance()->ShowOrHideAllCover(false);
    Press({0, -100});
    RunFrames(1);
    EXPECT_FALSE(IsClickUI());
}

TEST_F(UIManagerTest, TheNoNetworkNoticeStaysInFrontOfViewsOpenedAfterIt) {
    Launch();
    UIManager::Instance()->ShowOrHideNoNetworkTipView(true);
    engine::GameObject* notice = &UIManager::Instance()->GetNoNetworkTipView()->GetGameObject();
    EXPECT_TRUE(notice->ActiveSelf());
    // The last child is drawn in front, so being last in the list means lying on top.
    EXPECT_EQ(Views()->Children().back(), notice);

    engine::GameObject* later = ResArchiveManager::Instance()->InstantiateTemplate("DailyGiftView", Views());
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(Views()->Children().back(), later);
    // The notice is already showing; asking again still moves it behind the new view in the list,
    // and so in front of it on the screen.
    UIManager::Instance()->ShowOrHideNoNetworkTipView(true);
    EXPECT_EQ(Views()->Children().back(), notice);
    // It covers the screen, so the start button behind it cannot be pressed.
    Press(StartButtonCentre());
    RunFrames(1);
    // No button took the press, yet it counts as one on the interface, so the notice must have
    // caught it.
    EXPECT_EQ(engine::EventSystem::PressedButton(), nullptr);
    EXPECT_TRUE(IsClickUI());

    UIManager::Instance()->ShowOrHideNoNetworkTipView(false);
    EXPECT_FALSE(notice->ActiveSelf());
}

class AutoActiveFalseTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartEngine();
        object = _engine->GetScene().CreateObject("Tip");
        // Hidden before the component is added, so no wait begins until a test shows the object.
        object->SetActive(false);
        object->AddComponent<AutoActiveFalse>()->AutoTime = 2;
    }

    // Belongs to the engine's scene, so it must not be used once the engine is gone.
    engine::GameObject* object = nullptr;
};

TEST_F(AutoActiveFalseTest, HidesItsObjectAutoTimeAfterEachShowing) {
    object->SetActive(true);
    RunGameSeconds(1.95);
    EXPECT_TRUE(object->ActiveSelf());
    // Brings the time shown to 2.05 s, against an AutoTime of 2.
    RunGameSeconds(0.1);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(AutoActiveFalseTest, ASecondShowingStartsANewWait) {
    object->SetActive(true);
    RunGameSeconds(1);
    // Hidden and shown again with no frame between, so the new wait has to start from the showing
    // itself.
    object->SetActive(false);
    object->SetActive(true);
    // 2.5 s after the first showing but 1.5 s after the second; a wait left over from the first
    // would have hidden the object by now.
    RunGameSeconds(1.5);
    EXPECT_TRUE(object->ActiveSelf()) << "the first showing's wait ran on";
    RunGameSeconds(0.55);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(AutoActiveFalseTest, WaitsOnGameTimeSoAPauseKeepsItShowing) {
    object->SetActive(true);
    _engine->Clock().SetTimeScale(0);
    // With the time scale at 0, frames pass but game time does not. At 60 frames a second this
    // would be 5 s, well beyond the wait.
    RunFrames(300);
    EXPECT_TRUE(object->ActiveSelf());
    _engine->Clock().SetTimeScale(1);
    // The pause used up none of the wait, so the full two seconds are still to run.
    RunGameSeconds(2.05);
    EXPECT_FALSE(object->ActiveSelf());
}

} // namespace
