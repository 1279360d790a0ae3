#include "game/battle/EnemyFactory.h"

#include <algorithm>

#include "engine/assets/TableReader.h"
#include "engine/assets/Template.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/data/DataManager.h"
#include "game/roles/SwordmanShieldHigherControl.h"
#include "game/services/ResArchiveManager.h"
#include "game/weapons/EnemyEquipmentControl.h"

namespace {

[[noreturn]] void FailLoading(const char* message) {
    engine::Log::Error("{}", message);
    throw engine::FatalError(message);
}

std::string TablePath(int theme, const char* table) {
    return "Config/Enemy/" + std::to_string(theme) + "/" + table;
}

constexpr EnemyType KindsWithTemplates[] = {
    EnemyType::Archer,
    EnemyType::Caster,
    EnemyType::Fireball,
    EnemyType::Swordman,
    EnemyType::SwordmanGold,
    EnemyType::SwordmanShield,
    EnemyType::Iceball,
    EnemyType::Grenader,
    EnemyType::Headless,
    EnemyType::Gunner,
    EnemyType::SwordmanShieldHigher,
    EnemyType::Wolfman,
    EnemyType::HeadMage,
    EnemyType::BubbleMage,
    EnemyType::TombMage,
    EnemyType::Vampire,
    EnemyType::Marksman,
    EnemyType::BowRider,
    EnemyType::Zombie,
    EnemyType::Paraboy,
    EnemyType::Axeman,
    EnemyType::Fisherman,
};

} // namespace

void EnemyFactory::Init(engine::GameObject* parentTrans) {
    _parentTrans = parentTrans;
    FetchTemplates();
    _mapRateListDic.clear();
    _generateRateListDic.clear();
    for (int theme = 1; theme <= ThemeCount; ++theme) {
        LoadTheme(theme);
    }
}

void EnemyFactory::LoadTheme(int theme) {
    auto limits =
        engine::TableReader::Read(TablePath(theme, "enemymaxrate"), 2, [](const engine::TableRow& row) {
            return EnemyIndexMapRate{row.Int(0), row.Int(1)};
        });
    if (limits.empty()) {
        FailLoading("敌人波数映射最大概率数据为空");
    }
    std::stable_sort(
        limits.begin(), limits.end(),
        [](const EnemyIndexMapRate& a, const EnemyIndexMapRate& b) { return a.Index < b.Index; });

    int total = 0;
    auto kinds = engine::TableReader::Read(TablePath(theme, "enemygenerate"), 2,
                                           [&total](const engine::TableRow& row) {
                                               int weight = row.Int(0);
                                               if (!row.Failed()) {
                                                   total += std::max(0, weight);
                                               }
                                               return EnemyGenerateRate{total, row.Int(1)};
                                           });
    if (kinds.empty()) {
        FailLoading("敌人生成概率数据为空");
    }
    limits.push_back({LastIndexLimit, total});
    _mapRateListDic[theme] = std::move(limits);
    _generateRateListDic[theme] = std::move(kinds);
}

void EnemyFactory::ConfirmGenerate() {
    int theme = DataManager::Instance().GetCurThemeIndex();
    _mapRateList = _mapRateListDic[theme];
    _generateRateList = _generateRateListDic[theme];
}

EnemyType EnemyFactory::GetEnemyCreateType(int count) const {
    if (EnemyManager::Instance().IsGoldLevel()) {
        return EnemyType::SwordmanGold;
    }
    if (GameControl::IsShowGuideAttack()) {
        return EnemyType::Archer;
    }
    auto limit = std::find_if(_mapRateList.begin(), _mapRateList.end(),
                              [count](const EnemyIndexMapRate& entry) { return entry.Index >= count; });
    if (limit == _mapRateList.end()) {
        return EnemyType::Archer;
    }
    int r = engine::Random::Shared().Range(0, limit->Rate);
    for (const EnemyGenerateRate& kind : _generateRateList) {
        if (kind.Rate > r) {
            return static_cast<EnemyType>(kind.Type);
        }
    }
    return EnemyType::Archer;
}

