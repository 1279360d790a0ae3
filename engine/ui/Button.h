#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;
class VectorSprite;

// A pressable interface element. The event system presses it when a press begins on it (or on a graphic
// below it in the hierarchy) and clicks it when the press ends on it; a press that leaves it and ends
// elsewhere clicks nothing. Its target graphic (the first graphic on its own object unless set) shows the
// state: tinted while pressed, dimmed while not interactable. Given state sprites, a target image also
// swaps its drawing with the state.
class Button : public Component {
public:
    using SpritePtr = std::shared_ptr<const VectorSprite>;
    // What a target image shows in each state; a state without its own sprite shows the normal one. All
    // empty (the default): the button leaves the image's sprite alone.
    struct StateSprites {
        SpritePtr normal;
        SpritePtr pressed;
        SpritePtr disabled;
    };

    static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color DisabledTint{0.62f, 0.62f, 0.62f, 0.7f};

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    const StateSprites& GetStateSprites() const { return _stateSprites; }
    void SetStateSprites(StateSprites sprites);

    // Listeners run in the order they were added; one that throws is reported and the rest still run.
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    // Runs the listeners now, as a completed press does.
    void Click();

    bool IsPressed() const { return _pressed; }
    // The event system's view of the pointer: down on the button or not.
    void SetPressed(bool pressed);

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshTint();
    void RefreshSprite(Graphic& graphic) const;

    StateSprites _stateSprites;
    std::vector<std::function<void()>> _listeners;
    Ref<Graphic> _targetGraphic;
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace engine
