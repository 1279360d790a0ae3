#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

// A debug readout of the frame rate in the top left corner of the screen, on real time: frames counted
// over the real time since the last reading, read again whenever at least m_UpdateShowDeltaTime passed.
// The game adds it with --show-fps.
class ShowFrame : public engine::Component {
public:
    static constexpr double m_UpdateShowDeltaTime = 0.01;

    float FPS() const { return m_FPS; }
    // The label the rate is written to.
    const engine::Label* Readout() const;

    void Awake() override;
    void Update() override;

private:
    double m_LastUpdateShowTime = 0;
    int m_FrameUpdate = 0;
    float m_FPS = 0;
    engine::Ref<engine::Label> _readout;
};
