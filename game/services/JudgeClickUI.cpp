/*
 * A press must begin in this frame before the interface is hit-tested at the pointer's position.
 */
#include "game/services/JudgeClickUI.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

bool JudgeClickUI::IsClickUI() const {
    if (!engine::Input::GetPointerDown()) {
        return false;
    }
    return engine::EventSystem::IsPointerOverElement(engine::Input::GetPointerScreenPosition());
}
