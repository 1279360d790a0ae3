#pragma once

#include "engine/core/SceneService.h"
#include "game/services/SeamNotice.h"

// Placeholder until the settings are built: opening them shows nothing.
class SetView : public engine::SceneService<SetView> {
public:
    void Show() { _show.Write("settings: the settings view comes with the settings; nothing to show"); }

private:
    SeamNotice _show;
};
