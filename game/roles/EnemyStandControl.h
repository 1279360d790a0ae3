#pragma once

#include "game/roles/RoleControlBase.h"

// Stand-in behaviour of the enemy kinds whose controllers come later: the enemy stands where the waves put
// it and gets the common reactions (the angry mark when hit, cheering when the player loses). No attack.
class EnemyStandControl : public RoleControlBase {};
