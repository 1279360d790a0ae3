#pragma once

#include <array>
#include <cstddef>

#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
class Template;
} // namespace engine

// The floating numbers and marks: hit-point changes and gold gains in the world, gold gains on the gold
// counter, and the puzzled mark over a character. Each removes itself.
class PromptManager : public engine::SceneService<PromptManager> {
public:
    static constexpr double PromptLifetime = 1.1;
    static constexpr double PuzzleLifetime = 1.5;
    static constexpr engine::Vec3 PuzzlePosition{0, 270, 0};
    static constexpr float PuzzleScale = 1.3f;
    static constexpr double PuzzleStepTime = 0.17;

    enum Prompt : std::size_t { AddGold, AddScore, AddGold2, Puzzle, PromptCount };
    static constexpr std::array<const char*, PromptCount> TemplateNames = {"AddGold", "AddScore", "AddGold2",
                                                                           "Puzzle"};

    // Fetches the templates once; a missing one is logged and its prompt shows nothing.
    void Init();

    // A hit-point change at pos: isAdd for healing, isShowTag for a headshot.
    engine::GameObject* CreateHpChange(engine::Vec3 pos, int score, bool isShowTag, bool isAdd);
    // A gold gain in the view layer, under trans.
    engine::GameObject* CreateAddGold(engine::GameObject& trans, int gold);
    // A gold gain in the world at pos.
    engine::GameObject* CreateAddGold2(int gold, engine::Vec3 pos);
    // The puzzled mark over trans.
    engine::GameObject* CreatePuzzle(engine::GameObject& trans);

private:
    engine::GameObject* Instantiate(Prompt prompt, engine::GameObject* parent, double lifetime);

    std::array<const engine::Template*, PromptCount> _templates{};
};
