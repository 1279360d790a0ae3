#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// A window onto a taller content: a drag that starts inside the window moves the content up and down
// between its top and its bottom, and the content draws only inside the window's height. A press that
// turns into a drag lets go of the button it began on, so scrolling presses nothing.
class ScrollContent : public engine::Component {
public:
    // A press moves this far (design units) before it counts as a drag.
    static constexpr float DragThreshold = 20;

    // Set on the template: the scrolled content (anchored to the window's top).
    engine::Ref<engine::RectTransform> Content;

    // The highest offset: how far the content's bottom lies below the window's.
    float MaxOffset() const;
    // Scrolls to an offset, kept between 0 (the top) and MaxOffset.
    void ScrollTo(float offset);

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::RectTransform* Window() const;
    bool IsPressOnWindow() const;

    bool _isTracking = false;
    bool _isDragging = false;
    float _pressY = 0;
    float _pressOffset = 0;
};
