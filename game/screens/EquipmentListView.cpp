/*
 * Builds a vertical column of cells, one for each id from CellIds, and reports those that scroll
 * into view. Init has to run before the rest is useful, since the other methods work on the cells
 * and content height it sets up. FrameUpdate turns the scroll offset into a range of indices and
 * compares it with each cell's looked flag, so OnCellSeen is called on entering the view and not
 * on every frame. Layout, scrolling and the seen range all rely on the same CellStep, so rows must
 * stay evenly spaced.
 */
#include "game/screens/EquipmentListView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/EquipmentCellBase.h"
#include "game/services/ResArchiveManager.h"

void EquipmentListView::Init() {
    if (_isInited) {
        return;
    }
    _isInited = true;
    ResArchiveManager* archive = ResArchiveManager::Instance();
    if (!ContentTrans || archive == nullptr) {
        engine::Log::Error("equipment list {} has no content or no registry", GetGameObject().Path());
        return;
    }
    int index = 0;
    for (int id : CellIds()) {
        engine::GameObject* object =
            archive->InstantiateTemplate(CellTemplate, &ContentTrans->GetGameObject());
        auto* cell = object != nullptr ? object->GetComponent<EquipmentCellBase>() : nullptr;
        if (cell == nullptr) {
            engine::Log::Error("cell template {} makes no equipment cell", CellTemplate);
            return;
        }
        object->SetName(fmt::format("Cell{}", index));
        if (auto* rect = object->GetComponent<engine::RectTransform>()) {
            // Upward is positive, so rows go down into negative y: index 2 lies at -CellTop - 2 *
            // CellStep.
            rect->Place({0, 1}, {0, 1}, {0, 1}, {CellLeft, -CellTop - CellStep * index}, rect->SizeDelta());
        }
        InitCell(*cell, id);
        _cells.emplace_back(cell);
        ++index;
    }
    const float lastY = _cells.empty() ? 0 : -CellTop - CellStep * static_cast<float>(_cells.size() - 1);
    const engine::Vec2 size = ContentTrans->SizeDelta();
    // lastY is zero or below, so subtracting it adds the depth of the last row. Three cells give
    // CellHeight + CellTop + 2 * CellStep + 5; an empty list gives CellHeight + 5.
    ContentTrans->SetSizeDelta({size.x, CellHeight - lastY + 5});
}

void EquipmentListView::Show() {
    GetGameObject().SetActive(true);
    for (const auto& cell : _cells) {
        if (cell) {
            // With the flags cleared, the next FrameUpdate reports the cells in view again, even
            // if the scroll has not moved.
            cell->ResetSome();
        }
    }
}

void EquipmentListView::Hide() {
    GetGameObject().SetActive(false);
}

bool EquipmentListView::IsShown() const {
    return GetGameObject().ActiveSelf();
}

void EquipmentListView::RefreshView() {
    for (const auto& cell : _cells) {
        if (cell) {
            cell->RefreshView();
        }
    }
}

void EquipmentListView::SetStartPos() {
    if (ContentTrans) {
        ContentTrans->SetAnchoredPosition({ContentTrans->AnchoredPosition().x, 0});
    }
}

void EquipmentListView::ScrollToCell(int index) {
    if (!ContentTrans || index < 0) {
        return;
    }
    const float window = WindowHeight();
    // Content shorter than the window gives 0, which also keeps the upper bound of the clamp from
    // falling below the lower one.
    const float most = std::max(0.0f, ContentTrans->SizeDelta().y - window);
    // Puts the row in the middle of the window. With a step of 100 and a window of 500, index 4
    // gives 400 - 200 = 200, while index 0 gives -200 and is clamped to 0.
    const float wanted = CellStep * static_cast<float>(index) - (window - CellStep) / 2;
    ContentTrans->SetAnchoredPosition({ContentTrans->AnchoredPosition().x, std::clamp(wanted, 0.0f, most)});
}

// The content's parent is the window; without one the list has no height to show.
float EquipmentListView::WindowHeight() const {
    engine::GameObject* window = ContentTrans ? ContentTrans->GetGameObject().Parent() : nullptr;
    auto* rect = window != nullptr ? window->GetComponent<engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->Size().y : 0;
}

EquipmentCellBase* EquipmentListView::CellAt(int index) const {
    if (index < 0 || index >= CellCount()) {
        return nullptr;
    }
    return _cells[index].Get();
}

int EquipmentListView::IndexOf(int id) const {
    for (int i = 0; i < CellCount(); ++i) {
        if (_cells[i] && _cells[i]->Id() == id) {
            return i;
        }
    }
    return -1;
}

// An offset past either end of the list (overscroll) still gives indices inside it.
std::pair<int, int> EquipmentListView::SeenRange(float scroll, float windowHeight, int count) {
    // Rows partly in the window count as seen, and last is exclusive. With a step of 100, a window
    // of 500 and a scroll of 250, first is 2 and last is 8, so rows 2 to 7 are seen if the list is
    // that long.
    const int first = static_cast<int>(std::trunc(scroll / CellStep));
    const int last = static_cast<int>(std::ceil((windowHeight + scroll) / CellStep));
    return {std::clamp(first, 0, count), std::clamp(last, 0, count)};
}

void EquipmentListView::FrameUpdate() {
    if (!IsShown() || !ContentTrans) {
        return;
    }
    const auto [first, last] = SeenRange(ContentTrans->AnchoredPosition().y, WindowHeight(), CellCount());
    for (int i = 0; i < CellCount(); ++i) {
        EquipmentCellBase* cell = _cells[i].Get();
        if (cell == nullptr) {
            continue;
        }
        const bool isSeen = i >= first && i < last;
        if (!isSeen) {
            // Leaving the window clears the flag, so the cell is reported again when it scrolls
            // back.
            cell->SetIsLooked(false);
        } else if (!cell->IsLooked()) {
            cell->SetIsLooked(true);
            OnCellSeen(*cell);
        }
    }
}
