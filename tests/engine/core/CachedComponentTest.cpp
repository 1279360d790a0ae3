#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineFixture.h"

using engine::Component;
using engine::GameObject;
using enginetest::EngineFixture;
using enginetest::Probe;
using enginetest::ProbeHooks;

namespace {

struct Alpha : Component {};
struct Beta : Alpha {};
struct Gamma : Component {};

class CachedComponentTest : public EngineFixture {
protected:
    // The cached answers for one type against a fresh search, every index and one past the end.
    template <typename T> static void ExpectSameAsSearch(const GameObject& object, const char* step) {
        const std::vector<T*> searched = object.GetComponents<T>();
        for (std::size_t i = 0; i <= searched.size(); ++i) {
            T* expected = i < searched.size() ? searched[i] : nullptr;
            EXPECT_EQ(object.GetCachedComponent<T>(i), expected) << step << ", index " << i;
        }
    }
    static void ExpectAllSameAsSearch(const GameObject& object, const char* step) {
        ExpectSameAsSearch<Alpha>(object, step);
        ExpectSameAsSearch<Beta>(object, step);
        ExpectSameAsSearch<Gamma>(object, step);
        ExpectSameAsSearch<Component>(object, step);
    }
};

// Every step is checked after the cache has answered for the step before, so each change must be noticed.
TEST_F(CachedComponentTest, AnswersLikeASearchThroughEveryChange) {
    GameObject* object = Create("Node");
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    Alpha* firstAlpha = nullptr;
    Beta* beta = nullptr;
    const Step steps[] = {
        {"empty", [] {}},
        {"an alpha added", [&] { firstAlpha = object->AddComponent<Alpha>(); }},
        {"a beta added, found as an alpha too", [&] { beta = object->AddComponent<Beta>(); }},
        {"a gamma added", [&] { object->AddComponent<Gamma>(); }},
        {"the first alpha removed",
         [&] {
             engine::Destroy(firstAlpha);
             RunFrames(1);
         }},
        {"a component disabled", [&] { beta->SetEnabled(false); }},
        {"the beta removed and a gamma added in its place",
         [&] {
             engine::Destroy(beta);
             RunFrames(1);
             object->AddComponent<Gamma>();
         }},
    };
    for (const Step& step : steps) {
        step.change();
        ExpectAllSameAsSearch(*object, step.name);
    }
}

// One removal and one addition leave as many components as before: only the count of additions tells.
TEST_F(CachedComponentTest, AReplacementOfTheSameCountIsNoticed) {
    GameObject* object = Create("Node");
    Alpha* alpha = object->AddComponent<Alpha>();
    ASSERT_EQ(object->GetCachedComponent<Alpha>(), alpha);
    ASSERT_EQ(object->GetCachedComponent<Gamma>(), nullptr);
    engine::Destroy(alpha);
    RunFrames(1);
    Gamma* gamma = object->AddComponent<Gamma>();
    EXPECT_EQ(object->GetCachedComponent<Alpha>(), nullptr);
    EXPECT_EQ(object->GetCachedComponent<Gamma>(), gamma);
}

// While components are being destroyed their callbacks may still look around; what they find must match a
// search, both for a component removed on its own and for an object going with all its components.
TEST_F(CachedComponentTest, ComponentsBeingDestroyedAreFoundAsASearchFindsThem) {
    struct Case {
        const char* name;
        bool destroyObject;
    };
    for (const Case c : {Case{"component destroyed", false}, Case{"object destroyed", true}}) {
        GameObject* object = Create("Node");
        std::vector<std::pair<Probe*, Probe*>> seen; // cached, searched
        ProbeHooks hooks;
        hooks.onDestroy = [&] {
            seen.emplace_back(object->GetCachedComponent<Probe>(), object->GetComponent<Probe>());
        };
        Probe* first = object->AddComponent<Probe>(events, "First", hooks);
        object->AddComponent<Probe>(events, "Second");
        ASSERT_EQ(object->GetCachedComponent<Probe>(), first);
        if (c.destroyObject) {
            engine::Destroy(object);
        } else {
            engine::Destroy(first);
        }
        RunFrames(1);
        ASSERT_EQ(seen.size(), 1u) << c.name;
        EXPECT_EQ(seen[0].first, seen[0].second) << c.name;
        EXPECT_NE(seen[0].first, first) << c.name;
    }
}

} // namespace
