#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"

namespace engine {
class Template;
} // namespace engine

class RoleBase;
class WeaponBase;

// The one factory of everything that flies in battle: the player's thrown weapon, every enemy projectile,
// explosions and blood. It keeps the gravity scales of the ballistic templates for the aiming code, every
// projectile it made (so a level can be cleared), the blood setting, and the weapons stuck in a boss.
class WeaponManager : public engine::SceneService<WeaponManager> {
public:
    // 1 shows blood; any other value hides it.
    static constexpr const char* ShowBloodKey = "EnemyHitIsShowBlood";
    static constexpr int EnemySpearDamage = 51;
    static constexpr double BloodLifetime = 1.2;
    static constexpr double ExplosionLifetime = 1.5;
    // A fourth weapon stuck in a boss removes the oldest.
    static constexpr std::size_t MaxBossHitWeapons = 3;
    // The layer of the "PlayerClickAttack" tap areas: they answer the aim's overlap query and make no
    // contacts, so no projectile notices flying through them.
    static constexpr const char* ClickAreaLayer = "ClickArea";

    // Once, with the battle's character container: loads the templates, reads their gravity scales and
    // the blood setting.
    void Init(engine::GameObject* parentTrans);

    // Projectiles thrown from a weapon held in the hand (templateTrans): they start at its world pose and,
    // except fireballs and ice balls, take its size in the world (whatever the container's scale). The
    // player's spear is the equipped weapon's template with its catalogue damage; an enemy's (weaponId -1) is
    // "SpearEnemy" with 51.
    engine::GameObject* CreateSpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                                    RoleBase* role, int weaponId);
    void CreateHeadlessSpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                             RoleBase* role);
    void CreateParaboySpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                            RoleBase* role);
    void CreateAxemanSpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                           RoleBase* role);
    void CreateFishermanSpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                              RoleBase* role);
    void CreateArrow(const engine::GameObject& templateTrans, float force, bool isPlayer, RoleBase* role);
    void CreateGrenade(const engine::GameObject& templateTrans, float force, bool isPlayer, RoleBase* role);
    void CreateGunBullet(const engine::GameObject& templateTrans, float force, bool isPlayer, RoleBase* role);
    void CreateMarksmanArrow(const engine::GameObject& templateTrans, float force, bool isPlayer,
                             RoleBase* role);
    void CreateFireball(const engine::GameObject& templateTrans, float force, bool isPlayer, RoleBase* role);
    void CreateIceball(const engine::GameObject& templateTrans, float force, bool isPlayer, RoleBase* role);
    // Projectiles that start at a world position.
    void CreateHeadMage(engine::Vec3 pos, float force, bool isPlayer, RoleBase* role);
    void CreateBubble(engine::Vec3 pos, float scale, RoleBase* role, RoleBase* targetRole);

    // Blood (only while IsShowBlood). CreateBlood points the spray's x axis along right and removes it
    // after 1.2 s; the head blood lives on the head collider it is made under.
    void CreateBlood(engine::Vec3 pos, engine::Vec2 right);
    void CreateBloodHead(engine::GameObject& parentTrans, engine::Vec3 pos, float rotate);
    void CreateBloodHeadBroken(engine::GameObject& parentTrans);
    // Explosions, whatever the blood setting; twice the size with isScale, removed after 1.5 s.
    void CreateFireballExplosion(engine::Vec3 pos, bool isScale);
    void CreateIceballExplosion(engine::Vec3 pos, bool isScale);

    void AddBossHitWeapon(engine::GameObject* obj);
    // Forgets the stuck weapons without removing them (a new boss phase begins).
    void ClearHitBossWeaponList();
    // Removes every projectile made so far that still exists.
    void Reset();

    bool IsShowBlood() const { return _isShowBlood; }
    // Stored at once under ShowBloodKey as 1 or 0.
    void SetIsShowBlood(bool isShowBlood);

    float SpearGravityScale() const { return _spearGravityScale; }
    float ArrowGravityScale() const { return _arrowGravityScale; }
    float FireballGravityScale() const { return _fireballGravityScale; }
    float GrenadeGravityScale() const { return _grenadeGravityScale; }
    float HeadMageGravityScale() const { return _headMageGravityScale; }

    engine::GameObject* ParentTrans() const { return _parentTrans.Get(); }
    // Every projectile made since the last Reset, in creation order (destroyed ones read as null).
    const std::vector<engine::Ref<engine::GameObject>>& WeaponList() const { return _weaponList; }
    const std::vector<engine::Ref<engine::GameObject>>& BossHitWeaponList() const {
        return _bossHitWeaponList;
    }

private:
    friend class engine::SceneServices;
    WeaponManager() = default;

    enum TemplateIndex {
        SpearEnemy,
        Arrow,
        FireballMissile,
        FireballExplosion,
        IceballMissile,
        IceballExplosion,
        Grenade,
        SpearHeadless,
        GunBullet,
        HeadMage,
        WeaponBubble,
        MarksmanArrow,
        SpearParaboy,
        SpearAxeman,
        SpearFisherman,
        BloodSpear,
        BloodHead,
        BloodHeadBroken,
        TemplateCount
    };
    static const std::array<const char*, TemplateCount> TemplateNames;

    // A projectile at the hand's world pose under the container, named, recorded, and sized as the hand's
    // weapon when asked.
    engine::GameObject* CreateFromHand(const engine::Template* source,
                                       const engine::GameObject& templateTrans, const char* name,
                                       bool takeHandScale);
    engine::GameObject* CreateAt(const engine::Template* source, engine::Vec3 pos, const char* name);
    engine::GameObject* Record(engine::GameObject* obj);
    void CreateEnemyKindSpear(TemplateIndex index, const char* name, const engine::GameObject& templateTrans,
                              float force, bool isPlayer, RoleBase* role);
    engine::GameObject* CreateBloodObject(TemplateIndex index, engine::GameObject* parent);
    void CreateExplosion(TemplateIndex index, engine::Vec3 pos, bool isScale);
    const engine::Template* Get(TemplateIndex index) const { return _templates[index]; }

    std::array<const engine::Template*, TemplateCount> _templates{};
    engine::Ref<engine::GameObject> _parentTrans;
    std::vector<engine::Ref<engine::GameObject>> _weaponList;
    std::vector<engine::Ref<engine::GameObject>> _bossHitWeaponList;
    bool _isChina = false;
    bool _isShowBlood = true;
    float _spearGravityScale = 1;
    float _arrowGravityScale = 1;
    float _fireballGravityScale = 1;
    float _grenadeGravityScale = 1;
    float _headMageGravityScale = 1;
};
