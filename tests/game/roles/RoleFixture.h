/*
 * Gives each role test its own engine, recorders for what a body reports, and bodies to try. SetUp
 * installs the recorders before the test builds anything; a body's reports then land in lists in
 * the order they came, while the counting control notes the reactions asked of it. Time passes
 * only through RunFrames and RunGameSeconds, in steps of one sixtieth of a second. The shipped
 * templates are loaded once and shared, but each instance goes into the scene of the test that
 * asked for it.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/SpritePackage.h"
#include "engine/assets/TemplatePackage.h"
#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/boot/ComponentTypes.h"
#include "game/roles/HumanoidAnimations.h"
#include "game/roles/RecordingMeleeFeedback.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"
#include "game/roles/RoleFeedback.h"

namespace rolestest {

// Writes down what a body tells the rest of the game.
class RecordingRoleFeedback : public RoleFeedback {
public:
    struct HpChange {
        engine::Vec3 position;
        int amount;
        bool isShowTag;
        bool isAdd;
    };

    void PlayAudio(AudioPlayType type) override { sounds.push_back(type); }
    void CameraShake(bool isSmall) override { shakes.push_back(isSmall); }
    void CreateHpChange(engine::Vec3 position, int amount, bool isShowTag, bool isAdd) override {
        hpChanges.push_back({position, amount, isShowTag, isAdd});
    }
    void CreateRecover(engine::GameObject& parent) override { recovers.push_back(&parent); }
    void CreateEnemyDeadSoul(engine::Vec3 position) override { souls.push_back(position); }
    // Unlike the other callbacks this one must hand back a real object, because the control
    // exposes the mark and tests check its parent and its removal.
    engine::GameObject* CreateEnemyAngryEffect(engine::GameObject& parent) override {
        ++angryEffects;
        return parent.GetScene().CreateObject("Angry", &parent);
    }
    void CreateBloodHeadBroken(engine::GameObject& parent) override { brokenHeads.push_back(&parent); }
    void ChangeBossHp(float ratio) override { bossHp.push_back(ratio); }
    void GiveGold(RoleBase& /*role*/, float ratio) override { gold.push_back(ratio); }
    void AddHitEnemyDamage(int damage) override { hitEnemyDamage.push_back(damage); }

    std::vector<AudioPlayType> sounds;
    std::vector<bool> shakes;
    std::vector<HpChange> hpChanges;
    std::vector<engine::GameObject*> recovers;
    std::vector<engine::Vec3> souls;
    int angryEffects = 0;
    std::vector<engine::GameObject*> brokenHeads;
    std::vector<float> bossHp;
    std::vector<float> gold;
    std::vector<int> hitEnemyDamage;
};

// A body that neither aims nor attacks, for the base behaviour.
class StandInRole : public RoleBase {
public:
    void SetUpperBodyAngle(float /*angle*/) override {}
    void Attack(bool /*isPlayer*/, float /*force*/) override {}
};

// Counts the calls the body makes into the behaviour; the base reactions still run.
class CountingControl : public RoleControlBase {
public:
    void HitAction() override {
        // Counted before the base reaction runs, so a call is noted whatever the base then decides
        // to do with it.
        ++hitActions;
        RoleControlBase::HitAction();
    }
    void RoleDeadAction() override {
        ++deadActions;
        RoleControlBase::RoleDeadAction();
    }
    int hitActions = 0;
    int deadActions = 0;
};

// The shipped packages, read once per test run.
inline const engine::TemplatePackage& ShippedTemplates() {
    struct Packages {
        engine::SpritePackage sprites;
        engine::TemplatePackage templates;
    };
    // The lambda runs at the first call and later calls reuse its result, so a run that needs no
    // shipped template never loads any. The sprites are kept beside the templates that are linked
    // to them.
    static const Packages packages = [] {
        engine::FilePackageLoader loader(engine::PackageFiles::Directory(), ComponentTypes::Shared(),
                                         engine::FilePackageLoader::Threading::CallingThread);
        Packages loaded{loader.LoadSprites()->Take(), loader.LoadTemplates()->Take()};
        loaded.templates.LinkSprites(loaded.sprites);
        return loaded;
    }();
    return packages.templates;
}

// An engine per test with the body's feedback recorded, and two ways to get a body: the shipped rig, or a
// small one built here with a trunk and parts joined to it.
class RoleFixture : public testing::Test {
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    // The engine already exists here, made by its member initialiser. The fixed seed gives each
    // test the same random sequence, whatever ran before it.
    void SetUp() override {
        engine::ErrorReporter::SetStrict(true);
        engine::Random::Shared().Seed(7);
        RoleFeedback::Install(feedback);
        MeleeFeedback::Install(melee);
    }
    void TearDown() override {
        // The engine goes first, while the recorders are still alive. Left to the destructor it
        // would outlive them, since members are destroyed in reverse order of declaration, and a
        // report made during the teardown would reach a dead recorder. Strict error reporting also
        // stays on until the engine is gone.
        _engine.reset();
        engine::ErrorReporter::SetStrict(false);
    }

