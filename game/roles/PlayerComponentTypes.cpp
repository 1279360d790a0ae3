/*
 * Binds the names used in templates to the player's aiming components, so that loading a template
 * can fill their fields.
 */
#include "game/roles/PlayerComponentTypes.h"

#include "game/roles/CasterRole.h"
#include "game/roles/LineControl.h"
#include "game/roles/NeZhaFaceControl.h"
#include "game/roles/PlayerControl.h"

void RegisterPlayerComponentTypes(engine::ComponentRegistry& registry) {
    // The quoted names are the templates' keys and must keep their exact spelling,
    // "NeZhaFaceContrl" included. "_maxForce" is bound to SetMaxForce, unlike the plain fields
    // beside it.
    registry.Add<PlayerControl>("PlayerControl")
        .Field("CasterRole", &PlayerControl::CasterRole)
        .Field("NeZhaFaceContrl", &PlayerControl::NeZhaFaceContrl)
        .Field("_maxForce", &PlayerControl::SetMaxForce);
    registry.Add<LineControl>("LineControl").Field("PointTransArray", &LineControl::PointTransArray);
    registry.Add<NeZhaFaceControl>("NeZhaFaceControl")
        .Field("FaceNormalObj", &NeZhaFaceControl::FaceNormalObj)
        .Field("FaceHeadshotObj", &NeZhaFaceControl::FaceHeadshotObj)
        .Field("FaceHelmetObjArray", &NeZhaFaceControl::FaceHelmetObjArray)
        .Field("FaceNoHelmetObjArray", &NeZhaFaceControl::FaceNoHelmetObjArray);
}
