#pragma once

#include <string>

namespace engine {
class GameObject;
}

// The count of a headshot combo and the time it stays open: each headshot adds one and opens the combo
// for _totalTime seconds again; the time runs only while the combo's display runs. Closing it also ends
// the combo aura of the player's character, which follows the count.
class HeadShotCombo {
public:
    static constexpr float _totalTime = 5;

    void Add();
    int Count() const { return _count; }
    // Nothing for the first headshot, "X2", "X3" ... from the second on.
    std::string Text() const;
    // Lets seconds pass; true once the combo has stayed without a headshot for _totalTime.
    bool IsOverAfter(float seconds);
    // Count back to 0, the display hidden, the aura gone.
    void Close(engine::GameObject& display);

private:
    int _count = 0;
    float _restTime = 0;
};
