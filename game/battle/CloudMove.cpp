/*
 * Adds to a position remembered from Start and writes it back whole, overriding moves made
 * elsewhere.
 */
#include "game/battle/CloudMove.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void CloudMove::Start() {
    _pos = GetTransform().Position();
}

void CloudMove::Update() {
    _pos.x += SpeedX * engine::Clock().DeltaTime();
    if (_pos.x > WrapLength) {
        // Subtracting keeps the overshoot: 2050 becomes 2, not 0.
        _pos.x -= WrapLength;
    }
    GetTransform().SetPosition(_pos);
}
