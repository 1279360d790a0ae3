#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// The demo provider's drawing of a placement that lies in the game's own interface (the banner strip,
// the cross-promotion): it fills the rectangle the game reserved with a strip that says plainly it is a
// placeholder. It is drawn only: presses go through it to whatever lies below.
class DemoPlacementView : public Component {
public:
    // Fills area with the placeholder titled title, as its last child.
    static DemoPlacementView* Create(GameObject& area, const std::string& name, const std::string& title);

    const std::string& Title() const { return _title; }

    // A line of text across the strip, in a band between two fractions of its height.
    struct LabelStyle {
        float bottom;
        float top;
        float fontSize;
        Color color;
        bool bold;
    };

private:
    void Build();
    void AddLabel(const std::string& name, const std::string& text, const LabelStyle& style);

    std::string _title;
};

} // namespace engine
