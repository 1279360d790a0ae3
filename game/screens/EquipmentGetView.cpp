/*
 * Presents one or two items in a popup that closes itself. Awake measures the layout and hides the
 * object; Show fills the cells, grows the panel and schedules Hide, which stops the lights and the
 * pending call.
 */
#include "game/screens/EquipmentGetView.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/EquipmentGetCell.h"

void EquipmentGetView::Awake() {
    RegisterInstance();
    if (Cell2) {
        if (auto* rect = Cell2->GetGameObject().GetComponent<engine::RectTransform>()) {
            // Read before Show moves anything. If Cell2 stands at x 120, a pair is placed at -120
            // and 120, and a single item at 0.
            _cellOffset = rect->AnchoredPosition().x;
        }
    }
    GetGameObject().SetActive(false);
}

void EquipmentGetView::OnDestroy() {
    UnregisterInstance();
}

void EquipmentGetView::PlaceCell(EquipmentGetCell& cell, float x) {
    if (auto* rect = cell.GetGameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({x, 0});
    }
}

void EquipmentGetView::Show(int type, int id, int type2, int id2) {
    GetGameObject().SetActive(true);
    // Both values must be present for a second item; 0 counts as present.
    const bool isTwo = type2 >= 0 && id2 >= 0;
    if (Cell1) {
        Cell1->Fill(type, id);
        PlaceCell(*Cell1, isTwo ? -_cellOffset : 0);
        Cell1->StartLight();
    }
    if (Cell2) {
        Cell2->GetGameObject().SetActive(isTwo);
        if (isTwo) {
            Cell2->Fill(type2, id2);
            PlaceCell(*Cell2, _cellOffset);
            Cell2->StartLight();
        }
    }
    if (engine::GameObject* panel = PanelTrans.Get()) {
        // A Show during the growth stops it and lets the panel grow from nothing again.
        engine::Tweens::Kill(panel);
        panel->GetTransform().SetLocalScale({0, 0, 1});
        engine::Tweens::DoScale(panel, 1, GrowSeconds);
    }
    // A second Show restarts the wait instead of adding another.
    engine::Tweens::Kill(this);
    engine::Tweens::DelayedCall(
        HideSeconds,
        [self = engine::Ref<EquipmentGetView>(this)] {
            if (self) {
                self->Hide();
            }
        },
        this);
}

void EquipmentGetView::Hide() {
    // Hide can also be called before the wait ends, so the scheduled call is cancelled here.
    engine::Tweens::Kill(this);
    for (const engine::Ref<EquipmentGetCell>& cell : {Cell1, Cell2}) {
        if (cell) {
            cell->StopLight();
        }
    }
    GetGameObject().SetActive(false);
}