const char* EnemyFactory::TemplateName(EnemyType type) {
    switch (type) {
    case EnemyType::Caster:
        return "EnemyCaster";
    case EnemyType::Fireball:
    case EnemyType::FireballFlicker:
        return "EnemyFireball";
    case EnemyType::Swordman:
        return "EnemySwordman";
    case EnemyType::SwordmanGold:
        return "EnemySwordmanGold";
    case EnemyType::SwordmanShield:
        return "EnemySwordmanShield";
    case EnemyType::Iceball:
        return "EnemyIceball";
    case EnemyType::Grenader:
        return "EnemyGrenader";
    case EnemyType::Headless:
        return "EnemyHeadless";
    case EnemyType::Gunner:
        return "EnemyGunner";
    case EnemyType::SwordmanShieldHigher:
        return "EnemySwordmanShieldHigher";
    case EnemyType::Wolfman:
        return "EnemyWolfman";
    case EnemyType::HeadMage:
        return "EnemyHeadMage";
    case EnemyType::BubbleMage:
        return "EnemyBubbleMage";
    case EnemyType::TombMage:
        return "EnemyTombMage";
    case EnemyType::Vampire:
        return "EnemyVampire";
    case EnemyType::Marksman:
        return "EnemyMarksman";
    case EnemyType::BowRider:
        return "EnemyBowRider";
    case EnemyType::Zombie:
        return "EnemyZombie";
    case EnemyType::Paraboy:
        return "EnemyParaboy";
    case EnemyType::Axeman:
        return "EnemyAxeman";
    case EnemyType::Fisherman:
        return "EnemyFisherman";
    default:
        return "EnemyArcher";
    }
}

void EnemyFactory::FetchTemplates() {
    _templates.clear();
    const ResArchiveManager* resources = ResArchiveManager::Instance();
    if (resources == nullptr || !resources->IsLoaded()) {
        return;
    }
    for (EnemyType type : KindsWithTemplates) {
        const char* name = TemplateName(type);
        _templates[name] = resources->GetTemplate(name);
    }
}

engine::GameObject* EnemyFactory::CreateEnemy(int index, EnemyType type) {
    const char* name = TemplateName(type);
    auto found = _templates.find(name);
    const engine::Template* source = found != _templates.end() ? found->second : nullptr;
    if (source == nullptr || !_parentTrans) {
        engine::Log::Error("enemy template {} is missing", name);
        return nullptr;
    }
    engine::GameObject* enemy = source->Instantiate(_parentTrans->GetScene(), _parentTrans.Get());
    AddExtras(*enemy, std::min(index, MaxEquipmentChance), type);
    return enemy;
}

void EnemyFactory::AddExtras(engine::GameObject& enemy, int index, EnemyType type) const {
    auto byChance = [index] { return engine::Random::Shared().Range(0, 100) < index; };
    auto* equipment = enemy.GetComponent<EnemyEquipmentControl>();
    auto addHelmet = [&] {
        if (byChance() && equipment != nullptr) {
            equipment->AddHelmet();
        }
    };
    switch (type) {
    case EnemyType::Caster:
        addHelmet();
        if (byChance() && equipment != nullptr) {
            equipment->AddShield();
        }
        break;
    case EnemyType::Headless:
        addHelmet();
        break;
    case EnemyType::Fireball:
        if (engine::GameObject* flicker = enemy.FindChild("FlickerArea")) {
            flicker->SetActive(false);
        }
        break;
    case EnemyType::SwordmanShieldHigher:
        if (auto* control = enemy.GetComponent<SwordmanShieldHigherControl>()) {
            control->SetFallBackPosY(EnemyManager::Instance().SwordmanStartPos.y);
        }
        break;
    case EnemyType::FireballFlicker:
    case EnemyType::Swordman:
    case EnemyType::SwordmanGold:
    case EnemyType::SwordmanShield:
    case EnemyType::Iceball:
    case EnemyType::Grenader:
    case EnemyType::Gunner:
    case EnemyType::Wolfman:
    case EnemyType::HeadMage:
    case EnemyType::BubbleMage:
    case EnemyType::TombMage:
    case EnemyType::Vampire:
    case EnemyType::Marksman:
    case EnemyType::BowRider:
    case EnemyType::Zombie:
    case EnemyType::Paraboy:
    case EnemyType::Axeman:
    case EnemyType::Fisherman:
        break;
    default:
        addHelmet();
        break;
    }
}
