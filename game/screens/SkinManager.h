#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneService.h"

// The interface's current look theme (1 or 2; every run starts with 2). A switch tells every skinned
// element under the two roots to take the new theme and swaps the two themes' own backdrops.
class SkinManager : public engine::SceneInstance<SkinManager>, public engine::Component {
public:
    static constexpr int FirstTheme = 1;
    static constexpr int DefaultTheme = 2;

    engine::Ref<engine::GameObject> UIParentTrans;
    engine::Ref<engine::GameObject> GameParentTrans;
    engine::Ref<engine::GameObject> BgObj1;
    engine::Ref<engine::GameObject> BgObj2;

    int SkinId() const { return _skinId; }
    void SetSkinId(int skinId);
    // To the other theme: 2 becomes 1, anything else 2.
    void ChangeSkin();
    // The theme the members draw: 1 only for theme 1, theme 2 for any other value or without a manager.
    static int CurrentTheme();

    // Appends the T of every object under root, depth first in child order, the root itself left out and
    // inactive objects searched too.
    template <typename T>
    static void GetSelfComponent(const engine::GameObject& root, std::vector<T*>& list) {
        for (engine::GameObject* child : root.Children()) {
            if (T* found = child->GetComponent<T>()) {
                list.push_back(found);
            }
            GetSelfComponent(*child, list);
        }
    }

    // The scene's manager over the two roots, made before any skinned element.
    static SkinManager* Create(engine::Scene& scene, engine::GameObject* uiRoot,
                               engine::GameObject* gameRoot);
    // Takes the backdrops "Bg1" and "Bg2" under root and shows the current theme's.
    void SetBackdrops(engine::GameObject* root);

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowBackdrops() const;

    int _skinId = DefaultTheme;
};
