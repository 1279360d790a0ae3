/*
 * Ties component names and field names to the C++ classes and members behind them, so that
 * templates can carry these components and their settings.
 */
#include "game/effects/EffectsComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/effects/AddGoldPrompt.h"
#include "game/effects/AddGoldPrompt2.h"
#include "game/effects/AddScorePrompt.h"
#include "game/effects/EffectMotion.h"
#include "game/effects/GoldLevelEffect.h"

void RegisterEffectsComponentTypes(engine::ComponentRegistry& registry) {
    // The strings are separate from the C++ identifiers: renaming a member here does not rename
    // its field, and changing a string breaks the templates that use the old one.
    registry.Add<AddScorePrompt>("AddScorePrompt")
        .Field("ScoreTxt", &AddScorePrompt::ScoreTxt)
        .Field("AddColor", &AddScorePrompt::AddColor)
        .Field("HeadShotColor", &AddScorePrompt::HeadShotColor)
        .Field("HitColor", &AddScorePrompt::HitColor);
    // Only the references are registered; the table of looks and the timings are constants in the
    // class, so changing them means changing code.
    registry.Add<AddGoldPrompt>("AddGoldPrompt")
        .Field("GoldTxt", &AddGoldPrompt::GoldTxt)
        .Field("GoldImg", &AddGoldPrompt::GoldImg)
        .Field("GoldImg2", &AddGoldPrompt::GoldImg2)
        .Field("GoldImg3", &AddGoldPrompt::GoldImg3);
    registry.Add<AddGoldPrompt2>("AddGoldPrompt2")
        .Field("GoldTxt", &AddGoldPrompt2::GoldTxt)
        .Field("GoldSr", &AddGoldPrompt2::GoldSr);
    registry.Add<EffectMotion>("EffectMotion")
        .Field("Velocity", &EffectMotion::Velocity)
        .Field("Spin", &EffectMotion::Spin)
        .Field("Pulse", &EffectMotion::Pulse)
        .Field("PulseRate", &EffectMotion::PulseRate)
        .Field("FadeDelay", &EffectMotion::FadeDelay)
        .Field("FadeTime", &EffectMotion::FadeTime);
    // The effect manager looks for this component on its coin template and logs an error when it
    // is absent.
    registry.Add<GoldLevelEffect>("GoldLevelEffect").Field("GoldObj", &GoldLevelEffect::GoldObj);
}
