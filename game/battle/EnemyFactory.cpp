/*
 * Turns the enemy tables into weighted draws and finished enemies. Init loads the kinds, their
 * templates and each theme's limits and weights; ConfirmGenerate then copies the current theme's
 * lists into the pair that GetEnemyCreateType draws from, so it has to run before the draw and
 * again when the theme changes. CreateEnemy finds the row for a type through MadeAs and
 * instantiates that row's template, and AddExtras puts on the equipment.
 */
#include "game/battle/EnemyFactory.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/assets/TableReader.h"
#include "engine/assets/Template.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/data/CheckedRows.h"
#include "game/data/DataManager.h"
#include "game/roles/RoleBase.h"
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

} // namespace

void EnemyFactory::Init(engine::GameObject* parentTrans) {
    _parentTrans = parentTrans;
    // The kinds come first, because FetchTemplates walks their rows to know which templates to
    // get.
    LoadKinds();
    FetchTemplates();
    _mapRateListDic.clear();
    _generateRateListDic.clear();
    for (int theme = 1; theme <= ThemeCount; ++theme) {
        LoadTheme(theme);
    }
}

void EnemyFactory::LoadKinds() {
    _kinds = EnemyKindTable::Load();
    // MadeAs dereferences the fallback row without a check, so start-up must not get past this
    // point without it.
    if (_kinds.Find(EnemyKindTable::FallbackType) == nullptr) {
        const std::string message =
            fmt::format("enemy kinds table {} has no row for the fallback kind {}", EnemyKindTable::TableName,
                        static_cast<int>(EnemyKindTable::FallbackType));
        FailLoading(message.c_str());
    }
}

void EnemyFactory::LoadTheme(int theme) {
    const std::string limitsTable = TablePath(theme, "enemymaxrate");
    auto limits = engine::TableReader::ReadRequired(
        limitsTable, 2,
        [](const engine::TableRow& row) {
            EnemyIndexMapRate limit{row.Int(0), row.Int(1)};
            // The rate is judged only if both fields were read, so a row that already failed is
            // not reported again for its rate.
            if (!row.Failed() && limit.Rate < 0) {
                row.Fail(fmt::format("field 2: the rate {} is negative", limit.Rate));
            }
            return limit;
        },
        "敌人波数映射最大概率数据为空");
    // GetEnemyCreateType takes the first entry that reaches the enemy's count, which is the right
    // one only in ascending order of Index.
    std::stable_sort(
        limits.begin(), limits.end(),
        [](const EnemyIndexMapRate& a, const EnemyIndexMapRate& b) { return a.Index < b.Index; });

    const std::string weightsTable = TablePath(theme, "enemygenerate");
    CheckedRows weights(weightsTable);
    auto kinds = engine::TableReader::ReadRequired(
        weightsTable, 2,
        [&weights](const engine::TableRow& row) {
            // Stores the running total, not the weight itself: weights 50, 30 and 20 become the
            // bounds 50, 80 and 100.
            weights.Weight(row, 0);
            return EnemyGenerateRate{static_cast<int>(weights.TotalWeight()), row.Int(1)};
        },
        "敌人生成概率数据为空");
    // Enemies past the table's last index draw from the full weight. Added after the weights are
    // read, when the total is complete, and after the sort, so it stays at the end.
    limits.push_back({LastIndexLimit, static_cast<int>(weights.TotalWeight())});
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
    // With limits {3, 50} and {10, 80}, enemy 3 draws below 50 and enemy 4 below 80.
    auto limit = std::find_if(_mapRateList.begin(), _mapRateList.end(),
                              [count](const EnemyIndexMapRate& entry) { return entry.Index >= count; });
    if (limit == _mapRateList.end()) {
        return EnemyType::Archer;
    }
    int r = engine::Random::Shared().Range(0, limit->Rate);
    for (const EnemyGenerateRate& kind : _generateRateList) {
        // The first bound above r wins: with bounds 50, 80 and 100, an r of 49 takes the first
        // kind and 50 the second. A row whose bound equals the one before it is never reached.
        if (kind.Rate > r) {
            return static_cast<EnemyType>(kind.Type);
        }
    }
    return EnemyType::Archer;
}

const EnemyKind& EnemyFactory::MadeAs(EnemyType type) const {
    const EnemyKind* kind = _kinds.Find(type);
    return kind != nullptr ? *kind : *_kinds.Find(EnemyKindTable::FallbackType);
}

void EnemyFactory::FetchTemplates() {
    // Emptied before the package check, so without loaded packages CreateEnemy logs an error and
    // returns null.
    _templates.clear();
    const ResArchiveManager* resources = ResArchiveManager::Instance();
    if (resources == nullptr || !resources->IsLoaded()) {
        return;
    }
    for (const EnemyKind& kind : _kinds.Kinds()) {
        _templates[kind.Template] = resources->GetTemplate(kind.Template);
    }
}

engine::GameObject* EnemyFactory::CreateEnemy(int index, EnemyType type) {
    const EnemyKind& kind = MadeAs(type);
    auto found = _templates.find(kind.Template);
    const engine::Template* source = found != _templates.end() ? found->second : nullptr;
    if (source == nullptr || !_parentTrans) {
        engine::Log::Error("enemy template {} is missing", kind.Template);
        return nullptr;
    }
    engine::GameObject* enemy = source->Instantiate(_parentTrans->GetScene(), _parentTrans.Get());
    if (auto* role = enemy->GetComponent<RoleBase>()) {
        role->MinEulerAngle = kind.MinAngle;
        role->MaxEulerAngle = kind.MaxAngle;
        role->Projectile = kind.Projectile;
    }
    AddExtras(*enemy, std::min(index, MaxEquipmentChance), kind);
    return enemy;
}

void EnemyFactory::AddExtras(engine::GameObject& enemy, int index, const EnemyKind& kind) const {
    // An index of 20 passes for draws of 0 to 19, and index 0 never passes. Each call draws anew,
    // so helmet and shield are decided independently.
    auto byChance = [index] { return engine::Random::Shared().Range(0, 100) < index; };
    auto* equipment = enemy.GetComponent<EnemyEquipmentControl>();
    if (kind.Equipment != EnemyKind::EquipmentRule::None && byChance() && equipment != nullptr) {
        equipment->AddHelmet();
    }
    if (kind.Equipment == EnemyKind::EquipmentRule::HelmetShield && byChance() && equipment != nullptr) {
        equipment->AddShield();
    }
    if (engine::GameObject* unused = kind.HiddenChild.empty() ? nullptr : enemy.FindChild(kind.HiddenChild)) {
        unused->SetActive(false);
    }
    if (auto* guard = enemy.GetComponent<SwordmanShieldHigherControl>()) {
        // The height is read from EnemyManager at this moment, so SwordmanStartPos has to be set
        // before a shield guard is made.
        guard->SetFallBackPosY(EnemyManager::Instance().SwordmanStartPos.y);
    }
}
