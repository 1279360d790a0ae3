#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneService.h"
#include "engine/render/ScreenFit.h"

// On the main camera: fits the portrait design area to the screen once at start-up and publishes the
// fitted size and how far each edge moved, so that things placed near an edge can follow it. The camera
// fits its view with the same ScreenFit, so one world unit is one design unit and its orthographic size
// is TrueHeight / 2. The figures belong to the scene: a new launch fits again.
class AdjustScreenControl : public engine::SceneInstance<AdjustScreenControl>, public engine::Component {
public:
    // The design resolution; tied to the renderer's, so the published figures and the camera agree.
    static constexpr int ResizeWidth = static_cast<int>(engine::ScreenFit::DesignWidth);
    static constexpr int ResizeHeight = static_cast<int>(engine::ScreenFit::DesignHeight);

    // The fitted figures of the running scene's camera: the design area and no offsets while there is none.
    static float TrueWidth();
    static float TrueHeight();
    static float OffsetWidthHalf();
    static float OffsetHeightHalf();

    // Fits to the current screen size in pixels (engine::Screen).
    void Init();
    // Publishes the given edge offsets in place of the fitted ones (to place things as on another screen).
    void SetOffsets(float offsetWidthHalf, float offsetHeightHalf);
    void OnDestroy() override;

private:
    float _trueWidth = static_cast<float>(ResizeWidth);
    float _trueHeight = static_cast<float>(ResizeHeight);
    float _offsetWidthHalf = 0;
    float _offsetHeightHalf = 0;
};
