#pragma once

namespace engine {

// Something with an opacity that fade tweens can drive: sprites, labels, canvas groups. Implemented by
// components (the fade keeps a Ref to the component, so a destroyed one simply ends the fade).
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;

    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

} // namespace engine
