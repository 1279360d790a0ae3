#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Scene;
}

// On the scenery root: switches between the menu background and the theme background of the current
// level, and fades the full-screen cover in before a boss and out again. The cover is drawn over the
// scenery and under everything else. The scenery below the clouds is kept as the frame's backdrop.
class BgControl : public engine::SceneInstance<BgControl>, public engine::Component {
public:
    static constexpr int ThemeCount = 3;
    static constexpr double CoverFadeSeconds = 0.5;
    // The menu background's art and the cover's sprite, from the resource packages.
    static constexpr const char* MenuBgTemplate = "BgMain";
    static constexpr const char* CoverSpriteType = "Bg";
    static constexpr const char* CoverSpriteNumber = "Cover";
    static constexpr int CoverOrderInLayer = 100;
    // The drifting clouds sort from here up, over the still scenery (which they never overlap); the still
    // scenery below is drawn once into the backdrop texture and copied to each frame.
    static constexpr int DriftingOrderInLayer = 50;

    // The scenery root of the scene, "Bg", with its parts: "BgParent" (the theme backgrounds' parent),
    // "BgMain" (the menu background) and "Cover".
    static BgControl* Create(engine::Scene& scene);

    // Set in the scene.
    engine::Ref<engine::SpriteRenderer> CoverSr;
    engine::Ref<engine::GameObject> BgParentObj;
    engine::Ref<engine::GameObject> BgMainObj;

    // Once the packages are loaded: makes the menu background's art, shown, and the three theme
    // backgrounds, hidden; the cover starts transparent.
    void Init();
    // At a level start: the theme background of the level instead of the menu background.
    void ConfirmBg();
    // Back on the start screen: the menu background only.
    void ShowMainBg();
    void ShowCover();
    void HideCover();
    // Shows or hides the whole scenery (a debug switch).
    void SwitchBgVisible();
    void OnDestroy() override;

    // The background of theme 1 to 3 ("Bg1" to "Bg3"); null outside that range or before Init.
    engine::GameObject* ThemeBg(int themeIndex) const;

private:
    void DressScenePieces();
    void ShowOnlyTheme(int themeIndex);
    void FadeCover(float alpha);

    std::vector<engine::Ref<engine::GameObject>> _bgObjList;
    engine::Color _alphaColor{1, 1, 1, 0};
};
