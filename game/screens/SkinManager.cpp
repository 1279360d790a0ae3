/*
 * Holds the current theme and spreads a switch to the elements under both roots and to the
 * backdrops. The elements are not handed the theme: they read it back through the static
 * CurrentTheme, which needs the instance that Awake registers.
 */
#include "game/screens/SkinManager.h"

#include "game/screens/SkinBase.h"

SkinManager* SkinManager::Create(engine::Scene& scene, engine::GameObject* uiRoot,
                                 engine::GameObject* gameRoot) {
    auto* manager = scene.CreateObject("SkinManager")->AddComponent<SkinManager>();
    manager->UIParentTrans = uiRoot;
    manager->GameParentTrans = gameRoot;
    return manager;
}

void SkinManager::SetBackdrops(engine::GameObject* root) {
    if (root == nullptr) {
        return;
    }
    BgObj1 = root->FindChild("Bg1");
    BgObj2 = root->FindChild("Bg2");
    ShowBackdrops();
}

void SkinManager::SetSkinId(int skinId) {
    // Stored before any element redraws, because each ChangeSkin reads it back through
    // CurrentTheme.
    _skinId = skinId;
    std::vector<SkinBase*> members;
    for (const engine::Ref<engine::GameObject>& root : {UIParentTrans, GameParentTrans}) {
        if (const engine::GameObject* object = root.Get()) {
            // Finds one element per object at most, as GetComponent returns a single one.
            GetSelfComponent(*object, members);
        }
    }
    // The list is complete before the first redraw, so an element that adds children cannot
    // disturb the search.
    for (SkinBase* member : members) {
        member->ChangeSkin();
    }
    ShowBackdrops();
}

void SkinManager::ChangeSkin() {
    SetSkinId(_skinId == DefaultTheme ? FirstTheme : DefaultTheme);
}

int SkinManager::CurrentTheme() {
    const SkinManager* manager = Instance();
    return manager != nullptr && manager->_skinId == FirstTheme ? FirstTheme : DefaultTheme;
}

void SkinManager::ShowBackdrops() const {
    // Any id but 1 shows Bg2, in step with CurrentTheme.
    const bool first = _skinId == FirstTheme;
    if (engine::GameObject* backdrop = BgObj1.Get()) {
        backdrop->SetActive(first);
    }
    if (engine::GameObject* backdrop = BgObj2.Get()) {
        backdrop->SetActive(!first);
    }
}

void SkinManager::Awake() {
    RegisterInstance();
}

void SkinManager::OnDestroy() {
    UnregisterInstance();
}
