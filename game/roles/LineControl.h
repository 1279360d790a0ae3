#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

// The dotted path of an aim: dots glide along the predicted points, each covering one segment every half
// second, and start their cycle again whenever the number of points changes, which a light haptic tap
// marks. On child 1 of the player's held weapon; the controller shows and hides its object.
class LineControl : public engine::Component {
public:
    // Dots per second of gliding along one segment.
    static constexpr double SegmentsPerSecond = 2.0;

    // The dot objects, from the template; dots beyond the path's segments hide.
    std::vector<engine::Ref<engine::GameObject>> PointTransArray;

    // World points of the path, in flight order.
    void SetPosition(std::vector<engine::Vec3> points);

    const std::vector<engine::Vec3>& Points() const { return _posList; }
    // The number of points last set; -1 before any.
    int Count() const { return _count; }

    void Update() override;

private:
    void PlaceDots(float t);

    std::vector<engine::Vec3> _posList;
    int _count = -1;
    double _changeTime = 0;
};
