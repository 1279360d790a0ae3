/*
 * Lights up the struck part's own sprite; a part without one is left alone.
 */
#include "game/roles/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void HitFlash::Flash(engine::GameObject& part) {
    if (auto* sprite = part.GetComponent<engine::SpriteRenderer>()) {
        sprite->Flash(FlashColor, Seconds);
    }
}
