#include "game/boot/GameGoldCounterLocator.h"

#include "engine/render/Camera.h"
#include "engine/render/ScreenFit.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/StartView.h"

engine::Vec3 GameGoldCounterLocator::GoldTransPosition() {
    const StartView* view = StartView::Instance();
    const engine::Camera* camera = engine::Camera::Main();
    if (view == nullptr || !view->GoldTrans || camera == nullptr) {
        return {};
    }
    // The counter lives in the overlay's design units; the screen joins the two spaces.
    const engine::Vec2 screen =
        engine::ScreenFit::Current().DesignToScreenPoint(view->GoldTrans->WorldCenter());
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}
