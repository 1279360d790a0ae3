/*
 * Init writes the amount and chains two tweens, a 0.3 s rise and then a 1 s fade of text and coin
 * together.
 */
#include "game/effects/AddGoldPrompt2.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"

void AddGoldPrompt2::Init(int gold) {
    if (GoldTxt) {
        GoldTxt->SetText(fmt::format("+{}", gold));
    }
    // The rise is measured from the current world position, so the object must be placed before
    // Init is called.
    const engine::Vec3 start = GetTransform().Position();
    engine::Tweens::DoMove(&GetGameObject(), start + engine::Vec3{0, Rise, 0}, RiseTime)
        .OnComplete([text = GoldTxt, coin = GoldSr] {
            if (text) {
                engine::Tweens::DoFade(text.Get(), 0, FadeTime);
            }
            if (coin) {
                engine::Tweens::DoFade(coin.Get(), 0, FadeTime);
            }
        });
}
