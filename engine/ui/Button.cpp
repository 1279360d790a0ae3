/*
 * Keeps a button's graphic in step with its state and calls the click listeners. Changes to the
 * state, the target graphic or the sprites all end in RefreshTint, which sets the tint and then
 * the sprite; disabled wins over pressed in both.
 */
#include "engine/ui/Button.h"

#include "engine/core/ErrorReporter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) {
        // Without this, a button disabled while held would look pressed once it is enabled again.
        _pressed = false;
    }
    RefreshTint();
}

Graphic* Button::TargetGraphic() const {
    // A graphic set explicitly wins; without one, the object's own Graphic is used.
    if (Graphic* graphic = _targetGraphic.Get()) {
        return graphic;
    }
    return GetGameObject().GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = TargetGraphic(); old != nullptr && old != graphic) {
        // The old graphic goes back to white, or it would keep the pressed or disabled tint for
        // good.
        old->SetStateTint({1, 1, 1, 1});
    }
    _targetGraphic = graphic;
    RefreshTint();
}

void Button::SetStateSprites(StateSprites sprites) {
    _stateSprites = std::move(sprites);
    RefreshTint();
}

void Button::AddListener(std::function<void()> listener) {
    _listeners.push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
    _listeners.clear();
}

void Button::Click() {
    // A listener may change the list (or destroy the button at the end of the frame): call a copy.
    const std::vector<std::function<void()>> listeners = _listeners;
    for (const std::function<void()>& listener : listeners) {
        ErrorReporter::GuardCall(this, "OnClick", listener);
    }
}

void Button::SetPressed(bool pressed) {
    _pressed = pressed && _interactable;
    RefreshTint();
}

void Button::OnEnable() {
    RefreshTint();
}

void Button::OnDisable() {
    _pressed = false;
    RefreshTint();
}

void Button::RefreshTint() {
    // TargetGraphic needs the game object, so the button must be attached before anything is drawn
    // from its state.
    Graphic* graphic = GetGameObjectOrNull() != nullptr ? TargetGraphic() : nullptr;
    if (graphic == nullptr) {
        return;
    }
    graphic->SetStateTint(!_interactable ? DisabledTint : _pressed ? PressedTint : Color{1, 1, 1, 1});
    RefreshSprite(*graphic);
}

void Button::RefreshSprite(Graphic& graphic) const {
    auto* image = dynamic_cast<Image*>(&graphic);
    const StateSprites& s = _stateSprites;
    // With no state sprites set, the image keeps the sprite it has.
    if (image == nullptr || (!s.normal && !s.pressed && !s.disabled)) {
        return;
    }
    const SpritePtr& state = !_interactable ? s.disabled : _pressed ? s.pressed : s.normal;
    // A state without its own sprite falls back to the normal one.
    image->SetSprite(state ? state : s.normal);
}

} // namespace engine
