#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdProvider.h"

namespace engine {

class GameObject;
class Label;
class Scene;

// The demo provider's full-screen placeholder advertisement: its own interface root drawn above every
// other, with a cover that takes every press, a label saying it is a placeholder and a countdown on real
// time (the fixed frame time when headless), so it runs out while game time is held. It closes by itself
// when the countdown ends; a close button appears after a moment and ends it early.
class DemoAdvertisementView : public Component {
public:
    // onEnd is called once, with whether the advertisement ran to its end; the view then destroys itself.
    static DemoAdvertisementView* Create(Scene& scene, AdFormat format, std::function<void(bool)> onEnd);

    // Seconds of real time.
    static constexpr double Duration = 5;
    static constexpr double CloseButtonDelay = 2;
    // Above every canvas the game makes.
    static constexpr int SortOrder = 10000;

    void Update() override;
    // What the close button does.
    void CloseEarly();

    double Remaining() const { return _remaining; }
    bool IsCloseButtonShown() const;

private:
    void Build(AdFormat format);
    GameObject* AddLabel(const std::string& name, const std::string& text, float y, float fontSize);
    void BuildCloseButton();
    void RefreshCountdown();
    void Finish(bool watchedToEnd);

    std::function<void(bool)> _onEnd;
    double _remaining = Duration;
    Ref<Label> _countdown;
    Ref<GameObject> _closeButton;
};

} // namespace engine
