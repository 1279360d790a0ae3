/*
 * Runs a level's enemies from first spawn to last death. StartGame is a coroutine that walks an
 * index through the level, asks the factory for the type at that index and hands it to
 * ReleaseEnemy, which lists and places the enemy. Deaths come back through Dead, which shortens
 * the list, frees the column and, once the stream has finished, calls EndLevel to win the level or
 * schedule the boss. Placement and death share the list of held columns, so a column taken on
 * entry has to be given back. Init has to run before the first StartGame.
 */
#include "game/battle/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/BattleViews.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BgControl.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/GameControl.h"
#include "game/battle/WaveFeedback.h"
#include "game/data/BossDataManager.h"
#include "game/data/DataManager.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"
#include "game/roles/SwordmanShieldHigherControl.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/AudioManager.h"
#include "game/services/ResArchiveManager.h"
#include "game/weapons/WeaponManager.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* FallbackBossTemplate = "Boss1";
constexpr const char* BossObjectName = "boss";

// The unsigned angle between two directions, in degrees; 0 when either has no length.
float UnsignedAngle(Vec2 from, Vec2 to) {
    float lengths = std::sqrt(from.SqrLength() * to.SqrLength());
    // Written as a negated comparison so that a NaN length also returns 0 instead of reaching the
    // division.
    if (!(lengths > 1e-15f)) {
        return 0;
    }
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // give NaN.
    float cosine = engine::Mathf::Clamp(Vec2::Dot(from, to) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * engine::Mathf::Rad2Deg;
}

// The enemies' size, keeping the facing their template gives them (mirrored to face the player).
void ScaleEnemy(engine::Transform& transform) {
    Vec3 scale = transform.LocalScale();
    // Takes the size from EnemyScale and the sign from the template: an axis of -1 becomes -0.35,
    // an axis of 1 becomes 0.35.
    auto signedSize = [](float axis) { return std::copysign(EnemyManager::EnemyScale, axis); };
    transform.SetLocalScale({signedSize(scale.x), signedSize(scale.y), signedSize(scale.z)});
}

// False after a win, a failure or an exit, which is how Dead and the stream learn that the level
// is over.
bool IsLevelRunning() {
    return GameControl::Instance() != nullptr && GameControl::Instance()->IsStart();
}

void PauseMusic() {
    if (AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayOrPauseBgAudio(false);
    }
}

} // namespace

void EnemyManager::Init(engine::GameObject* enemyParent) {
    _parentTrans = enemyParent;
    EnemyFactory::Instance().Init(enemyParent);
    WaveFeedback::Current().InitSuperBoss(enemyParent);
    _roleList.clear();
    _roleDestroyList.clear();
    _recordXIndexList.clear();
    _bowRiderPosUseIndex.clear();
    // The counters start from zero here because Reset leaves the death count alone, and
    // StartGame(false) would otherwise resume from the previous battlefield's deaths.
    _isCreateEnd = false;
    _totalEnemy = 0;
    _curDeadEnemy = 0;

    // The walkers' entry stays just beyond the right edge and on the ground, their stop line in front of the
    // player; the columns and the enemy area are not fitted.
    SwordmanStartPos = DefaultSwordmanStartPos + Vec3{AdjustScreenControl::OffsetWidthHalf(),
                                                      -AdjustScreenControl::OffsetHeightHalf(), 0};
    SwordmanFinalPos = DefaultSwordmanFinalPos - Vec2{AdjustScreenControl::OffsetWidthHalf(), 0};
    if (enemyParent != nullptr) {
        Battlefield::Build(*enemyParent);
    }
}

