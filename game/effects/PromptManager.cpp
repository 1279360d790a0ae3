/*
 * Makes the floating numbers and the puzzle mark from templates fetched once in Init, which must
 * come before the create methods. Instantiate schedules the removal of what it makes. For the
 * numbers, PromptOf then finds the prompt component, whose own Init sets the text and starts the
 * motion; the puzzle mark has no such component here and is animated directly.
 */
#include "game/effects/PromptManager.h"

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/effects/AddGoldPrompt.h"
#include "game/effects/AddGoldPrompt2.h"
#include "game/effects/AddScorePrompt.h"
#include "game/effects/EffectTemplates.h"

namespace {

// The prompt's component, or null with the reason logged.
template <typename T> T* PromptOf(engine::GameObject* obj, const char* templateName) {
    // Nothing is logged here, as a missing template was already reported when the templates were
    // fetched.
    if (obj == nullptr) {
        return nullptr;
    }
    T* prompt = obj->GetComponent<T>();
    if (prompt == nullptr) {
        engine::Log::Error("PromptManager: the template {} has no prompt component", templateName);
    }
    return prompt;
}

// A mark under a mirrored character reads the right way round.
void FaceTheViewer(engine::GameObject& mark) {
    // The world scale includes the parents, so a negative x shows that the mark is mirrored; it
    // must already be attached to its parent.
    if (mark.GetTransform().LossyScale().x >= 0) {
        return;
    }
    for (engine::SpriteRenderer* sprite : mark.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Toggled and not simply set, so a sprite that its template already flips keeps its look
        // relative to the others.
        sprite->SetFlipX(!sprite->FlipX());
    }
}

} // namespace

void PromptManager::Init() {
    _templates = FetchEffectTemplates(TemplateNames, "PromptManager");
}

engine::GameObject* PromptManager::Instantiate(Prompt prompt, engine::GameObject* parent, double lifetime) {
    const engine::Template* source = _templates[prompt];
    if (source == nullptr) {
        return nullptr;
    }
    engine::GameObject* obj = source->Instantiate(engine::Engine::Get().GetScene(), parent);
    // Scheduled at once, so the object goes away even if its prompt component turns out to be
    // missing.
    engine::Destroy(obj, lifetime);
    return obj;
}

engine::GameObject* PromptManager::CreateHpChange(engine::Vec3 pos, int score, bool isShowTag, bool isAdd) {
    engine::GameObject* obj = Instantiate(AddScore, nullptr, PromptLifetime);
    if (auto* prompt = PromptOf<AddScorePrompt>(obj, TemplateNames[AddScore])) {
        // Placed before Init, because the prompt reads its current position as the start of its
        // motion.
        obj->GetTransform().SetPosition(pos);
        prompt->Init(score, isShowTag, isAdd);
    }
    return obj;
}

engine::GameObject* PromptManager::CreateAddGold(engine::GameObject& trans, int gold) {
    engine::GameObject* obj = Instantiate(AddGold, &trans, PromptLifetime);
    if (auto* prompt = PromptOf<AddGoldPrompt>(obj, TemplateNames[AddGold])) {
        // No position is set here, as this prompt places itself relative to trans.
        prompt->Init(gold);
    }
    return obj;
}

engine::GameObject* PromptManager::CreateAddGold2(int gold, engine::Vec3 pos) {
    engine::GameObject* obj = Instantiate(AddGold2, nullptr, PromptLifetime);
    if (auto* prompt = PromptOf<AddGoldPrompt2>(obj, TemplateNames[AddGold2])) {
        obj->GetTransform().SetPosition(pos);
        prompt->Init(gold);
    }
    return obj;
}

engine::GameObject* PromptManager::CreatePuzzle(engine::GameObject& trans) {
    engine::GameObject* obj = Instantiate(Puzzle, &trans, PuzzleLifetime);
    if (obj == nullptr) {
        return nullptr;
    }
    obj->GetTransform().SetLocalPosition(PuzzlePosition);
    // Mirroring is checked once, at creation, after the mark has been put under trans.
    FaceTheViewer(*obj);
    // Two equal steps, first to PuzzleScale and then to 1, so the mark ends at local scale 1
    // whatever its template had.
    engine::Tweens::DoScale(obj, PuzzleScale, PuzzleStepTime)
        .OnComplete([mark = engine::Ref<engine::GameObject>(obj)] {
            engine::Tweens::DoScale(mark.Get(), 1, PuzzleStepTime);
        });
    return obj;
}
