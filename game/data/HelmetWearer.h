#pragma once

// The character that wears the player's helmet in battle, as the progress store asks about it: the gold
// helmet doubles the gold paid for kills. The player's controller registers itself as the scene's one.
class HelmetWearer {
public:
    virtual bool IsGoldHelmet() const = 0;

protected:
    ~HelmetWearer() = default;
};
