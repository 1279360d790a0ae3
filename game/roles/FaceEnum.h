#pragma once

// Index into a character's face sprites. The body itself only asks for Hit and Dead.
enum class FaceEnum {
    Normal = 0,
    Hit = 1,
    Dead = 2,
    Vertigo = 3,
};
