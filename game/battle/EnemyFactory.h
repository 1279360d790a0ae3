#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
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
// enemies of a level can only be of the kinds listed first) and makes it from its kind's template, with a
// helmet or a shield by chance for some kinds.
class EnemyFactory : public engine::SceneService<EnemyFactory> {
public:
    static constexpr int ThemeCount = 3;
    static constexpr int LastIndexLimit = 99999;
    // The chance of equipment is the enemy's index in 100, up to this.
    static constexpr int MaxEquipmentChance = 50;

    // Fetches the enemy templates (when the resource packages are in) and loads the three themes' tables;
    // an empty table ends start-up with its error.
    void Init(engine::GameObject* parentTrans);
    void ConfirmGenerate();
    EnemyType GetEnemyCreateType(int count) const;
    // The kind's template instantiated under the enemies' parent, with its extras; index is the enemy's
    // index within the level. Null when the template is missing. Position, scale and apple are the caller's.
    engine::GameObject* CreateEnemy(int index, EnemyType type);
    // Archers, and any value without a template of its own, are made from "EnemyArcher".
    static const char* TemplateName(EnemyType type);

    const std::vector<EnemyIndexMapRate>& MapRateList() const { return _mapRateList; }
    const std::vector<EnemyGenerateRate>& GenerateRateList() const { return _generateRateList; }

private:
    void LoadTheme(int theme);
    void FetchTemplates();
    void AddExtras(engine::GameObject& enemy, int index, EnemyType type) const;

    std::map<std::string, const engine::Template*> _templates;

    engine::Ref<engine::GameObject> _parentTrans;
    std::map<int, std::vector<EnemyIndexMapRate>> _mapRateListDic;
    std::map<int, std::vector<EnemyGenerateRate>> _generateRateListDic;
    std::vector<EnemyIndexMapRate> _mapRateList;
    std::vector<EnemyGenerateRate> _generateRateList;
};
