#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"

namespace engine {
class Scene;
}

class EquipmentView;
class ExitGameTipView;
class NoNetworkTipView;
class PlayView;
class StartView;
class WeaponLevelUpView;

// Makes the permanent views once the resource packages are in, keeps them, owns the full-screen input cover,
// and decides what the back key and the network state show. Lives on the canvas.
class UIManager : public engine::SceneInstance<UIManager>, public engine::Component {
public:
    // Set in the scene: the parent of every view, and the input cover (hidden at start).
    engine::Ref<engine::GameObject> ContentParentTrans;
    engine::Ref<engine::GameObject> AllCover;

    // The scene's parts of the view layer, under the canvas: a full-screen parent for the views and the
    // cover in front of everything, created hidden.
    static engine::GameObject* CreateContentParent(engine::Scene& scene, engine::GameObject* canvas);
    static engine::GameObject* CreateAllCover(engine::Scene& scene, engine::GameObject* canvas);

    void Init();
    // Makes the views in their drawing order (each in front of the ones before it).
    void LoadUIComplete();
    void ShowOrHideAllCover(bool isShow);
    // False when the exit prompt already shows (the caller then quits); otherwise shows it and gives true,
    // also before the views exist, when there is nothing to show.
    bool ShowExitGameTipView();
    // Ignored until the notice exists.
    void ShowOrHideNoNetworkTipView(bool isVisible);

    // The views made so far; null before LoadUIComplete.
    StartView* GetStartView() const;
    ExitGameTipView* GetExitGameTipView() const;
    NoNetworkTipView* GetNoNetworkTipView() const;

    void OnDestroy() override;

private:
    // Instantiates the template under ContentParentTrans; null (logged) when there is no such template.
    engine::GameObject* InstantiateView(const std::string& nameStr);
    template <typename T> T* CreateView(const std::string& nameStr) {
        engine::GameObject* root = InstantiateView(nameStr);
        return root != nullptr ? root->GetComponent<T>() : nullptr;
    }

    engine::Ref<StartView> _startView;
    engine::Ref<PlayView> _playView;
    engine::Ref<EquipmentView> _equipmentView;
    engine::Ref<WeaponLevelUpView> _weaponLevelUpView;
    // Its view class comes with the consent notice; until then the view is kept as an object.
    engine::Ref<engine::GameObject> _gdprView;
    engine::Ref<ExitGameTipView> _exitGameTipView;
    engine::Ref<NoNetworkTipView> _noNetworkTipView;
};
