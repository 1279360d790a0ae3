/*
 * Answers the static queries from the registered instance, or with the design size and zero
 * offsets while none is registered. Init registers the instance and copies the fit into its
 * fields, SetOffsets later replaces the offsets alone, and OnDestroy withdraws the instance.
 */
#include "game/services/AdjustScreenControl.h"

#include "engine/core/Log.h"

namespace {

// Holds the null check for the four getters; read runs only on a live instance, otherwise unfitted
// is the answer.
template <typename Read> float Published(Read read, float unfitted) {
    const AdjustScreenControl* control = AdjustScreenControl::Instance();
    return control != nullptr ? read(*control) : unfitted;
}

} // namespace

float AdjustScreenControl::TrueWidth() {
    return Published([](const AdjustScreenControl& c) { return c._trueWidth; }, ResizeWidth);
}

float AdjustScreenControl::TrueHeight() {
    return Published([](const AdjustScreenControl& c) { return c._trueHeight; }, ResizeHeight);
}

float AdjustScreenControl::OffsetWidthHalf() {
    return Published([](const AdjustScreenControl& c) { return c._offsetWidthHalf; }, 0);
}

float AdjustScreenControl::OffsetHeightHalf() {
    return Published([](const AdjustScreenControl& c) { return c._offsetHeightHalf; }, 0);
}

void AdjustScreenControl::Init() {
    RegisterInstance();
    engine::ScreenFit fit = engine::ScreenFit::Current();
    _trueWidth = fit.FittedSize().x;
    _trueHeight = fit.FittedSize().y;
    _offsetWidthHalf = fit.OffsetHalf().x;
    _offsetHeightHalf = fit.OffsetHalf().y;
    engine::Log::Info("{},{}", _trueWidth, _trueHeight);
}

// Lasts until the next Init, which overwrites both values with the fitted ones.
void AdjustScreenControl::SetOffsets(float offsetWidthHalf, float offsetHeightHalf) {
    _offsetWidthHalf = offsetWidthHalf;
    _offsetHeightHalf = offsetHeightHalf;
}

void AdjustScreenControl::OnDestroy() {
    UnregisterInstance();
}