    engine::Scene& Scene() { return _engine->GetScene(); }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            _engine->Frame(FrameTime);
        }
    }
    // Runs whole frames until the clock has moved on by the given time, so a length between frames
    // is rounded up: 0.01 s still runs one frame of about 0.0167 s. The small tolerance absorbs
    // rounding in the summed frame times; without it one second could take 61 frames instead of
    // 60.
    void RunGameSeconds(double seconds) {
        const double end = _engine->Clock().Time() + seconds;
        while (_engine->Clock().Time() + 1e-9 < end) {
            _engine->Frame(FrameTime);
        }
    }

    // The shipped template of that name, instantiated at the origin.
    engine::GameObject* Instantiate(const std::string& name) {
        const engine::Template* source = ShippedTemplates().Find(name);
        EXPECT_NE(source, nullptr) << name;
        // An unknown name fails the test through the EXPECT above but still returns null, so the
        // caller has to cope with null. ASSERT cannot be used in a function that returns a value.
        return source != nullptr ? source->Instantiate(Scene()) : nullptr;
    }

    // A trunk ("Body") with partCount parts above it, each joined to the trunk; the first is "Head". Faces
    // under the head, an animator with the enemies' controller, and a counting control.
    StandInRole& BuildRole(int partCount) {
        engine::GameObject* root = Scene().CreateObject("Role");
        // The rig is put together inactive and switched on once at the end, when the role's joint,
        // body and face arrays are complete.
        root->SetActive(false);
        auto* role = root->AddComponent<StandInRole>();
        root->AddComponent<engine::Animator>(HumanoidAnimations::Find(HumanoidAnimations::Enemy));
        control = root->AddComponent<CountingControl>();
        engine::GameObject* trunk = AddPart(*root, "Body", {0, 0});
        // The trunk goes in first, so body 0 is the trunk and joint i belongs to body i + 1. With
        // two parts the bodies are Body, Head, Part1 and the joints those of Head and Part1.
        role->Rigidbody2DArray.push_back(trunk->GetComponent<engine::Rigidbody2D>());
        for (int i = 0; i < partCount; ++i) {
            const std::string name = i == 0 ? "Head" : "Part" + std::to_string(i);
            // Positions are relative to the trunk: Head at 60, Part1 at 120. With colliders 40
            // high that leaves a gap of 20 between neighbours, so parts do not touch.
            engine::GameObject* part = AddPart(*trunk, name, {0, 60.0f * (i + 1)});
            auto* joint = part->AddComponent<engine::HingeJoint2D>();
            joint->SetConnectedBody(trunk->GetComponent<engine::Rigidbody2D>());
            role->HingeJoint2DArray.push_back(joint);
            role->Rigidbody2DArray.push_back(part->GetComponent<engine::Rigidbody2D>());
        }
        // The faces hang under the head, so a role built with no parts has no faces either.
        if (partCount > 0) {
            engine::GameObject* head = trunk->FindChild("Head");
            // This order fixes the indices ShownFace returns: 0 normal, 1 hit, 2 dead, 3 vertigo.
            for (const char* face : {"FaceNormal", "FaceHit", "FaceDead", "FaceVertigo"}) {
                engine::GameObject* faceObject = Scene().CreateObject(face, head);
                role->FaceSrArray.push_back(faceObject->AddComponent<engine::SpriteRenderer>());
            }
        }
        root->SetActive(true);
        return *role;
    }

    static engine::GameObject* AddPart(engine::GameObject& parent, const std::string& name, engine::Vec2 at) {
        engine::GameObject* part = parent.GetScene().CreateObject(name, &parent);
        part->SetTag("Person");
        part->GetTransform().SetLocalPosition(at);
        // Kinematic bodies are not pulled by gravity, so the rig stays where it was built while
        // frames run.
        part->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        part->AddComponent<engine::BoxCollider2D>()->SetSize({40, 40});
        return part;
    }

    // Index of the face whose object is showing; -1 for none, -2 for more than one.
    static int ShownFace(const RoleBase& role) {
        int shown = -1;
        for (std::size_t i = 0; i < role.FaceSrArray.size(); ++i) {
            if (role.FaceSrArray[i]->GetGameObject().ActiveSelf()) {
                // Once -2, the result stays -2, because only -1 counts as none found yet. With
                // faces 1 and 3 showing, the value goes -1, 1, 1, -2.
                shown = shown == -1 ? static_cast<int>(i) : -2;
            }
        }
        return shown;
    }

    std::unique_ptr<engine::Engine> _engine = std::make_unique<engine::Engine>();
    RecordingRoleFeedback feedback;
    RecordingMeleeFeedback melee;
    // Set by BuildRole to the control of the role built last; null before that.
    CountingControl* control = nullptr;

private:
};

} // namespace rolestest
