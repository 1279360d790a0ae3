#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"
#include "engine/time/Routine.h"
#include "game/data/EnemyKind.h"
#include "game/data/EnemyType.h"
#include "game/roles/RoleBase.h"

// Fills a level with enemies and decides when it ends: a short stream of ordinary enemies (at most seven
// places, a group of four taking four), at most four alive at a time, spaced by shrinking delays, each on one
// of five columns or on its kind's entry point; then the level's boss. It records every death, frees the
// dead enemy's column and reports progress, kills and the level's end. Positions are local to the enemies'
// parent.
class EnemyManager : public engine::SceneService<EnemyManager> {
public:
    static constexpr int MaxEnemyCount = 7;
    static constexpr int MaxAliveCount = 4;
    static constexpr int GroupSize = 4;
    static constexpr double GroupSpacingSeconds = 1.0;
    static constexpr int ColumnCount = 5;
    static constexpr int ColumnDraws = 1000;
    static constexpr int RowDraws = 1001;
    static constexpr int AppleChance = 31;
    static constexpr double FloorDestroyDelay = 1.0;
    static constexpr double BodyDestroyDelay = 8.0;
    static constexpr float EnemyScale = 0.35f;
    // Lowest y, highest y, lowest x, highest x of the enemy area.
    static constexpr float AreaMinY = -53;
    static constexpr float AreaMaxY = 263;
    static constexpr float AreaMinX = -218;
    static constexpr float AreaMaxX = 722;
    static constexpr int ColumnSpacing = static_cast<int>((AreaMaxX - AreaMinX) / ColumnCount);
    // The five columns' x, column 0 nearest to the player: -218, -30, 158, 346, 534.
    static constexpr std::array<int, ColumnCount> PosXArray = [] {
        std::array<int, ColumnCount> columns{};
        for (int k = 0; k < ColumnCount; ++k) {
            columns[static_cast<std::size_t>(k)] = static_cast<int>(AreaMinX) + k * ColumnSpacing;
        }
        return columns;
    }();
    static constexpr engine::Vec3 DefaultSwordmanStartPos{1092, -221, 0};
    static constexpr engine::Vec2 DefaultSwordmanFinalPos{-590, -221};
    // Where every enemy stands while the attack tutorial is due.
    static constexpr engine::Vec3 GuideAttackPos{600, 130, 0};
    static constexpr std::array<float, 4> BowRiderPosYArray{-92, 28, 148, 268};
    // Returned by GetEnemyAngleInFront when nothing stands in front.
    static constexpr float NoEnemyInFront = 360;

    // The entry point off the right edge where walking enemies appear, and the line where they stop; both
    // fitted to the screen by Init.
    engine::Vec3 SwordmanStartPos = DefaultSwordmanStartPos;
    engine::Vec2 SwordmanFinalPos = DefaultSwordmanFinalPos;

    // Once per battlefield, from the level flow's Init: the selection tables, the super boss, the ground,
    // and the entry points fitted to the screen.
    void Init(engine::GameObject* enemyParent);
    // The level's enemy stream; run by GameControl on itself, so that stopping its routines stops it.
    engine::Routine StartGame(bool isReset);
    // An enemy died (ignored unless a level runs and the enemy is alive in the list).
    void Dead(RoleBase* role, bool isPlayer, bool isPlayDeadSound);
    // Destroys every enemy and body on the field and frees all columns; the death count stays.
    void Reset();
    // The player lost: every living enemy celebrates.
    void GameFailAction();
    // Brings in the level's boss from the boss table.
    void EnterBossStatus();
    // Releases one enemy of the stream: made by the factory, listed, placed by its kind's entry rule,
    // scaled, and given its apple by chance (a value without a row of its own enters on a column, alone and
    // without an apple).
    void ReleaseEnemy(int index, EnemyType type);
    // For a ranged enemy on a column: the angle to the living enemy on the next column towards the player,
    // in degrees from straight left, negative when that enemy stands higher; NoEnemyInFront when none.
    float GetEnemyAngleInFront(engine::Vec3 pos) const;
    // Where an enemy of the kind enters, by its entry rule; a column it takes is held until freed.
    engine::Vec3 GenerateEnemyPos(EnemyType type, RoleBase& role);
    // Frees the column at x, if one is held there.
    void JudgeDeadXIndex(float x);

    // Deaths over the ordinary enemies plus the boss, 0 to 1.
    float Progress() const;
    // Every fifth level from 6 on: a level above 1 with (level - 1) mod 5 = 0.
    bool IsGoldLevel() const;
    // A super boss level whose super boss has entered the field (until the field is cleared).
    bool IsInSuperBoss() const;

    // Living enemies in creation order, the boss included (destroyed ones read as null).
    const std::vector<engine::Ref<RoleBase>>& RoleList() const { return _roleList; }
    // Dead enemies whose bodies still lie on the field.
    const std::vector<engine::Ref<RoleBase>>& RoleDestroyList() const { return _roleDestroyList; }
    int LivingCount() const;
    const std::vector<int>& RecordXIndexList() const { return _recordXIndexList; }
    static float ColumnX(int column) {
        return static_cast<float>(PosXArray[static_cast<std::size_t>(column)]);
    }
    bool IsCreateEnd() const { return _isCreateEnd; }
    int TotalEnemy() const { return _totalEnemy; }
    int CurDeadEnemy() const { return _curDeadEnemy; }

    // The wait after releasing enemy i: 4 s, 0.4 s less for each index, never below 2.5 s.
    static double SpacingDelay(int index);

private:
    // The kind's row; null for a value the kinds table does not list.
    static const EnemyKind* KindOf(EnemyType type);
    static bool IsGroupKind(EnemyType type);
    engine::Routine ReleaseGroup(int index, EnemyType type);
    void EnterBossAtOnce();
    void EnterSuperBoss();
    // The last enemy of the stream is gone: the level ends, or its boss comes.
    void EndLevel(bool isBoss, engine::Vec3 deadPos);
    void PlaceApple(EnemyType type, RoleBase& role);
    engine::Vec3 RandomColumnPos();
    engine::Vec3 GuardPos(RoleBase& guard);
    float BowRiderPosY();
    // The column whose x lies within 1 unit of x, searching from firstColumn; -1 when none.
    static int ColumnAt(float x, int firstColumn = 0);
    void FreeColumnOf(RoleBase& role);
    void RefreshProgress() const;
    void DestroyBodies(std::vector<engine::Ref<RoleBase>>& roles);

    engine::Ref<engine::GameObject> _parentTrans;
    std::vector<engine::Ref<RoleBase>> _roleList;
    std::vector<engine::Ref<RoleBase>> _roleDestroyList;
    std::vector<int> _recordXIndexList;
    std::vector<int> _bowRiderPosUseIndex;
    bool _isCreateEnd = false;
    bool _isSuperBossInField = false;
    int _totalEnemy = 0;
    int _curDeadEnemy = 0;
};
