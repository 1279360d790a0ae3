/*
 * Init turns one amount into a text, a picture and a placement, then starts a chain of tweens that
 * runs without further calls.
 */
#include "game/effects/AddGoldPrompt.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// The first match wins, so Looks must stay sorted from the highest minGold down: 7 misses 15 and
// takes the row for 5. A negative amount matches no row and gets the last.
const AddGoldPrompt::Look& AddGoldPrompt::LookFor(int gold) {
    for (const Look& look : Looks) {
        if (gold >= look.minGold) {
            return look;
        }
    }
    return Looks.back();
}

void AddGoldPrompt::Init(int gold) {
    const Look& look = LookFor(gold);
    if (GoldTxt) {
        GoldTxt->SetText(fmt::format("+{}", gold));
    }
    const auto pictures = Pictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i]) {
            pictures[i]->GetGameObject().SetActive(static_cast<int>(i) == look.picture);
        }
    }
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition({look.x, StartY, 0});
    transform.SetLocalScale({look.scale, look.scale, 1});
    // The fade is chained to the slide's end and holds its own references, tested again at that
    // moment.
    engine::Tweens::DoLocalMove(&GetGameObject(), {look.x, 0, 0}, SlideTime)
        .OnComplete([text = GoldTxt, picture = pictures[look.picture]] {
            if (text) {
                engine::Tweens::DoFade(text.Get(), 0, FadeTime);
            }
            if (picture) {
                engine::Tweens::DoFade(picture.Get(), 0, FadeTime);
            }
        });
}
