#pragma once

// A controller whose attacks follow one another, each started once the last one's aftermath is over. The
// flicker teleport of a fire mage hands back to it when the mage has reappeared.
class NextAttackControl {
public:
    virtual ~NextAttackControl() = default;
    virtual void StartNextAttack() = 0;
};
