/*
 * Opens the reward view through the installed opener, and plays gold bursts from up to two objects
 * that are made when first needed and then replayed.
 */
#include "game/effects/GetEffectManager.h"

#include "engine/render/ParticleSystem.h"
#include "game/effects/RewardViewOpener.h"
#include "game/services/ResArchiveManager.h"

namespace {

template <typename Visit> void ForEachParticleSystem(engine::GameObject& obj, const Visit& visit) {
    // The true argument takes in inactive children too, so a hidden part of the burst is also set
    // up and played.
    for (engine::ParticleSystem* system : obj.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        visit(*system);
    }
}

} // namespace

void GetEffectManager::ShowView(int type, int id, int type2, int id2) {
    RewardViewOpener::Current().ShowEquipmentGetView(type, id, type2, id2);
}

void GetEffectManager::ShowGoldGetEffect(engine::Vec3 pos, int count) {
    // If the template could not be made, the reference stays empty and the next call tries again.
    if (!_goldGetEffectObj) {
        _goldGetEffectObj = MakeBurst(0);
    }
    if (_goldGetEffectObj) {
        Replay(*_goldGetEffectObj, pos);
    }
    // Count is used only for this choice: 0 or 1 plays one burst, 2 and 50 both play two.
    if (count < 2) {
        return;
    }
    if (!_goldGetEffectObj2) {
        _goldGetEffectObj2 = MakeBurst(SecondBurstDelay);
    }
    if (_goldGetEffectObj2) {
        Replay(*_goldGetEffectObj2, pos);
    }
}

engine::GameObject* GetEffectManager::MakeBurst(float startDelay) {
    ResArchiveManager* archive = ResArchiveManager::Instance();
    engine::GameObject* burst =
        archive != nullptr ? archive->InstantiateTemplate(GoldGetEffectName, nullptr) : nullptr;
    if (burst != nullptr) {
        ForEachParticleSystem(*burst, [startDelay](engine::ParticleSystem& system) {
            // Set once when the burst is made; as each burst keeps its own delay, replaying needs
            // no timer.
            system.Settings().startDelay = startDelay;
        });
    }
    return burst;
}

// Moved to pos and shown, its particles played from the start.
void GetEffectManager::Replay(engine::GameObject& burst, engine::Vec3 pos) {
    burst.GetTransform().SetPosition(pos);
    burst.SetActive(true);
    ForEachParticleSystem(burst, [](engine::ParticleSystem& system) {
        // Stopping first lets a burst that is still running from an earlier reward start over.
        system.Stop(true);
        system.Play();
    });
}
