#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The face sprites of player models that have their own: the headshot face, and the parts of the face that
// a helmet covers. Optional on the player's character.
class NeZhaFaceControl : public engine::Component {
public:
    // Faces switched per side: the first two objects of each array.
    static constexpr std::size_t SwitchedFaceCount = 2;

    engine::Ref<engine::GameObject> FaceNormalObj;
    engine::Ref<engine::GameObject> FaceHeadshotObj;
    std::vector<engine::Ref<engine::GameObject>> FaceHelmetObjArray;
    std::vector<engine::Ref<engine::GameObject>> FaceNoHelmetObjArray;

    void ChangeHeadshot(bool isHeadshot);
    // The worn helmet, or null; the faces follow it at once and at the end of every frame.
    void SetHelmet(engine::Component* helmet);

    void LateUpdate() override;

private:
    void Refresh();

    engine::Ref<engine::Component> _helmet;
};