engine::Routine EnemyManager::StartGame(bool isReset) {
    // Clears the field for a revive as well; the enemies that were alive at that moment are
    // released again below.
    Reset();
    _isCreateEnd = false;
    EnemyFactory& factory = EnemyFactory::Instance();
    factory.ConfirmGenerate();
    // The level's own count is capped, so a level asking for 10 enemies gets 7.
    _totalEnemy = std::min(DataManager::Instance().TotalEnemyCountByLevel(), MaxEnemyCount);
    if (isReset) {
        _curDeadEnemy = 0;
    }
    // A revive resumes at the number of deaths. With 3 of 7 dead the stream goes on at index 3,
    // whatever had already been released before the failure.
    int i = isReset ? 0 : _curDeadEnemy;
    // All ordinary enemies were already dead, so a revive goes straight to the boss without the
    // usual delay. The finished flag is set here too, because Dead ends the level on the boss's
    // death only when it is true.
    if (i >= _totalEnemy) {
        EnterBossAtOnce();
        _isCreateEnd = true;
        co_return;
    }

    auto fieldIsEmpty = [this] { return LivingCount() == 0; };
    while (i < _totalEnemy) {
        EnemyType type = factory.GetEnemyCreateType(i);
        if (IsGroupKind(type)) {
            // A group enters an empty field, so its four members stay within the limit of four
            // alive.
            co_await engine::WaitUntil{fieldIsEmpty};
            co_await ReleaseGroup(i, type);
            // Waits for the group to die only when something follows it. At index 0 of 7 it waits;
            // at index 3 of 7 the group is the end of the stream, and Dead handles its last death.
            if (i + GroupSize < _totalEnemy) {
                co_await engine::WaitUntil{fieldIsEmpty};
            }
            // The group uses up four places, although its members were all released under the one
            // index.
            i += GroupSize;
            continue;
        }

        ReleaseEnemy(i, type);
        // Gold levels skip both waits on the number alive, so there the spacing delay alone paces
        // the stream.
        if (!IsGoldLevel()) {
            // The first enemy of a level always fights alone.
            if (i == 0) {
                co_await engine::WaitUntil{fieldIsEmpty};
            }
            // Checked after the release: with four alive the stream stops here until one of them
            // dies.
            co_await engine::WaitUntil{[this] { return LivingCount() < MaxAliveCount; }};
        }
        // Nothing follows the last enemy, so the stream can finish without a delay.
        if (i != _totalEnemy - 1) {
            co_await engine::WaitForSeconds{SpacingDelay(i)};
        }
        // Holds the stream during a pause, before the check below decides whether it goes on.
        co_await engine::WaitWhile{
            [] { return GameControl::Instance() != nullptr && GameControl::Instance()->IsPause(); }};
        // The level may have ended during one of the waits above; leaving here keeps the finished
        // flag false and releases nothing more.
        if (!IsLevelRunning()) {
            co_return;
        }
        ++i;
    }
    // Set before the count is checked: from here on, Dead ends the level itself when the list
    // empties.
    _isCreateEnd = true;
    // The last enemy may have died while the stream still waited after releasing it; its death then found
    // the stream unfinished, so the end of the level is run here, once.
    if (LivingCount() == 0 && IsLevelRunning()) {
        EndLevel(false, {});
    }
}

// Releases four enemies of one type, one second apart, at 0, 1, 2 and 3 seconds. The caller has
// waited for an empty field, so clearing the held columns takes none away from a living enemy.
engine::Routine EnemyManager::ReleaseGroup(int index, EnemyType type) {
    const EnemyKind* kind = KindOf(type);
    // Row kinds start each group with all four rows free, which gives every member a row of its
    // own.
    if (kind != nullptr && kind->Entry == EnemyKind::EntryRule::Rows) {
        _bowRiderPosUseIndex.clear();
    }
    _recordXIndexList.clear();
    for (int n = 0; n < GroupSize; ++n) {
        ReleaseEnemy(index, type);
        if (n < GroupSize - 1) {
            co_await engine::WaitForSeconds{GroupSpacingSeconds};
        }
    }
}

void EnemyManager::ReleaseEnemy(int index, EnemyType type) {
    engine::GameObject* enemy = EnemyFactory::Instance().CreateEnemy(index, type);
    // The caller still moves on to the next index, so a failed creation uses up its place in the
    // level.
    if (enemy == nullptr) {
        return;
    }
    RoleBase* role = enemy->GetComponent<RoleBase>();
    // Without a RoleBase the object could not be listed or reported dead, so it is removed before
    // it can hold up the end of the level.
    if (role == nullptr) {
        engine::Log::Error("enemy {} has no body", enemy->Name());
        enemy->GetScene().Destroy(enemy);
        return;
    }
    _roleList.emplace_back(role);
    engine::Transform& transform = enemy->GetTransform();
    transform.SetLocalPosition(GenerateEnemyPos(type, *role));
    ScaleEnemy(transform);
    PlaceApple(type, *role);
}

