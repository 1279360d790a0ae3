#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneService.h"
#include "engine/render/ScreenFit.h"

// On the main camera: fits the portrait design area to the screen once at start-up and publishes the
// fitted size and how far each edge moved, so that things placed near an edge can follow it. The camera
// fits its view with the same ScreenFit, so one world unit is one design unit and its orthographic size
// is TrueHeight / 2.
class AdjustScreenControl : public engine::SceneInstance<AdjustScreenControl>, public engine::Component {
public:
    // The design resolution; tied to the renderer's, so the published figures and the camera agree.
    static constexpr int ResizeWidth = static_cast<int>(engine::ScreenFit::DesignWidth);
    static constexpr int ResizeHeight = static_cast<int>(engine::ScreenFit::DesignHeight);

    static inline float TrueWidth = static_cast<float>(ResizeWidth);
    static inline float TrueHeight = static_cast<float>(ResizeHeight);
    static inline float OffsetWidthHalf = 0;
    static inline float OffsetHeightHalf = 0;

    // Fits to the current screen size in pixels (engine::Screen).
    void Init();
    void OnDestroy() override;
};
