/*
 * Loads the two resource packages in a routine and serves templates and sprites from them by name.
 * Init picks a loader and starts LoadPackages, which waits for the templates, then the sprites,
 * links the two, sets the loaded flag and raises Loaded. Progress reads the load that the routine
 * has made current, together with the count of packages taken. The name-to-path catalogue is built
 * separately, from a table in the code, and the lookups in the packages do not consult it.
 */
#include "game/services/ResArchiveManager.h"

#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/Template.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// Both ends are included: "Helmet" from 1 to 12 gives the twelve names Helmet1 to Helmet12. A
// first number above the last gives an empty list.
std::vector<std::string> Numbered(std::string_view prefix, int first, int last) {
    std::vector<std::string> names;
    for (int number = first; number <= last; ++number) {
        names.push_back(std::string(prefix) + std::to_string(number));
    }
    return names;
}

// The first list is taken by value, so appending to it leaves the caller's list alone.
std::vector<std::string> Concat(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// The template catalogue, by folder below the package root.
std::map<std::string, std::string> BuildCatalogue() {
    // A template's short name is its key in the catalogue, so it must be unique across all
    // folders, not just within its own.
    const std::pair<std::string_view, std::vector<std::string>> folders[] = {
        {"Bg", {"Bg1", "Bg2", "Bg3"}},
        {"UI",
         {"StartView", "PlayView", "EquipmentView", "ShopView", "WeaponLevelUpView", "GDPRView",
          "BlackMarketView", "DailyGiftView", "GoldGetEffect", "EquipmentGetView", "StarterGiftView",
          "ExitGameTipView", "StarterGiftOnTrialView", "ShopViewNew", "DailyTaskView", "NoNetworkTipView"}},
        {"Prompt", {"AddGold", "AddScore", "AddGold2", "Puzzle", "GoldLevelEffect"}},
        {"Player",
         {"PlayerCaster0", "PlayerCaster1", "PlayerCaster2", "PlayerCaster0_2", "PlayerCaster1_2",
          "PlayerCaster2_2"}},
        {"Enemy",
         {"EnemyCaster",
          "EnemyFireball",
          "EnemyArcher",
          "EnemySwordman",
          "EnemySwordmanGold",
          "EnemyIceball",
          "EnemyGrenader",
          "EnemyHeadless",
          "EnemyGunner",
          "EnemySwordmanShield",
          "EnemySwordmanShieldHigher",
          "EnemyWolfman",
          "EnemyHeadMage",
          "EnemyBubbleMage",
          "EnemyTombMage",
          "EnemyVampire",
          "EnemyMarksman",
          "EnemyBowRider",
          "EnemyZombie",
          "EnemyParaboy",
          "EnemyAxeman",
          "EnemyFisherman"}},
        {"Weapon/Enemy",
         {"SpearEnemy", "Arrow", "FireballMissile", "FireballExplosion", "IceballMissile", "IceballExplosion",
          "Grenade", "SpearHeadless", "GunBullet", "HeadMage", "WeaponBubble", "MarksmanArrow",
          "SpearParaboy", "SpearAxeman", "SpearFisherman"}},
        {"Weapon/Player", Numbered("WeaponPlayer", 1, 15)},
        {"Weapon/PlayerShow", Numbered("WeaponPlayerShow", 1, 15)},
        {"Weapon/Effect", {"WeaponSpecial13"}},
        {"Helmet", Numbered("Helmet", 1, 12)},
        {"Shield", Numbered("Shield", 1, 8)},
        {"Particle",
         {"BloodSpear", "BloodHead", "BloodHeadBroken", "Recover", "HitSpark", "Flicker", "FlickerAppear",
          "HitFloor", "HitApple", "EnemyDeadSoul", "EnemyStunned", "FireballAttackEffect",
          "FireballAttackEffectQuick", "HeadShotEffect1", "HeadShotEffect2", "EnemyAngryEffect",
          "IceballAttackEffect", "IceballAttackEffectQuick", "SpeedDownEffect"}},
        {"Boss", Concat(Numbered("Boss", 1, 13), {"Boss999"})},
        {"BossSuper", {"SuperBossDragon"}},
        {"Other",
         {"BoxRewardView", "BoxBoss", "Guide", "Guide2", "BossDeadEffect", "GuideAnim",
          "GuideEquipHelmetShield"}},
    };
    std::map<std::string, std::string> catalogue;
    for (const auto& [folder, names] : folders) {
        for (const std::string& name : names) {
            // Folder, name and extension make the path: "Weapon/Effect" and "WeaponSpecial13" give
            // "Weapon/Effect/WeaponSpecial13.json". For a name listed twice, emplace keeps the
            // first path.
            catalogue.emplace(name, std::string(folder) + "/" + name + ResArchiveManager::TemplateExtension);
        }
    }
    return catalogue;
}

} // namespace

// Each manager holds its own copy of the shared catalogue.
ResArchiveManager::ResArchiveManager() : _pathDic(Catalogue()) {}

