#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/ErrorReporter.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::uint64_t ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    std::uint64_t low = std::min(a.CreationIndex(), b.CreationIndex());
    std::uint64_t high = std::max(a.CreationIndex(), b.CreationIndex());
    return (low << 32) | high;
}

bool ContactTracker::Live(const Collider2D* collider, std::uint32_t generation) {
    return collider != nullptr && collider->_generation == generation && collider->IsInWorld();
}

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = Collider2D::FromFixture(fixtureA);
    const Collider2D* b = Collider2D::FromFixture(fixtureB);
    return a != nullptr && b != nullptr && _world.LayersCollide(a->_layer, b->_layer);
}

ContactTracker::Pair& ContactTracker::PairOf(Collider2D& a, Collider2D& b) {
    std::uint64_t key = KeyOf(a, b);
    auto [it, added] = _pairs.try_emplace(key);
    if (added) {
        it->second.key = key;
        bool aFirst = a.CreationIndex() < b.CreationIndex();
        it->second.first = aFirst ? &a : &b;
        it->second.second = aFirst ? &b : &a;
    }
    return it->second;
}

void ContactTracker::MarkDirty(Pair& pair) {
    if (!pair.dirty) {
        pair.dirty = true;
        _dirty.push_back(&pair);
    }
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = Collider2D::FromFixture(contact->GetFixtureA());
    Collider2D* b = Collider2D::FromFixture(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) {
        return;
    }
    Pair& pair = PairOf(*a, *b);
    ++pair.box2dTouches;
    MarkDirty(pair);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* a = Collider2D::FromFixture(contact->GetFixtureA());
    Collider2D* b = Collider2D::FromFixture(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) {
        return;
    }
    // A forgotten collider's contacts end after its pairs are gone: nothing to record.
    auto it = _pairs.find(KeyOf(*a, *b));
    if (it == _pairs.end()) {
        return;
    }
    if (it->second.box2dTouches > 0) {
        --it->second.box2dTouches;
    }
    MarkDirty(it->second);
}

void ContactTracker::BeginStep() {
    ++_step;
    for (Pair* pair : _ownTouched) {
        MarkDirty(*pair);
    }
    _ownTouched.clear();
}

void ContactTracker::AddTouch(Collider2D& a, Collider2D& b) {
    Pair& pair = PairOf(a, b);
    if (pair.ownStep != _step) {
        pair.ownStep = _step;
        _ownTouched.push_back(&pair);
        MarkDirty(pair);
    }
}

bool ContactTracker::TouchedThisStep(const Collider2D& a, const Collider2D& b) const {
    auto it = _pairs.find(KeyOf(a, b));
    return it != _pairs.end() && it->second.ownStep == _step;
}

void ContactTracker::Queue(const Pair& pair, bool enter, bool trigger) {
    _events.push_back({pair.first, pair.second, pair.first->_generation, pair.second->_generation, pair.key,
                       enter, trigger});
}

void ContactTracker::Evaluate() {
    for (Pair* dirty : _dirty) {
        Pair& pair = *dirty;
        pair.dirty = false;
        bool now = pair.box2dTouches > 0 || pair.ownStep == _step;
        bool trigger = pair.first->IsTrigger() || pair.second->IsTrigger();
        // A pair that turned from trigger to collision (or back) ends as what it was and begins as what it
        // is.
        if (pair.touching && (!now || trigger != pair.trigger)) {
            Queue(pair, false, pair.trigger);
            pair.touching = false;
        }
        if (now && !pair.touching) {
            Queue(pair, true, trigger);
            pair.touching = true;
            pair.trigger = trigger;
        }
        // Not touching means not touched by the wrapper this step either: it is in no list any more.
        if (!pair.touching && pair.box2dTouches == 0) {
            _pairs.erase(pair.key);
        }
    }
    _dirty.clear();
    // Exits before enters within a pair; pairs by the creation order of their colliders. A pair has at most
    // one of each, so the order is total.
    std::sort(_events.begin(), _events.end(), [](const Event& a, const Event& b) {
        return a.order != b.order ? a.order < b.order : (!a.enter && b.enter);
    });
}

void ContactTracker::Deliver() {
    // Taken out first, so that a handler that throws cannot leave them to be delivered twice. Handlers may
    // forget colliders (which delivers their exits at once) but add nothing to this batch.
    std::vector<Event> events;
    events.swap(_events);
    for (const Event& event : events) {
        if (event.enter) {
            DeliverEnter(event);
        } else {
            Collider2D* first = event.first.Get();
            Collider2D* second = event.second.Get();
            DeliverExit(first, event.firstGeneration, second, event.secondGeneration);
            DeliverExit(second, event.secondGeneration, first, event.firstGeneration);
        }
    }
    // Keep the storage for the next step.
    events.clear();
    if (_events.empty()) {
        _events.swap(events);
    }
}

void ContactTracker::DeliverEnter(const Event& event) {
    Collider2D* first = event.first.Get();
    Collider2D* second = event.second.Get();
    // Each side only while both are still in the world: a handler of the first may take out either.
    if (!Live(first, event.firstGeneration) || !Live(second, event.secondGeneration)) {
        return;
    }
    first->AddTouch(*second, event.secondGeneration, event.trigger);
    Notify(*first, *second, true, event.trigger);
    if (!Live(first, event.firstGeneration) || !Live(second, event.secondGeneration)) {
        return;
    }
    second->AddTouch(*first, event.firstGeneration, event.trigger);
    Notify(*second, *first, true, event.trigger);
}

void ContactTracker::DeliverExit(Collider2D* self, std::uint32_t selfGeneration, Collider2D* other,
                                 std::uint32_t otherGeneration) {
    if (other == nullptr || !Live(self, selfGeneration)) {
        return;
    }
    // Only a side that was told of the enter hears of the exit.
    if (std::optional<bool> trigger = self->RemoveTouch(*other, otherGeneration)) {
        Notify(*self, *other, false, *trigger);
    }
}

void ContactTracker::Forget(Collider2D& collider) {
    auto involves = [&](const Pair* pair) { return pair->first == &collider || pair->second == &collider; };
    std::erase_if(_dirty, involves);
    std::erase_if(_ownTouched, involves);
    std::vector<Collider2D*> partners;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (involves(&it->second)) {
            partners.push_back(it->second.first == &collider ? it->second.second : it->second.first);
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    }
    std::uint32_t generation = collider._generation++;
    collider._touching.clear();
    std::sort(partners.begin(), partners.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->CreationIndex() < b->CreationIndex();
    });
    for (Collider2D* partner : partners) {
        DeliverExit(partner, partner->_generation, &collider, generation);
    }
}

void ContactTracker::Notify(Collider2D& self, Collider2D& other, bool enter, bool trigger) {
    std::uint32_t generation = self._generation;
    GameObject& object = self.GetGameObject();
    const char* where = trigger ? (enter ? "OnTriggerEnter" : "OnTriggerExit")
                                : (enter ? "OnCollisionEnter" : "OnCollisionExit");
    // Handlers may add components to the object; those added now do not hear of this contact.
    std::size_t count = object.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        // A handler that takes this collider out of the world ends the delivery to its object.
        if (!Live(&self, generation)) {
            return;
        }
        Component* component = object.Components()[i].get();
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        ErrorReporter::GuardCall(component, where, [&] {
            if (trigger) {
                enter ? component->OnTriggerEnter(other) : component->OnTriggerExit(other);
            } else {
                enter ? component->OnCollisionEnter(other) : component->OnCollisionExit(other);
            }
        });
    }
}

} // namespace engine
