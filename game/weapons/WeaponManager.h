#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"
#include "game/data/ProjectileDef.h"
#include "game/roles/ProjectileLauncher.h"

namespace engine {
class Template;
} // namespace engine

class RoleBase;
class WeaponBase;

// The one factory of everything that flies in battle: the player's thrown weapon, every enemy projectile,
// explosions and blood. It keeps the gravity scales of the ballistic templates for the aiming code, every
// projectile it made (so a level can be cleared), the blood setting, and the weapons stuck in a boss.
class WeaponManager final : public engine::SceneService<WeaponManager>, public ProjectileLauncher {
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

    // Once, with the battle's character container: reads the projectile table, loads the projectiles' and the
    // effects' templates, reads the projectiles' gravity scales and the blood setting.
    void Init(engine::GameObject* parentTrans);

    // The one path of every projectile: the definition of that name in the projectile table, made under the
    // container at the world pose of the weapon held in the hand (templateTrans) and, when the definition
    // says so, with that weapon's size in the world (whatever the container's scale), then launched as the
    // definition says. Null when there is no such definition or template (logged).
    engine::GameObject* CreateProjectile(std::string_view projectile, const engine::GameObject& templateTrans,
                                         float force, bool isPlayer, RoleBase* role) override;
    // The same for a projectile that starts at a world position.
    engine::GameObject* CreateProjectileAt(std::string_view projectile, engine::Vec3 pos, float force,
                                           bool isPlayer, RoleBase* role);

    // The operations by kind of projectile. The player's spear is the equipped weapon's template with its
    // catalogue damage, launched as a spear; an enemy's (weaponId -1) is "SpearEnemy".
    engine::GameObject* CreateSpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                                    RoleBase* role, int weaponId) override;
    // The player's spear of a weapon made at a pose in the container's space (position and z angle) with a
    // size in the world, as the weapon effects make their copies; launched like CreateSpear.
    engine::GameObject* CreatePlayerSpearAt(int weaponId, engine::Vec3 localPosition, float localDegrees,
                                            engine::Vec3 worldScale, float force, RoleBase* role);
    void CreateHeadlessSpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                             RoleBase* role) {
        CreateProjectile("SpearHeadless", templateTrans, force, isPlayer, role);
    }
    void CreateParaboySpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                            RoleBase* role) {
        CreateProjectile("SpearParaboy", templateTrans, force, isPlayer, role);
    }
    void CreateAxemanSpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                           RoleBase* role) {
        CreateProjectile("SpearAxeman", templateTrans, force, isPlayer, role);
    }
    void CreateFishermanSpear(const engine::GameObject& templateTrans, float force, bool isPlayer,
                              RoleBase* role) {
        CreateProjectile("SpearFisherman", templateTrans, force, isPlayer, role);
    }
    void CreateArrow(const engine::GameObject& templateTrans, float force, bool isPlayer, RoleBase* role) {
        CreateProjectile("Arrow", templateTrans, force, isPlayer, role);
    }
    void CreateGrenade(const engine::GameObject& templateTrans, float force, bool isPlayer, RoleBase* role) {
        CreateProjectile("Grenade", templateTrans, force, isPlayer, role);
    }
    void CreateGunBullet(const engine::GameObject& templateTrans, float force, bool isPlayer,
                         RoleBase* role) {
        CreateProjectile("GunBullet", templateTrans, force, isPlayer, role);
    }
    void CreateMarksmanArrow(const engine::GameObject& templateTrans, float force, bool isPlayer,
                             RoleBase* role) {
        CreateProjectile("MarksmanArrow", templateTrans, force, isPlayer, role);
    }
    void CreateFireball(const engine::GameObject& templateTrans, float force, bool isPlayer, RoleBase* role) {
        CreateProjectile("FireballMissile", templateTrans, force, isPlayer, role);
    }
    void CreateIceball(const engine::GameObject& templateTrans, float force, bool isPlayer, RoleBase* role) {
        CreateProjectile("IceballMissile", templateTrans, force, isPlayer, role);
    }
    void CreateHeadMage(engine::Vec3 pos, float force, bool isPlayer, RoleBase* role) {
        CreateProjectileAt("HeadMage", pos, force, isPlayer, role);
    }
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

    // The gravity scale of the projectile's template body, read by Init; 1 for an unknown projectile.
    float GravityScale(std::string_view projectile) const override;
    float SpearGravityScale() const override { return GravityScale("SpearEnemy"); }
    float ArrowGravityScale() const { return GravityScale("Arrow"); }
    float FireballGravityScale() const { return GravityScale("FireballMissile"); }
    float GrenadeGravityScale() const { return GravityScale("Grenade"); }
    float HeadMageGravityScale() const { return GravityScale("HeadMage"); }

    engine::GameObject* ParentTrans() const { return _parentTrans.Get(); }
    // Every projectile made since the last Reset, in creation order (destroyed ones read as null).
    const std::vector<engine::Ref<engine::GameObject>>& WeaponList() const { return _weaponList; }
    const std::vector<engine::Ref<engine::GameObject>>& BossHitWeaponList() const {
        return _bossHitWeaponList;
    }

private:
    friend class engine::SceneServices;
    WeaponManager() = default;

    // A definition of the projectile table with its template and the gravity scale of the template's body.
    struct Projectile {
        ProjectileDef def;
        const engine::Template* source = nullptr;
        float gravityScale = 1;
    };

    // The effects' templates, which have no definitions.
    enum EffectIndex {
        FireballExplosion,
        IceballExplosion,
        BloodSpear,
        BloodHead,
        BloodHeadBroken,
        EffectCount
    };
    static const std::array<const char*, EffectCount> EffectTemplateNames;

    void LoadProjectiles(engine::GameObject& probeHolder);
    // The definition of that name; null when there is none.
    const Projectile* Lookup(std::string_view name) const;
    // The projectile path: the definition made at the hand (when given) or at pos, and launched.
    engine::GameObject* Create(std::string_view projectile, const engine::GameObject* templateTrans,
                               engine::Vec3 pos, float force, bool isPlayer, RoleBase* role);
    // The template instantiated under the container, named and recorded; null (logged) without a template.
    engine::GameObject* Instantiate(const engine::Template* source, const std::string& name);
    // At the world pose of the weapon in the hand, and with its size in the world when asked.
    void PlaceAtHand(engine::GameObject& obj, const engine::GameObject& templateTrans,
                     bool takeHandScale) const;
    // Sends a new projectile on its way by a launch rule; a spear deals damage.
    static void Launch(engine::GameObject& obj, ProjectileDef::LaunchRule rule, float force, bool isPlayer,
                       RoleBase* role, int damage);
    // The player's spear of a weapon, with the weapon's catalogue damage.
    static void LaunchPlayerSpear(engine::GameObject& obj, float force, RoleBase* role, int weaponId);
    engine::GameObject* CreateBloodObject(EffectIndex index, engine::GameObject* parent);
    void CreateExplosion(EffectIndex index, engine::Vec3 pos, bool isScale);
    const engine::Template* Get(EffectIndex index) const { return _effectTemplates[index]; }

    std::vector<Projectile> _projectiles;
    std::array<const engine::Template*, EffectCount> _effectTemplates{};
    engine::Ref<engine::GameObject> _parentTrans;
    std::vector<engine::Ref<engine::GameObject>> _weaponList;
    std::vector<engine::Ref<engine::GameObject>> _bossHitWeaponList;
    bool _isChina = false;
    bool _isShowBlood = true;
};
