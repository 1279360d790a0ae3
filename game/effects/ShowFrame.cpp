/*
 * Builds a canvas with one text node when the component wakes, then counts frames and turns the
 * count into a rate. Awake opens the first counting window, and Update closes it and opens the
 * next once it has lasted long enough. The label is held by a checked reference, so the rate is
 * still worked out when the label is gone.
 */
#include "game/effects/ShowFrame.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr engine::Color ReadoutColor{1, 0, 0, 1};
constexpr float ReadoutFontSize = 40;
// A 100 x 100 rectangle whose top left corner is 50 across and 10 down from the screen's.
constexpr engine::Vec2 ReadoutCorner{50, -10};
constexpr engine::Vec2 ReadoutSize{100, 100};
// Above every view.
constexpr int ReadoutSortOrder = 1000;

} // namespace

const engine::Label* ShowFrame::Readout() const {
    return _readout.Get();
}

void ShowFrame::Awake() {
    engine::GameObject& self = GetGameObject();
    self.AddComponent<engine::Canvas>()->SetSortOrder(ReadoutSortOrder);
    engine::GameObject* node = self.GetScene().CreateObject("FPS", &self);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->Place({0, 1}, {0, 1}, {0, 1}, ReadoutCorner, ReadoutSize);
    engine::Label* label = node->AddComponent<engine::Label>();
    label->SetColor(ReadoutColor);
    label->SetFontSize(ReadoutFontSize);
    label->SetAlign(engine::TextAlign::Left);
    label->SetVerticalAlignment(engine::VerticalAlign::Top);
    label->SetWrap(false);
    label->SetRaycastTarget(false);
    _readout = label;
    // Without this the first window would begin at 0 and take in the real time that passed before
    // the component woke.
    m_LastUpdateShowTime = engine::Clock().RealTime();
}

void ShowFrame::Update() {
    ++m_FrameUpdate;
    const double now = engine::Clock().RealTime();
    const double elapsed = now - m_LastUpdateShowTime;
    // Shorter windows only add to the count: at 0.004 s a frame the third frame closes the window,
    // and 3 / 0.012 gives 250.
    if (elapsed < m_UpdateShowDeltaTime) {
        return;
    }
    m_FPS = static_cast<float>(m_FrameUpdate / elapsed);
    m_FrameUpdate = 0;
    m_LastUpdateShowTime = now;
    if (_readout) {
        _readout->SetText(fmt::format("FPS: {:.1f}", m_FPS));
    }
}
