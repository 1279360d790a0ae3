#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <utility>

namespace engine {

// Box2D destroys the joints of a body it destroys; this passes the news on, so the joint component forgets
// its pointer and waits to be made again.
class JointLossListener final : public b2DestructionListener {
public:
    explicit JointLossListener(std::function<void(b2Joint*)> lost) : _lost(std::move(lost)) {}

    void SayGoodbye(b2Joint* joint) override { _lost(joint); }
    // Fixtures are always destroyed by their colliders before their body goes.
    void SayGoodbye(b2Fixture*) override {}

private:
    std::function<void(b2Joint*)> _lost;
};

} // namespace engine
