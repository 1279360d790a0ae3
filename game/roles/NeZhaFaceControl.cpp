/*
 * Switches a player model's face sprites between normal and headshot, and between bare and
 * helmeted. The two choices are independent.
 */
#include "game/roles/NeZhaFaceControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (object) {
        object->SetActive(isActive);
    }
}

void SetFirstActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool isActive) {
    // A template may list fewer objects than SwitchedFaceCount; the smaller count keeps the loop
    // inside the array.
    const std::size_t count = std::min(objects.size(), NeZhaFaceControl::SwitchedFaceCount);
    for (std::size_t i = 0; i < count; ++i) {
        SetActive(objects[i], isActive);
    }
}

} // namespace

void NeZhaFaceControl::ChangeHeadshot(bool isHeadshot) {
    SetActive(FaceHeadshotObj, isHeadshot);
    SetActive(FaceNormalObj, !isHeadshot);
}

void NeZhaFaceControl::SetHelmet(engine::Component* helmet) {
    _helmet = helmet;
    Refresh();
}

void NeZhaFaceControl::LateUpdate() {
    // Repeated each frame because nothing calls SetHelmet when the helmet object is destroyed;
    // only the emptied reference tells.
    Refresh();
}

// A helmet that is gone (knocked off and destroyed) shows the bare face again.
void NeZhaFaceControl::Refresh() {
    const bool hasHelmet = static_cast<bool>(_helmet);
    SetFirstActive(FaceHelmetObjArray, hasHelmet);
    SetFirstActive(FaceNoHelmetObjArray, !hasHelmet);
}
