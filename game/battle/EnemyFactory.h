#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "game/data/EnemyKindTable.h"
#include "game/data/EnemyType.h"

namespace engine {
class Template;
}

// Enemies with an index up to Index draw below Rate.
struct EnemyIndexMapRate {
    int Index = 0;
    int Rate = 0;
};

// A kind's share of the draw: the cumulative upper bound of its weight, in table order.
struct EnemyGenerateRate {
    int Rate = 0;
    int Type = 0;
};

// Decides which kind of enemy comes next (a weighted draw from the current theme's table, where the first
// enemies of a level can only be of the kinds listed first) and makes it as its row of the kinds table says:
// from its template, with its aiming limits and projectile, and a helmet or a shield by chance.
class EnemyFactory : public engine::SceneService<EnemyFactory> {
public:
    static constexpr int ThemeCount = 3;
    static constexpr int LastIndexLimit = 99999;
    // The chance of equipment is the enemy's index in 100, up to this.
    static constexpr int MaxEquipmentChance = 50;

    // Loads the kinds table, fetches the kinds' templates (when the resource packages are in) and loads the
    // three themes' tables; an empty table, or a kinds table without the fallback kind, ends start-up with
    // its error.
    void Init(engine::GameObject* parentTrans);
    void ConfirmGenerate();
    EnemyType GetEnemyCreateType(int count) const;
    // The kind's template instantiated under the enemies' parent, given its row's traits and extras; index
    // is the enemy's index within the level. Null when the template is missing. Position, scale and apple are
    // the caller's.
    engine::GameObject* CreateEnemy(int index, EnemyType type);
    // The row an enemy of that type is made by: its own, or the fallback kind's (Archer) for a value the
    // table does not list.
    const EnemyKind& MadeAs(EnemyType type) const;
    const std::string& TemplateName(EnemyType type) const { return MadeAs(type).Template; }
    const EnemyKindTable& Kinds() const { return _kinds; }

    const std::vector<EnemyIndexMapRate>& MapRateList() const { return _mapRateList; }
    const std::vector<EnemyGenerateRate>& GenerateRateList() const { return _generateRateList; }

private:
    void LoadTheme(int theme);
    void LoadKinds();
    void FetchTemplates();
    void AddExtras(engine::GameObject& enemy, int index, const EnemyKind& kind) const;

    EnemyKindTable _kinds;
    std::map<std::string, const engine::Template*> _templates;

    engine::Ref<engine::GameObject> _parentTrans;
    std::map<int, std::vector<EnemyIndexMapRate>> _mapRateListDic;
    std::map<int, std::vector<EnemyGenerateRate>> _generateRateListDic;
    std::vector<EnemyIndexMapRate> _mapRateList;
    std::vector<EnemyGenerateRate> _generateRateList;
};
