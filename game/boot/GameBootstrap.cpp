/*
 * Builds the game's scene in one pass, in an order where later steps use what earlier ones made.
 * The interface implementations and the advertisement provider go into the scene's services first,
 * then come the manager objects, the camera, the canvas with its views, and the battlefield. The
 * start-up object is made last and is given references to these pieces while inactive; activating
 * it hands control to GameManager. Services that are already installed are kept, so a caller can
 * put its own in place before BuildScene runs.
 */
#include "game/boot/GameBootstrap.h"

#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AdProvider.h"
#include "engine/platform/CommandLine.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BgControl.h"
#include "game/battle/GameControl.h"
#include "game/boot/AutoplayBot.h"
#include "game/boot/ComponentTypes.h"
#include "game/boot/GameAdsState.h"
#include "game/boot/GameBattleViews.h"
#include "game/boot/GameBoxRewardPresenter.h"
#include "game/boot/GameEnemyAimContext.h"
#include "game/boot/GameGoldCounterLocator.h"
#include "game/boot/GameManager.h"
#include "game/boot/GameMeleeFeedback.h"
#include "game/boot/GamePlayerFeedback.h"
#include "game/boot/GameRewardViewOpener.h"
#include "game/boot/GameRoleFeedback.h"
#include "game/boot/GameWaveFeedback.h"
#include "game/boot/GameWeaponFeedback.h"
#include "game/data/DateTimeRecordManager.h"
#include "game/effects/ShowFrame.h"
#include "game/screens/LoadingView.h"
#include "game/screens/SkinManager.h"
#include "game/screens/UIManager.h"
#include "game/services/AdMedInterstitialManager.h"
#include "game/services/AdMedManager.h"
#include "game/services/AdMedRewardedManager.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/AdsManager.h"
#include "game/services/AttribManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LogSdkManager.h"
#include "game/services/ResArchiveManager.h"
#include "game/services/TallyManager.h"
#include "game/weapons/WeaponManager.h"

using engine::GameObject;

namespace {

// The game's own implementation of an interface a lower folder declares, unless a test installed its
// own watcher first.
template <typename Interface, typename Implementation>
void InstallUnlessPresent(engine::SceneServices& services) {
    // Implementation has to derive from Interface and be constructible without arguments. It is
    // created only when the place is free, so a second call for the same scene neither replaces
    // nor rebuilds what the first one installed.
    if (services.Find<Interface>() == nullptr) {
        services.Install<Interface>(std::make_unique<Implementation>());
    }
}

// The advertisement provider the settings store names, the demo one unless told otherwise.
void InstallAdProvider(engine::SceneServices& services) {
    // A provider that is already installed wins over the settings store, whose key is then not
    // even read.
    if (services.Find<engine::AdProvider>() != nullptr) {
        return;
    }
    const std::string name = engine::Prefs::GetString(GameBootstrap::AdProviderKey, "demo");
    std::unique_ptr<engine::AdProvider> provider = engine::AdProvider::Create(name);
    // Create gives null for a name it does not know. A mistyped setting therefore costs a warning
    // and ends with the demo provider, so the game does not run without one.
    if (provider == nullptr) {
        engine::Log::Warning("unknown advertisement provider \"{}\": the demo one is used", name);
        provider = engine::AdProvider::Create("demo");
    }
    services.Install<engine::AdProvider>(std::move(provider));
}

} // namespace

void GameBootstrap::InstallInterfaces(engine::Scene& scene) {
    engine::SceneServices& services = scene.Services();
    InstallUnlessPresent<RoleFeedback, GameRoleFeedback>(services);
    InstallUnlessPresent<PlayerFeedback, GamePlayerFeedback>(services);
    InstallUnlessPresent<WeaponFeedback, GameWeaponFeedback>(services);
    InstallUnlessPresent<WaveFeedback, GameWaveFeedback>(services);
    InstallUnlessPresent<MeleeFeedback, GameMeleeFeedback>(services);
    InstallUnlessPresent<BattleViews, GameBattleViews>(services);
    InstallUnlessPresent<AdsGameState, GameAdsState>(services);
    InstallUnlessPresent<GoldCounterLocator, GameGoldCounterLocator>(services);
    InstallUnlessPresent<RewardViewOpener, GameRewardViewOpener>(services);
    InstallUnlessPresent<BoxRewardPresenter, GameBoxRewardPresenter>(services);
    InstallUnlessPresent<EnemyAimContext, GameEnemyAimContext>(services);
    // Written out and not done through InstallUnlessPresent, because the launcher is the
    // WeaponManager that Instance gives and not an object made for this scene.
    if (services.Find<ProjectileLauncher>() == nullptr) {
        services.Install<ProjectileLauncher>(WeaponManager::Instance());
    }
}

