#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
class RectTransform;
class Scene;
} // namespace engine

// The loading screen shown until the resource packages are in memory: its bar fills with the registry's
// progress. It is part of the scene (made in code, not from a template, since it shows while the template
// package is still loading).
class LoadingView : public engine::Component {
public:
    // The rectangle of the filling bar (its pivot on its left edge, so it grows to the right).
    engine::Ref<engine::RectTransform> CoverTrans;

    // Builds the loading screen under the canvas, hidden until Init.
    static LoadingView* Create(engine::Scene& scene, engine::GameObject* canvas);

    // Takes the bar's size as it is now, its width as the full width, and shows the screen.
    void Init();
    void Hide();

    // Every frame while shown: the bar's width is the registry's progress times the full width.
    void Update() override;

private:
    engine::Vec2 _size;
    float _defaultWidth = 0;
};
