#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Mix-in for components that answer animation events. A component registers the events it answers, usually
// when it is made:
//   class ArcherControl : public Component, public AnimationEventReceiver {
//       ArcherControl() { RegisterAnimationEvent("HitAnimEnd", [this] { HitAnimEnd(); }); }
//   };
// When a clip reaches an event, the Animator calls that handler on every component of its object that
// registered the name (in component order, enabled or not).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    // Registering a name again replaces its handler.
    void RegisterAnimationEvent(std::string name, std::function<void()> handler);
    // A copy of the handler (so that it may re-register events while it runs); empty if the name is unknown.
    std::function<void()> FindAnimationEvent(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::function<void()>>> _animationEvents;
};

} // namespace engine
