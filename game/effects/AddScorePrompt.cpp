/*
 * Init picks the text, colour and one of two motions for a hit-point change. Both motions start
 * from the object's current place, so it must be positioned first, and both finish fading about
 * 1.3 s after the call.
 */
#include "game/effects/AddScorePrompt.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"

void AddScorePrompt::Init(int score, bool isShowTag, bool isAdd) {
    if (ScoreTxt) {
        // The sign comes from isAdd alone, so score is passed as a plain amount: 12 reads "+12" or
        // "-12".
        ScoreTxt->SetText(fmt::format("{}{}", isAdd ? "+" : "-", score));
        ScoreTxt->SetColor(isAdd ? AddColor : isShowTag ? HeadShotColor : HitColor);
    }
    if (isAdd || isShowTag) {
        Pop();
    } else {
        Drift();
    }
}

void AddScorePrompt::Pop() {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + engine::Vec3{0, PopRise, 0});
    // The full size is read before the scale is zeroed; afterwards it would be lost and the number
    // would stay invisible.
    const engine::Vec3 full = transform.LocalScale() * PopScale;
    transform.SetLocalScale({0, 0, 0});
    engine::Tweens::DoScale(&GetGameObject(), full, PopTime);
    if (ScoreTxt) {
        engine::Tweens::DoFade(ScoreTxt.Get(), 0, FadeTime).SetDelay(PopTime + PopFadeDelay);
    }
}

void AddScorePrompt::Drift() {
    engine::Transform& transform = GetTransform();
    const engine::Vec3 start = transform.Position() + engine::Vec3{0, DriftRise, 0};
    transform.SetPosition(start);
    engine::Tweens::DoMove(&GetGameObject(), start + engine::Vec3{0, DriftMore, 0}, DriftTime)
        .OnComplete([text = ScoreTxt] {
            if (text) {
                engine::Tweens::DoFade(text.Get(), 0, FadeTime);
            }
        });
}
