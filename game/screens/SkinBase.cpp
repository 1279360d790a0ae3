/*
 * Tells skinned elements whether theme 1 is the one to draw.
 */
#include "game/screens/SkinBase.h"

#include "game/screens/SkinManager.h"

bool SkinBase::IsFirstTheme() {
    return SkinManager::CurrentTheme() == SkinManager::FirstTheme;
}
