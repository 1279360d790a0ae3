#include "game/weapons/ContactsAlongPath.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Ballistics.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

using engine::Collider2D;
using engine::Vec2;

Vec2 ContactsAlongPath::PathPoint(const engine::Component& projectile, const Collider2D* trigger) {
    return trigger != nullptr ? trigger->GetTransform().LocalToWorld().Apply(trigger->Offset())
                              : projectile.GetTransform().Position().XY();
}

bool ContactsAlongPath::Add(Collider2D& other, Vec2 velocity) {
    _queued.push_back({&other, velocity});
    return _queued.size() == 1;
}

void ContactsAlongPath::TakeAll(Vec2 now, Vec2 velocity, const Take& take) {
    // Taken out first: what a contact does may queue nothing into the list being walked.
    std::vector<Queued> queued;
    queued.swap(_queued);
    if (queued.empty()) {
        return;
    }
    const Vec2 step = velocity * engine::Ballistics::StepSeconds;
    const Vec2 start = now - step;
    const Vec2 direction = velocity.Normalized();
    Measure(queued, start, direction, step.Length());
    for (const Queued& contact : queued) {
        if (contact.collider &&
            !take({*contact.collider, start + direction * contact.distance, contact.velocity})) {
            break;
        }
    }
}

// Each collider is placed where the physics layer's ray along the path meets it (triggers included, nearest
// first); one the ray missed (brushed by the projectile's width) where its own position falls along the
// path.
void ContactsAlongPath::Measure(std::vector<Queued>& queued, Vec2 start, Vec2 direction, float length) {
    std::unordered_map<const Collider2D*, float> rayDistance;
    if (length > 0) {
        // The trigger's front runs up to a step ahead of its centre.
        for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(start, direction, 2 * length)) {
            rayDistance.emplace(hit.collider, hit.distance);
        }
    }
    for (Queued& contact : queued) {
        if (!contact.collider) {
            continue;
        }
        auto found = rayDistance.find(contact.collider.Get());
        const float distance =
            found != rayDistance.end()
                ? found->second
                : Vec2::Dot(contact.collider->GetTransform().Position().XY() - start, direction);
        contact.distance = std::max(distance, 0.0f);
    }
    std::stable_sort(queued.begin(), queued.end(),
                     [](const Queued& a, const Queued& b) { return a.distance < b.distance; });
}
