/*
 * Plays the beam's short life from Awake: it stretches to full length in 0.1 seconds, starts
 * fading at 0.5 and is destroyed at 1.5.
 */
#include "game/weapons/WeaponEffect13Special.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void WeaponEffect13Special::Awake() {
    engine::GameObject* self = &GetGameObject();
    self->GetTransform().SetLocalScale({0, 1, 1});
    engine::Tweens::DoScale(self, engine::Vec3{1, 1, 1}, GrowSeconds);
    if (!Sr) {
        Sr = self->GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    if (!Sr) {
        // With no sprite to fade, the object still goes after the same 1.5 seconds.
        engine::Destroy(self, FadeDelay + FadeSeconds);
        return;
    }
    engine::Tweens::DoFade(Sr.Get(), 0, FadeSeconds).SetDelay(FadeDelay).OnComplete([self] {
        engine::Destroy(self);
    });
}