void GameBootstrap::BuildScene(engine::Engine& engine, const engine::AppOptions& options) {
    engine::Scene& scene = engine.GetScene();
    InstallInterfaces(scene);
    InstallAdProvider(scene.Services());
    // First, so that the bot's pointer reaches the interface in the same frame.
    if (options.autoplay) {
        // Without a seed in the options the bot gets its fixed default, so runs without one also
        // draw the same random numbers.
        AutoplayBot::Attach(engine, options.levels, std::cout,
                            options.seed.value_or(AutoplayBot::DefaultSeed));
    }

    // These objects exist before the start-up object is activated, since GameManager's routines
    // use the launch record and send events through the tally and log managers.
    GameObject* services = scene.CreateObject("Services");
    services->AddComponent<DateTimeRecordManager>();
    services->AddComponent<TallyManager>();
    services->AddComponent<LogSdkManager>();
    services->AddComponent<AttribManager>();

    GameObject* ads = scene.CreateObject("Ads");
    ads->AddComponent<AdMedManager>();
    ads->AddComponent<AdMedInterstitialManager>();
    ads->AddComponent<AdMedRewardedManager>();

    GameObject* camera = scene.CreateObject("Main Camera");
    camera->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color::FromRgba(0x8e, 0xc9, 0xe8));
    auto* adjustScreen = camera->AddComponent<AdjustScreenControl>();
    GameObject* screen = scene.CreateObject("Screen");
    auto* resources = screen->AddComponent<ResArchiveManager>();
    // Has to be set before the start-up object is activated: GameManager's Awake calls Init on
    // this resource manager, and templates can only be built from types found in the registry.
    resources->ComponentTypes = &ComponentTypes::Shared();
    auto* audio = scene.CreateObject("Audio")->AddComponent<AudioManager>();
    auto* background = BgControl::Create(scene);

    // The view layer, drawn over the world: the views' parent, the loading screen, and the input cover in
    // front of both.
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* ui = canvas->AddComponent<UIManager>();
    ui->ContentParentTrans = UIManager::CreateContentParent(scene, canvas);
    auto* loading = LoadingView::Create(scene, canvas);
    ui->AllCover = UIManager::CreateAllCover(scene, canvas);
    AdsManager::Instance().CreateStrips(scene);

    auto* gameControl = Battlefield::Create(scene);
    // Needs both the views' parent and the battlefield's control object, so it cannot move above
    // the canvas or Battlefield::Create.
    SkinManager::Create(scene, ui->ContentParentTrans.Get(), &gameControl->GetGameObject());
    if (options.showFps) {
        scene.CreateObject("ShowFrame")->AddComponent<ShowFrame>();
    }

    // Wired while inactive, so the start-up order runs with every reference in place.
    GameObject* startup = scene.CreateObject("GameManager");
    startup->SetActive(false);
    auto* manager = startup->AddComponent<GameManager>();
    manager->CameraMain = camera;
    manager->AdjustScreenContrl = adjustScreen;
    manager->GameContrl = gameControl;
    manager->AudioMgr = audio;
    manager->UIMgr = ui;
    // Awake passes over a missing reference without a message. If this one were left out, nothing
    // would subscribe to the end of loading, LoadComplete would not run and the loading screen
    // would stay up.
    manager->ResArchiveMgr = resources;
    manager->BgContrl = background;
    manager->LoadingView = loading;
    // Activation starts GameManager, so this stays the last step: a reference assigned below it
    // would come too late for Awake.
    startup->SetActive(true);
}
