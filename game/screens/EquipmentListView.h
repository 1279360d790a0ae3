#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

class EquipmentCellBase;

// What the three equipment lists share: one cell per catalogue entry made from the list's cell template,
// laid out from the top of the scrolled content, and the cells that come into view as the content scrolls.
class EquipmentListView : public engine::Component {
public:
    // Cell i stands at (CellLeft, -CellTop - CellStep * i) from the content's top left corner.
    static constexpr float CellStep = 232, CellHeight = 222, CellLeft = 10, CellTop = 10;

    // Set on the template: the cell template's name and the scrolled content.
    std::string CellTemplate;
    engine::Ref<engine::RectTransform> ContentTrans;

    // Builds the cells once; later calls do nothing.
    void Init();
    bool IsInited() const { return _isInited; }
    // Shows the list, clears the cells' seen marks, so that they are judged again.
    void Show();
    void Hide();
    bool IsShown() const;
    void RefreshView();
    // Scrolls to the top.
    void SetStartPos();
    // Scrolls the content so that the cell at index stands in the list's window.
    void ScrollToCell(int index);
    // Judges which cells are seen; only the shown list does work.
    void FrameUpdate();

    int CellCount() const { return static_cast<int>(_cells.size()); }
    EquipmentCellBase* CellAt(int index) const;
    // The index of the cell with that id; -1 when there is none.
    int IndexOf(int id) const;

    // The first and one past the last index of the cells seen at a scroll offset through a window of that
    // height, within a list of count cells.
    static std::pair<int, int> SeenRange(float scroll, float windowHeight, int count);
    // The height of the window the content scrolls in.
    float WindowHeight() const;

protected:
    // The ids in list order.
    virtual std::vector<int> CellIds() const = 0;
    // Gives a new cell its id.
    virtual void InitCell(EquipmentCellBase& cell, int id) = 0;
    // A cell that has just come into view.
    virtual void OnCellSeen(EquipmentCellBase& /*cell*/) {}

private:
    std::vector<engine::Ref<EquipmentCellBase>> _cells;
    bool _isInited = false;
};
