#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/battle/EnemyType.h"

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

// Decides which kind of enemy comes next: a weighted draw from the current theme's table, where the first
// enemies of a level can only be of the kinds listed first.
class EnemyFactory : public engine::Singleton<EnemyFactory> {
public:
    static constexpr int ThemeCount = 3;
    static constexpr int LastIndexLimit = 99999;

    // Loads the three themes' tables; an empty table ends start-up with its error.
    void Init(engine::GameObject* parentTrans);
    void ConfirmGenerate();
    EnemyType GetEnemyCreateType(int count) const;

    const std::vector<EnemyIndexMapRate>& MapRateList() const { return _mapRateList; }
    const std::vector<EnemyGenerateRate>& GenerateRateList() const { return _generateRateList; }

private:
    void LoadTheme(int theme);

    engine::Ref<engine::GameObject> _parentTrans;
    std::map<int, std::vector<EnemyIndexMapRate>> _mapRateListDic;
    std::map<int, std::vector<EnemyGenerateRate>> _generateRateListDic;
    std::vector<EnemyIndexMapRate> _mapRateList;
    std::vector<EnemyGenerateRate> _generateRateList;
};
