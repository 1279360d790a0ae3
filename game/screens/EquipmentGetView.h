#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"

class EquipmentGetCell;

// The popup that announces one or two items a reward has just granted: it grows in and hides itself a
// moment after the last Show.
class EquipmentGetView : public engine::SceneInstance<EquipmentGetView>, public engine::Component {
public:
    static constexpr double GrowSeconds = 0.5;
    static constexpr double HideSeconds = 1.5;

    engine::Ref<engine::GameObject> PanelTrans;
    engine::Ref<EquipmentGetCell> Cell1;
    engine::Ref<EquipmentGetCell> Cell2;

    // type 3 weapon, 4 helmet, 5 shield; a negative type2 or id2 shows the first item alone.
    void Show(int type, int id, int type2, int id2);
    void Hide();
    bool IsShowing() const { return GetGameObject().ActiveSelf(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void PlaceCell(EquipmentGetCell& cell, float x);

    float _cellOffset = 0;
};
