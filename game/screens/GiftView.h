#pragma once

#include "engine/core/Component.h"

// The equipment screen's gift tab. The gift packs come with the shop; until then the tab shows its
// placeholder and these calls only say, once, that there is nothing to do.
class GiftView : public engine::Component {
public:
    void Init();
    void FrameUpdate();
    void Show();
    void Hide();

private:
    bool _isInitLogged = false;
    bool _isFrameLogged = false;
};
