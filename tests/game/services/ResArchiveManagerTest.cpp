/*
 * Drives the game's start-up through the loading of its two packages, templates first and sprites
 * second, and checks what the registry then hands out. Some tests finish the loads by hand to stop
 * between steps, others read real packages, and two point the loader at an empty folder to see
 * start-up fail. The loader factory is static and is read during launch, so a test sets it before
 * launching. Loads are taken up as frames run, so results are checked after running frames.
 */
#include "game/services/ResArchiveManager.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "engine/assets/AssetJson.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateCompiler.h"
#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/boot/ComponentTypes.h"
#include "game/boot/GameBootstrap.h"
#include "game/services/SceneMgr.h"
#include "game/support/GameFixture.h"
#include "support/WorkerDeadline.h"

namespace {

// Hands out loads that the test finishes by hand.
class ControlledLoader : public engine::PackageLoader {
public:
    using TemplateLoad = engine::AsyncLoadOf<engine::TemplatePackage>;
    using SpriteLoad = engine::AsyncLoadOf<engine::SpritePackage>;

    // The loads are shared with the fixture, which keeps its own handles to report progress and
    // finish them. The counter is the fixture's too and must outlive the loader.
    ControlledLoader(std::shared_ptr<TemplateLoad> templates, std::shared_ptr<SpriteLoad> sprites, int& calls)
        : _templates(std::move(templates)), _sprites(std::move(sprites)), _calls(&calls) {}

    std::shared_ptr<TemplateLoad> LoadTemplates() override {
        ++*_calls;
        return _templates;
    }
    std::shared_ptr<SpriteLoad> LoadSprites() override {
        ++*_calls;
        return _sprites;
    }

private:
    std::shared_ptr<TemplateLoad> _templates;
    std::shared_ptr<SpriteLoad> _sprites;
    int* _calls;
};

class ResArchiveManagerTest : public GameFixture {
protected:
    // Builds the scene with whatever loader factory is in force at this moment.
    void Launch() { GameBootstrap::BuildScene(StartEngine(), engine::AppOptions{}); }

    void LaunchWithControlledLoads() {
        ResArchiveManager::UseLoaderFactory(
            [this] { return std::make_unique<ControlledLoader>(templates, sprites, loadCalls); });
        Launch();
    }

    // A template package holding one small template.
    static engine::TemplatePackage PackageWith(const std::string& name) {
        // The package comes before the compiler, because the compiler is given the package's own
        // sprite links.
        engine::TemplatePackage package;
        engine::TemplateCompiler compiler(ComponentTypes::Shared(), package.Sprites());
        package.Add(compiler.Compile(name, "Other/" + name + ".json", false,
                                     engine::AssetJson::parse(R"({"children": [{"name": "Lid"}]})")));
        return package;
    }

    static ResArchiveManager& Registry() { return *ResArchiveManager::Instance(); }
    // The "af_login" event serves as the mark that start-up has finished, so counting it shows
    // whether that happened once, twice or not yet.
    int LoadCompleteCount() { return CountEvent("stats", "af_login"); }

