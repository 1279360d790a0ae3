/*
 * Moves a row of dots along the path last given, so that they seem to flow from the hand to the
 * target. SetPosition stores the points, and Update turns the time since the last change of count
 * into a phase that PlaceDots applies.
 */
#include "game/roles/LineControl.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"

void LineControl::SetPosition(std::vector<engine::Vec3> points) {
    const int count = static_cast<int>(points.size());
    if (count != _count) {
        _changeTime = engine::Clock().Time();
        _count = count;
        engine::Haptics::Impact(engine::HapticStrength::Light);
    }
    _posList = std::move(points);
}

void LineControl::Update() {
    if (_count <= 0) {
        return;
    }
    // 0.8 seconds after a change gives 1.6 cycles, so dot i stands 0.6 of the way from point i to
    // i + 1.
    double cycles = (engine::Clock().Time() - _changeTime) * SegmentsPerSecond;
    PlaceDots(static_cast<float>(cycles - std::floor(cycles)));
}

void LineControl::PlaceDots(float t) {
    // An empty path is tested first, as size() - 1 would wrap around.
    const std::size_t segments = _posList.empty() ? 0 : _posList.size() - 1;
    for (std::size_t i = 0; i < PointTransArray.size(); ++i) {
        engine::GameObject* dot = PointTransArray[i].Get();
        if (dot == nullptr) {
            continue;
        }
        if (i >= segments) {
            dot->SetActive(false);
            continue;
        }
        const engine::Vec3 from = _posList[i];
        const engine::Vec3 to = _posList[i + 1];
        dot->GetTransform().SetPosition(from + (to - from) * t);
        dot->SetActive(true);
    }
}