void EnemyManager::PlaceApple(EnemyType type, RoleBase& role) {
    engine::GameObject* apple = role.AppleObj.Get();
    if (apple == nullptr) {
        return;
    }
    const EnemyKind* kind = KindOf(type);
    const EnemyKind::AppleRule rule = kind != nullptr ? kind->Apple : EnemyKind::AppleRule::None;
    // The tests run from left to right, so the random draw happens only for a kind that carries
    // apples while the player is hurt. Results 0 to 30 out of 0 to 99 succeed, a chance of 31
    // percent.
    bool carries = rule != EnemyKind::AppleRule::None && !WaveFeedback::Current().IsPlayerFullHp() &&
                   engine::Random::Shared().Range(0, 100) < AppleChance;
    if (!carries) {
        apple->SetActive(false);
        return;
    }
    apple->SetActive(true);
    // Picks one of the role's two apple spots with equal odds.
    engine::GameObject* spot =
        engine::Random::Shared().Range(0, 2) == 0 ? role.ApplePosTrans1.Get() : role.ApplePosTrans2.Get();
    if (spot != nullptr) {
        apple->SetParent(spot, false);
    }
    // Cleared after the change of parent, so that the apple sits exactly on the spot and upright,
    // whatever offset the template had.
    apple->GetTransform().SetLocalPosition({});
    apple->GetTransform().SetLocalEulerZ(0);
    // Kinematic on every kind: the apple's layer collides with nothing of its carrier, so a dynamic one
    // would drop through the head. The carrier's death frees it to fall.
    if (auto* body = apple->GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
}

Vec3 EnemyManager::GenerateEnemyPos(EnemyType type, RoleBase& role) {
    // The tutorial overrides the entry rules and takes no column.
    if (GameControl::IsShowGuideAttack()) {
        return GuideAttackPos;
    }
    const EnemyKind* kind = KindOf(type);
    // A type without a row in the kinds table is treated as a column enemy.
    switch (kind != nullptr ? kind->Entry : EnemyKind::EntryRule::Column) {
    case EnemyKind::EntryRule::WalkIn:
        return SwordmanStartPos;
    case EnemyKind::EntryRule::WalkInAnyHeight:
        return {SwordmanStartPos.x, engine::Random::Shared().Range(AreaMinY, AreaMaxY), 0};
    case EnemyKind::EntryRule::Rows:
        return {SwordmanStartPos.x, BowRiderPosY(), 0};
    case EnemyKind::EntryRule::Guard:
        return GuardPos(role);
    // Leaves the switch for the shared return below, which draws a random column.
    case EnemyKind::EntryRule::Column:
        break;
    }
    return RandomColumnPos();
}

// Draws columns until one is not held, up to 1000 times. Column 2, for example, gives x 158 with a
// random height inside the enemy area.
Vec3 EnemyManager::RandomColumnPos() {
    engine::Random& random = engine::Random::Shared();
    int column = 0;
    bool found = false;
    for (int draw = 0; draw < ColumnDraws && !found; ++draw) {
        column = random.Range(0, ColumnCount);
        found =
            std::find(_recordXIndexList.begin(), _recordXIndexList.end(), column) == _recordXIndexList.end();
    }
    // Reached when the draws found no free column, as when all five are held; the last one drawn
    // is then shared.
    if (!found) {
        engine::Log::Debug("超了，完全随机");
    }
    // Recorded even when shared, so the list can hold a column twice. Each death removes one
    // entry, and the column stays held until the second enemy has gone too.
    _recordXIndexList.push_back(column);
    return {ColumnX(column), random.Range(AreaMinY, AreaMaxY), 0};
}

// In front of the first guarded ally (an archer or caster) whose front column is free, at its height; the
// guard is told whom it protects.
Vec3 EnemyManager::GuardPos(RoleBase& guard) {
    for (const engine::Ref<RoleBase>& ref : _roleList) {
        RoleBase* ally = ref.Get();
        // Destroyed allies and types without a row in the table both give null here and are passed
        // over.
        const EnemyKind* allyKind = ally != nullptr ? KindOf(ally->EnemyType) : nullptr;
        if (allyKind == nullptr || !allyKind->IsGuarded) {
            continue;
        }
        Vec3 allyPos = ally->GetTransform().LocalPosition();
        int column = ColumnAt(allyPos.x);
        int front = column - 1;
        // Rejects -1, an ally that stands on no column, and 0, the column nearest to the player,
        // which has nothing in front of it. An ally at x 158 is on column 2, so its guard would
        // take column 1 at x -30.
        if (column <= 0 ||
            std::find(_recordXIndexList.begin(), _recordXIndexList.end(), front) != _recordXIndexList.end()) {
            continue;
        }
        _recordXIndexList.push_back(front);
        if (auto* control = guard.GetGameObject().GetComponent<SwordmanShieldHigherControl>()) {
            control->SetRole(ally);
        }
        return {ColumnX(front), allyPos.y, 0};
    }
    // No guarded ally has a free front column, so the guard enters like a column enemy and is
    // given nobody to protect.
    return RandomColumnPos();
}

// Picks one of the four row heights, drawing again while the row is used. A group of four just
// fills the rows; if no free row turns up, the last draw is reused and an error is logged.
float EnemyManager::BowRiderPosY() {
    auto isUsed = [this](int row) {
        return std::find(_bowRiderPosUseIndex.begin(), _bowRiderPosUseIndex.end(), row) !=
               _bowRiderPosUseIndex.end();
    };
    engine::Random& random = engine::Random::Shared();
    auto rowCount = static_cast<int>(BowRiderPosYArray.size());
    int row = random.Range(0, rowCount);
    for (int draw = 0; draw < RowDraws && isUsed(row); ++draw) {
        row = random.Range(0, rowCount);
    }
    if (isUsed(row)) {
        engine::Log::Error("弓骑位置生成 重复太多");
    }
    _bowRiderPosUseIndex.push_back(row);
    return BowRiderPosYArray[static_cast<std::size_t>(row)];
}

int EnemyManager::ColumnAt(float x, int firstColumn) {
    for (int column = firstColumn; column < ColumnCount; ++column) {
        // Columns are 188 apart, so a tolerance of 1 absorbs float error and can match one column
        // at most.
        if (std::abs(ColumnX(column) - x) <= 1.0f) {
            return column;
        }
    }
    return -1;
}

// Removes a single entry, which leaves a shared column held by its other enemy. An x that matches
// no column changes nothing.
void EnemyManager::JudgeDeadXIndex(float x) {
    int column = ColumnAt(x);
    auto found = std::find(_recordXIndexList.begin(), _recordXIndexList.end(), column);
    if (column >= 0 && found != _recordXIndexList.end()) {
        _recordXIndexList.erase(found);
    }
}

void EnemyManager::FreeColumnOf(RoleBase& role) {
    Vec3 pos = role.GetTransform().LocalPosition();
    // The height tells column enemies from walkers. A walker on the ground, at y -221 by default,
    // is below the area's lowest y of -53, so dying at a column's x does not free that column for
    // somebody else.
    if (pos.y >= AreaMinY) {
        JudgeDeadXIndex(pos.x);
        return;
    }
    // A shield guard that dropped from its post frees the column it took.
    if (auto* guard = role.GetGameObject().GetComponent<SwordmanShieldHigherControl>()) {
        JudgeDeadXIndex(guard->RecordStartPosX());
    }
}

void EnemyManager::Dead(RoleBase* role, bool isPlayer, bool isPlayDeadSound) {
    if (role == nullptr || !IsLevelRunning()) {
        return;
    }
    auto found = std::find(_roleList.begin(), _roleList.end(), role);
    // A death reported twice finds nothing the second time, so it is neither counted nor able to
    // end the level again.
    if (found == _roleList.end()) {
        return;
    }
    bool isBoss = role->IsBoss;
    Vec3 deadPos = role->GetTransform().Position();
    // Removed before the living are counted below, so the dead enemy no longer counts as alive.
    _roleList.erase(found);
    FreeColumnOf(*role);

    engine::Scene& scene = role->GetGameObject().GetScene();
    if (engine::GameObject* floor = role->FloorObj.Get()) {
        scene.Destroy(floor, FloorDestroyDelay);
    }
    scene.Destroy(&role->GetGameObject(), BodyDestroyDelay);
    // The body lies on the field for 8 seconds; listing it lets Reset remove it earlier.
    _roleDestroyList.emplace_back(role);

    // The boss is counted as well, which is why Progress divides by one more than the ordinary
    // enemies.
    ++_curDeadEnemy;
    RefreshProgress();
    if (isBoss && isPlayDeadSound && AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayAudio(AudioPlayType::EnemyBeHitDead);
    }
    // While the stream is still running, an empty field is just a gap between enemies; StartGame
    // then makes this check itself when it finishes.
    if (_isCreateEnd && LivingCount() == 0) {
        EndLevel(isBoss, deadPos);
    }
    // The first kill of the tutorial stores the flag that IsShowGuideAttack reads, so later
    // enemies enter by their normal rules.
    if (GameControl::IsShowGuideAttack()) {
        engine::Prefs::SetInt("GuideAttack", 1);
        GameControl::Instance()->ShowOrHideGuideObj(false);
    }
    WaveFeedback::Current().CountKill(isPlayer);
}

void EnemyManager::EndLevel(bool isBoss, Vec3 deadPos) {
    GameControl& control = *GameControl::Instance();
    WaveFeedback& feedback = WaveFeedback::Current();
    // Level 1 has no boss: its last ordinary enemy wins it.
    if (DataManager::Instance().Level() == 1) {
        engine::Log::Debug("过关了..");
        control.Success();
        feedback.HideAdBanner();
        PauseMusic();
        return;
    }
    if (isBoss) {
        engine::Log::Debug("BOSS挂了..");
        // A gold level is won at once, while other levels show the boss box at the place where the
        // boss died.
        if (IsGoldLevel()) {
            control.Success();
            PauseMusic();
        } else {
            control.ShowBossBox(deadPos, false);
        }
        if (BgControl::Instance() != nullptr) {
            BgControl::Instance()->HideCover();
        }
        feedback.HideAdBanner();
        control.ShowBossDeadEffect();
        feedback.HideBossHp();
        BattleViews::Current().ShowOrHidePauseBtn(false);
        feedback.EndSkinTrial();
        return;
    }
    if (DataManager::Instance().IsSuperBossLevel()) {
        engine::Log::Debug("进入超级BOSS..");
        // GameControl runs the entry after a delay in a routine of its own, so a failure, an exit
        // or a new start in between cancels it.
        control.DelayEnterSuperBoss([this] { EnterSuperBoss(); });
        return;
    }
    engine::Log::Debug("进入BOSS..");
    control.DelayEnterBoss([this] { EnterBossStatus(); });
}

void EnemyManager::EnterBossAtOnce() {
    if (DataManager::Instance().IsSuperBossLevel()) {
        EnterSuperBoss();
    } else {
        EnterBossStatus();
    }
}

void EnemyManager::EnterBossStatus() {
    const BossConfigData* data = BossDataManager::Instance().GetCurLevelBossData();
    ResArchiveManager* resources = ResArchiveManager::Instance();
    if (data == nullptr || resources == nullptr || !_parentTrans) {
        engine::Log::Error("no boss can enter: the boss table or the battlefield is missing");
        return;
    }
    // An id of 3 looks up "Boss3"; a missing template falls back to "Boss1".
    const engine::Template* source = resources->GetTemplate("Boss" + std::to_string(data->Id));
    if (source == nullptr) {
        source = resources->GetTemplate(FallbackBossTemplate);
    }
    if (source == nullptr) {
        engine::Log::Error("no boss template");
        return;
    }
    engine::GameObject* boss = source->Instantiate(_parentTrans->GetScene(), _parentTrans.Get());
    boss->SetName(BossObjectName);
    RoleBase* role = boss->GetComponent<RoleBase>();
    if (role == nullptr) {
        engine::Log::Error("boss {} has no body", source->Name());
        boss->GetScene().Destroy(boss);
        return;
    }
    engine::Transform& transform = boss->GetTransform();
    // The boss follows the entry rule of the type in its table row, so it may hold a column like
    // an ordinary enemy.
    transform.SetLocalPosition(GenerateEnemyPos(static_cast<EnemyType>(data->Type), *role));
    ScaleEnemy(transform);
    role->SetHp(data->Hp);
    // Makes Dead report a boss death, which sends EndLevel into its boss branch instead of
    // scheduling another boss.
    role->IsBoss = true;
    _roleList.emplace_back(role);
    // The boss does not pass through PlaceApple, so its apple is hidden here.
    if (engine::GameObject* apple = role->AppleObj.Get()) {
        apple->SetActive(false);
    }
    WaveFeedback::Current().ShowBossBanner(data->Name);
    WeaponManager::Instance().ClearHitBossWeaponList();
}

void EnemyManager::Reset() {
    DestroyBodies(_roleList);
    DestroyBodies(_roleDestroyList);
    // Enemies destroyed here never go through Dead, so their columns have to be freed together.
    _recordXIndexList.clear();
    _isSuperBossInField = false;
    WaveFeedback::Current().ClearSuperBoss();
}

void EnemyManager::EnterSuperBoss() {
    _isSuperBossInField = true;
    WaveFeedback::Current().EnterSuperBoss();
}

bool EnemyManager::IsInSuperBoss() const {
    return DataManager::Instance().IsSuperBossLevel() && _isSuperBossInField;
}

void EnemyManager::DestroyBodies(std::vector<engine::Ref<RoleBase>>& roles) {
    for (const engine::Ref<RoleBase>& role : roles) {
        // A body whose delayed destruction has already happened reads as null.
        if (role) {
            role->GetGameObject().GetScene().Destroy(&role->GetGameObject());
        }
    }
    roles.clear();
}

void EnemyManager::GameFailAction() {
    for (const engine::Ref<RoleBase>& role : _roleList) {
        if (role && role->Control() != nullptr) {
            role->Control()->GameFailAction();
        }
    }
}

float EnemyManager::GetEnemyAngleInFront(Vec3 pos) const {
    // The search starts at column 1 because column 0 has no column in front of it.
    int column = ColumnAt(pos.x, 1);
    if (column < 0) {
        return NoEnemyInFront;
    }
    float frontX = ColumnX(column - 1);
    auto inFront =
        std::find_if(_roleList.begin(), _roleList.end(), [frontX](const engine::Ref<RoleBase>& role) {
            return role && std::abs(role->GetTransform().LocalPosition().x - frontX) <= 1.0f;
        });
    if (inFront == _roleList.end()) {
        return NoEnemyInFront;
    }
    Vec2 toFront = ((*inFront)->GetTransform().LocalPosition() - pos).XY();
    // Measured from straight left. A shooter at (158, 100) with an enemy at (-30, 288) sees it 188
    // to the left and 188 up, which is 45 degrees; being higher, it is returned as -45.
    float angle = UnsignedAngle({-1, 0}, toFront);
    return UnsignedAngle({0, 1}, toFront) < 90.0f ? -angle : angle;
}

float EnemyManager::Progress() const {
    // With 7 ordinary enemies the divisor is 8: seven deaths give 0.875 and the boss brings it to
    // 1. The added one also prevents a division by zero before a level has set its total.
    return engine::Mathf::Clamp01(static_cast<float>(_curDeadEnemy) / static_cast<float>(_totalEnemy + 1));
}

void EnemyManager::RefreshProgress() const {
    BattleViews::Current().RefreshLevelProgress(Progress());
}

bool EnemyManager::IsGoldLevel() const {
    return DataManager::Instance().IsGoldLevel();
}

// Counts live references, not list entries, so an enemy destroyed without a call to Dead cannot
// block the stream's waits.
int EnemyManager::LivingCount() const {
    return static_cast<int>(
        std::count_if(_roleList.begin(), _roleList.end(),
                      [](const engine::Ref<RoleBase>& role) { return static_cast<bool>(role); }));
}

double EnemyManager::SpacingDelay(int index) {
    // Index 0 waits 4 seconds and index 3 waits 2.8; index 4 would give 2.4 and is held at 2.5.
    return std::max(4.0 - 0.4 * index, 2.5);
}

const EnemyKind* EnemyManager::KindOf(EnemyType type) {
    return EnemyFactory::Instance().Kinds().Find(type);
}

bool EnemyManager::IsGroupKind(EnemyType type) {
    const EnemyKind* kind = KindOf(type);
    return kind != nullptr && kind->IsGroup;
}