    std::shared_ptr<ControlledLoader::TemplateLoad> templates =
        std::make_shared<ControlledLoader::TemplateLoad>();
    std::shared_ptr<ControlledLoader::SpriteLoad> sprites = std::make_shared<ControlledLoader::SpriteLoad>();
    int loadCalls = 0;
};

// An empty package folder of its own.
class EmptyPackageFolder {
public:
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    EmptyPackageFolder()
        : _path(std::filesystem::temp_directory_path() /
                ("spearfight-nopackages-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(_path);
    }
    // Removes everything below the folder as well, including a data directory that a test placed
    // inside it.
    ~EmptyPackageFolder() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace

TEST_F(ResArchiveManagerTest, ProgressRunsThroughBothPackagesAndStartUpFinishesOnceAfterTheSecond) {
    StartEngine();
    // This one is never given Init, so it has no load to report on. Its engine is stopped before
    // the real launch starts another.
    auto* idle = _engine->GetScene().CreateObject("Idle")->AddComponent<ResArchiveManager>();
    EXPECT_FLOAT_EQ(idle->Progress(), 0.0f) << "before Init";
    EXPECT_EQ(idle->Abcr(), nullptr);
    StopEngine();

    LaunchWithControlledLoads();
    EXPECT_FLOAT_EQ(Registry().Progress(), 0.0f);
    EXPECT_EQ(Registry().Abcr(), templates);
    // Each package is worth half of the total: half of the first gives 0.5 / 2 = 0.25.
    templates->ReportProgress(0.5f);
    RunFrames(3);
    EXPECT_FLOAT_EQ(Registry().Progress(), 0.25f);
    EXPECT_EQ(Registry().LoadCount(), 0);

    // Finishing the load moves the progress at once, but the manager takes the package and asks
    // for the next one only when a frame runs.
    templates->Succeed(PackageWith("BoxRewardView"));
    EXPECT_FLOAT_EQ(Registry().Progress(), 0.5f) << "the first package is in, not yet taken";
    RunFrames(1);
    EXPECT_EQ(Registry().LoadCount(), 1);
    EXPECT_EQ(Registry().Abcr(), sprites);
    EXPECT_FLOAT_EQ(Registry().Progress(), 0.5f) << "between the two packages";
    // The first package counts in full and the second by half: (1 + 0.5) / 2 = 0.75. No frame is
    // needed, since the progress is read from the load itself.
    sprites->ReportProgress(0.5f);
    EXPECT_FLOAT_EQ(Registry().Progress(), 0.75f);
    RunFrames(2);
    EXPECT_EQ(LoadCompleteCount(), 0) << "start-up waits for both packages";
    EXPECT_FALSE(Registry().IsLoaded());

    engine::SpritePackage icons;
    icons.Add(std::make_shared<const engine::VectorSprite>("Weapon3_3"));
    sprites->Succeed(std::move(icons));
    RunFrames(1);
    EXPECT_TRUE(Registry().IsLoaded());
    EXPECT_FLOAT_EQ(Registry().Progress(), 1.0f);
    EXPECT_EQ(Registry().LoadCount(), 1) << "the second package's completion is not counted";
    EXPECT_EQ(LoadCompleteCount(), 1);
    EXPECT_EQ(SceneMgr::Instance().CurrentScene()->SceneType(), EnumSceneID::START);
    // Further frames would show a completion that was handled again on each update.
    RunFrames(5);
    EXPECT_EQ(LoadCompleteCount(), 1) << "start-up finishes once";
    EXPECT_FLOAT_EQ(Registry().Progress(), 1.0f);
    // One call for the templates and one for the sprites, so neither package was requested twice.
    EXPECT_EQ(loadCalls, 2);

    // The two arguments are joined to make the sprite's name: "Weapon" and "3_3" give "Weapon3_3".
    ASSERT_NE(Registry().GetSprite("Weapon", "3_3"), nullptr);
    EXPECT_EQ(Registry().GetSprite("Weapon", "3_3")->Name(), "Weapon3_3");
    EXPECT_EQ(Registry().GetSprite("Weapon", "3_4"), nullptr);
    engine::GameObject* box = _engine->GetScene().Find("BoxRewardView");
    ASSERT_NE(box, nullptr) << "start-up instantiates the reward box from the package";
    EXPECT_NE(box->Find("Lid"), nullptr);
}

TEST_F(ResArchiveManagerTest, TheBuiltPackageHoldsEveryTemplateOfTheCatalogueAndNoOther) {
    Launch();
    RunFrames(2);
    ASSERT_TRUE(Registry().IsLoaded());
    // Adding a template to the catalogue or removing one means changing this number too.
    EXPECT_EQ(ResArchiveManager::Catalogue().size(), 159u);
    EXPECT_EQ(Registry().PathDic(), ResArchiveManager::Catalogue());
    // Looks each template up by name and compares its stored path, so one that is missing or was
    // packed from another path fails with its name in the trace.
    for (const auto& [name, path] : ResArchiveManager::Catalogue()) {
        SCOPED_TRACE(name);
        const engine::Template* found = Registry().GetTemplate(name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Path(), path);
    }
    EXPECT_EQ(Registry().PathDic().at("Boss999"), "Boss/Boss999.json");
    EXPECT_EQ(Registry().PathDic().at("WeaponPlayerShow15"), "Weapon/PlayerShow/WeaponPlayerShow15.json");
    EXPECT_NE(Registry().GetTemplate("Boss999"), nullptr);
    EXPECT_EQ(Registry().GetTemplate("Boss14"), nullptr);
}

TEST_F(ResArchiveManagerTest, InstantiatesUnderAParentAndGivesNothingForAnUnknownName) {
    Launch();
    RunFrames(2);
    engine::GameObject* parent = _engine->GetScene().CreateObject("Holder");
    engine::GameObject* boss = Registry().InstantiateTemplate("Boss999", parent);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Parent(), parent);
    EXPECT_EQ(boss->Name(), "Boss999");
    // Clears earlier messages, so the text found below comes from this lookup.
    engine::Log::ClearRecent();
    EXPECT_EQ(Registry().InstantiateTemplate("Boss14", parent), nullptr);
    EXPECT_NE(engine::Log::Recent().find("no template named Boss14"), std::string::npos);
}

TEST_F(ResArchiveManagerTest, PackagesReadOnWorkerThreadsFinishStartUpOnce) {
    // An empty factory leaves the manager to its own loader. When that finishes is not known in
    // advance, so the test runs frames until loading is done or the deadline passes, not a fixed
    // number.
    ResArchiveManager::UseLoaderFactory({});
    Launch();
    ASSERT_TRUE(workerdeadline::WaitUntil([this] {
        RunFrames(1);
        return Registry().IsLoaded();
    }));
    // Two more frames give a second completion the chance to show up in the count.
    RunFrames(2);
    EXPECT_EQ(LoadCompleteCount(), 1);
    EXPECT_NE(Registry().GetTemplate("StartView"), nullptr);
}

TEST_F(ResArchiveManagerTest, AMissingPackageStopsStartUpNamingTheFile) {
    EmptyPackageFolder folder;
    ResArchiveManager::UseLoaderFactory([&folder] {
        // Reading on the calling thread makes the outcome ready without waiting, so a single frame
        // is enough to raise the error.
        return std::make_unique<engine::FilePackageLoader>(
            folder.Path(), ComponentTypes::Shared(), engine::FilePackageLoader::Threading::CallingThread);
    });
    Launch();
    std::string file = (folder.Path() / engine::PackageFiles::TemplatePackageName).string();
    try {
        RunFrames(1);
        FAIL() << "start-up went on without its packages";
    } catch (const engine::FatalError& error) {
        // The whole message is compared, full path included, so rewording it means changing this
        // test.
        EXPECT_EQ(std::string(error.what()),
                  "cannot load the template package " + file + ": the file does not exist");
    }
    EXPECT_EQ(LoadCompleteCount(), 0);
}

TEST_F(ResArchiveManagerTest, TheGameExitsWithStatusOneWhenAPackageIsMissing) {
    EmptyPackageFolder folder;
    ResArchiveManager::UseLoaderFactory([&folder] {
        return std::make_unique<engine::FilePackageLoader>(
            folder.Path(), ComponentTypes::Shared(), engine::FilePackageLoader::Threading::CallingThread);
    });
    engine::AppOptions options;
    options.headless = true;
    // The frame limit ends the run even if the missing package went unnoticed; the exit status
    // would then tell the difference.
    options.frames = 5;
    // Keeps the run's data inside the temporary folder, which is deleted when the test ends.
    options.dataDir = folder.Path() / "data";
    // RunGame makes its own engine and reports the fatal error as a status instead of letting it
    // reach the test.
    EXPECT_EQ(engine::Application::RunGame(options, GameBootstrap::BuildScene), 1);
}