const std::map<std::string, std::string>& ResArchiveManager::Catalogue() {
    // Built on the first call and then shared, so the returned reference stays valid while the
    // program runs.
    static const std::map<std::string, std::string> catalogue = BuildCatalogue();
    return catalogue;
}

ResArchiveManager::LoaderFactory& ResArchiveManager::DefaultLoaderFactory() {
    // A function-local static exists from its first use, so a factory can be set before any
    // manager is made. It starts empty, which makes Init fall through to the package files.
    static LoaderFactory factory;
    return factory;
}

void ResArchiveManager::UseLoaderFactory(LoaderFactory factory) {
    DefaultLoaderFactory() = std::move(factory);
}

void ResArchiveManager::SetLoader(std::unique_ptr<engine::PackageLoader> loader) {
    _loader = std::move(loader);
}

void ResArchiveManager::Init() {
    // A second call would replace the running load, so it only logs a warning.
    if (_initialised) {
        engine::Log::Warning("the resource packages are loading already");
        return;
    }
    _initialised = true;
    RegisterInstance();
    // A loader given through SetLoader wins, then the factory, then the package files. The last
    // needs ComponentTypes, and without them start-up ends here.
    if (!_loader) {
        const LoaderFactory& factory = DefaultLoaderFactory();
        if (factory) {
            _loader = factory();
        } else if (ComponentTypes != nullptr) {
            _loader = std::make_unique<engine::FilePackageLoader>(engine::PackageFiles::Directory(),
                                                                  *ComponentTypes);
        } else {
            throw engine::FatalError("the resource registry has neither a package loader nor the component "
                                     "types to read the packages with");
        }
    }
    // Loading goes on in the routine after Init returns, so a caller must wait for Loaded or
    // IsLoaded before asking for resources.
    StartRoutine(LoadPackages());
}

float ResArchiveManager::Progress() const {
    if (!_abcr) {
        return 0.0f;
    }
    // Each package is worth half. Templates at 0.6 give 0 + 0.3 = 0.3; with them taken and the
    // sprites at 0.6 it is 0.5 + 0.3 = 0.8.
    return static_cast<float>(_loadCount) * 0.5f + _abcr->Progress() * 0.5f;
}

// Each package is taken on the main thread in the frame after its load is done, even one that is done at
// once: start-up finishes in a frame of its own, after every creation step. The sprite package is read
// and parsed while the template package is, on a worker of its own, but it becomes the running load
// (and counts for Progress) only once the template package is taken.
engine::Routine ResArchiveManager::LoadPackages() {
    auto started = std::chrono::steady_clock::now();
    _loadCount = 0;
    // Both loads are requested before the first wait, so the sprites need not wait for the
    // templates to finish.
    auto templates = _loader->LoadTemplates();
    auto sprites = _loader->LoadSprites();
    _abcr = templates;
    // The condition captures its own copy of the load handle and is asked again until the load is
    // done.
    engine::WaitUntil templatesLoaded{[templates] { return templates->IsDone(); }};
    co_await templatesLoaded;
    // Done covers failure too, so the error is checked before the package is taken.
    if (templates->Failed()) {
        throw engine::FatalError(templates->Error());
    }
    _templatePack = templates->Take();
    // The count and the current load change without a wait between them. Otherwise Progress would
    // add the finished template load to the count and show 1 too early.
    _loadCount = 1;

    _abcr = sprites;
    engine::WaitUntil spritesLoaded{[sprites] { return sprites->IsDone(); }};
    co_await spritesLoaded;
    if (sprites->Failed()) {
        throw engine::FatalError(sprites->Error());
    }
    _spritePack = sprites->Take();
    try {
        // Linking needs both packages in place. An AssetError raised here becomes a FatalError, so
        // it ends start-up just as a failed load does.
        _templatePack.LinkSprites(_spritePack);
    } catch (const engine::AssetError& error) {
        throw engine::FatalError(error.what());
    }
    // Set before Loaded is raised, so that a listener asking IsLoaded gets true and can fetch
    // templates and sprites at once.
    _loaded = true;
    auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    engine::Log::Debug("resource packages loaded in {:.1f} ms", elapsed.count());
    Loaded.Raise();
}

const engine::Template* ResArchiveManager::GetTemplate(const std::string& nameStr) const {
    return _templatePack.Find(nameStr);
}

std::shared_ptr<const engine::VectorSprite> ResArchiveManager::GetSprite(const std::string& typeStr,
                                                                         const std::string& numStr) const {
    // The two parts are joined without a separator, so "Weapon1" with "2" and "Weapon" with "12"
    // ask for the same sprite.
    return _spritePack.Find(typeStr + numStr);
}

engine::GameObject* ResArchiveManager::InstantiateTemplate(const std::string& name,
                                                           engine::GameObject* parent) {
    const engine::Template* found = GetTemplate(name);
    if (found == nullptr) {
        engine::Log::Error("no template named {}", name);
        return nullptr;
    }
    // The new object joins the scene of this manager's own object, whatever the parent is.
    return found->Instantiate(GetGameObject().GetScene(), parent);
}

void ResArchiveManager::OnDestroy() {
    UnregisterInstance();
}
