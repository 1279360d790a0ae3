#pragma once

#include "engine/core/Component.h"

// The exit prompt the back key shows ("再按一次退出游戏"). Its object also carries an AutoActiveFalse that
// hides it 2 s (game time) after each showing; a back press while it shows quits the game.
class ExitGameTipView : public engine::Component {
public:
    bool IsShowing() const;
    void Show();

    // Hidden from the moment it is made, so that a back press in the very frame the views appear cannot
    // find it showing and quit.
    void Awake() override;
};
