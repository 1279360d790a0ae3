/*
 * Shared base of the physics tests: it starts an engine for a test, offers short helpers to build
 * bodies and colliders, and records contact callbacks as text. Objects made with Create get a
 * ContactLog through Log, which appends to the contacts list that tests compare. Time advances
 * either by Steps, which steps the physics world alone, or by Frames, which runs whole engine
 * frames. The helpers that add components are public and static, so code without a fixture can use
 * them on a scene of its own.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

// Writes "<object> <callback> <other>" for every contact callback its object receives, then runs the hook.
class ContactLog : public engine::Component {
public:
    using Hook = std::function<void(const std::string& callback, engine::Collider2D& other)>;

    // Keeps a pointer to the list, not a copy, so the list must outlive the component, including
    // the exits reported while the engine shuts down.
    ContactLog(std::vector<std::string>& log, Hook hook = {}) : _log(&log), _hook(std::move(hook)) {}

    void OnTriggerEnter(engine::Collider2D& other) override { Note("trigger-enter", other); }
    void OnTriggerExit(engine::Collider2D& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter(engine::Collider2D& other) override { Note("collision-enter", other); }
    void OnCollisionExit(engine::Collider2D& other) override { Note("collision-exit", other); }

private:
    void Note(const std::string& callback, engine::Collider2D& other) {
        // Written before the hook runs, so a hook finds its own line already in the list and may
        // destroy the other object without spoiling the text. A line reads like \"Spear
        // trigger-enter Floor\".
        _log->push_back(Name() + " " + callback + " " + other.Name());
        if (_hook) {
            _hook(callback, other);
        }
    }

    std::vector<std::string>* _log;
    Hook _hook;
};

// One engine per test, strict (a throwing handler fails the test), checked for leaks at the end. Gravity is
// off unless a test turns it on.
class PhysicsTest : public testing::Test {
public:
    static engine::Rigidbody2D* Body(engine::GameObject* object,
                                     engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(type);
        return body;
    }
    static engine::BoxCollider2D* Box(engine::GameObject* object, engine::Vec2 size, bool trigger = false) {
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }
    static engine::CircleCollider2D* Circle(engine::GameObject* object, float radius, bool trigger = false) {
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetTrigger(trigger);
        return circle;
    }

protected:
    // The count is taken before the engine exists, so whatever the engine creates has to be gone
    // again by the end of the test.
    PhysicsTest() : _liveAtStart(engine::Object::LiveCount()) {
        engine::Log::ClearRecent();
        engine::ErrorReporter::SetStrict(true);
        _engine.emplace();
        World().SetGravity({0, 0});
    }

    void TearDown() override {
        // The engine goes first: its shutdown still delivers exits, which need the contacts list
        // alive and run in strict mode. The leak count makes sense just after that.
        _engine.reset();
        engine::ErrorReporter::SetStrict(false);
        EXPECT_EQ(engine::Object::LiveCount(), _liveAtStart) << "engine objects leaked";
    }

    static engine::PhysicsWorld& World() { return engine::PhysicsWorld::Get(); }
    engine::Engine& Eng() { return *_engine; }

    engine::GameObject* Create(std::string name, engine::Vec2 position = {},
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* object = _engine->GetScene().CreateObject(std::move(name), parent);
        object->GetTransform().SetPosition(position);
        return object;
    }

    // Adds a new component on each call. Calling it twice for one object therefore writes each of
    // its callbacks twice.
    ContactLog* Log(engine::GameObject* object, ContactLog::Hook hook = {}) {
        return object->AddComponent<ContactLog>(contacts, std::move(hook));
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            World().Step();
        }
    }
    // Sixty frames make one second of engine time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Frame(1.0 / 60.0);
        }
    }

    std::vector<std::string> contacts;

private:
    std::size_t _liveAtStart;
    std::optional<engine::Engine> _engine;
};

} // namespace physicstest
