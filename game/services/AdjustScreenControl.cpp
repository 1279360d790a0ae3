#include "game/services/AdjustScreenControl.h"

#include "engine/core/Log.h"

void AdjustScreenControl::Init() {
    RegisterInstance();
    engine::ScreenFit fit = engine::ScreenFit::Current();
    TrueWidth = fit.FittedSize().x;
    TrueHeight = fit.FittedSize().y;
    OffsetWidthHalf = fit.OffsetHalf().x;
    OffsetHeightHalf = fit.OffsetHalf().y;
    engine::Log::Info("{},{}", TrueWidth, TrueHeight);
}

void AdjustScreenControl::OnDestroy() {
    UnregisterInstance();
}
