#include "engine/physics/TransformTracker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {

bool SamePose(const TransformTracker::Node& node, const Transform& transform) {
    return transform.LocalPosition().XY() == node.localPosition &&
           transform.LocalEulerZ() == node.localEulerZ && transform.LocalScale().XY() == node.localScale;
}

// The sum of two angles in [0, 360), brought into [0, 360) as Mathf::NormalizeAngle would: subtracting 360
// from a sum in [360, 720) is exact, so the result is the same to the last bit, without a division.
float WrapSum(float a, float b) {
    float sum = a + b;
    return sum >= 360.0f ? sum - 360.0f : sum;
}

// The matrix flips one axis: the test Transform uses for a mirrored parent.
bool Flips(const Affine2& m) {
    return m.a * m.d - m.b * m.c < 0;
}

void TakeSnapshot(TransformTracker::Node& node, const Transform& transform) {
    node.localPosition = transform.LocalPosition().XY();
    node.localEulerZ = transform.LocalEulerZ();
    node.localScale = transform.LocalScale().XY();
}

} // namespace

std::vector<int> TransformTracker::Rebuild(const std::vector<GameObject*>& objects) {
    _previous.swap(_nodes);
    _nodes.clear();
    ++_build;
    for (std::size_t i = 0; i < _previous.size(); ++i) {
        SlotOf(_previous[i].handle) = {_previous[i].handle.generation, _build, static_cast<int>(i), -1};
    }
    std::vector<int> result;
    result.reserve(objects.size());
    for (GameObject* object : objects) {
        result.push_back(Track(*object));
    }
    _previous.clear();
    return result;
}

// Indexed by the handle's slot, which the scene keeps dense: no map to fill on every rebuild.
TransformTracker::Slot& TransformTracker::SlotOf(ObjectHandle handle) {
    if (handle.index >= _slots.size()) {
        _slots.resize(handle.index + 1);
    }
    return _slots[handle.index];
}

int TransformTracker::Track(GameObject& object) {
    const ObjectHandle handle = object.Handle();
    Slot seen = SlotOf(handle);
    bool known = seen.build == _build && seen.generation == handle.generation;
    if (known && seen.node >= 0) {
        return seen.node;
    }
    // Ancestors first, so that every parent comes before its children.
    int parent = object.Parent() != nullptr ? Track(*object.Parent()) : -1;
    Node node;
    if (known && seen.previous >= 0) {
        const Node& before = _previous[static_cast<std::size_t>(seen.previous)];
        if (before.parentObject == object.Parent()) {
            node = before;
        }
    }
    node.handle = handle;
    node.object = &object;
    node.parentObject = object.Parent();
    node.parent = parent;
    node.body = nullptr;
    node.rewritten = false;
    _nodes.push_back(node);
    int index = static_cast<int>(_nodes.size() - 1);
    SlotOf(handle) = {handle.generation, _build, known ? seen.previous : -1, index};
    return index;
}

bool TransformTracker::Refresh() {
    // Children first, checking only parents: every node is its registered object or an ancestor of one, so
    // while each link up from a live object holds, the object it leads to is live too. A broken link is
    // found before anything above it is touched.
    for (std::size_t i = _nodes.size(); i-- > 0;) {
        if (_nodes[i].object->Parent() != _nodes[i].parentObject) {
            return false;
        }
    }
    for (Node& node : _nodes) {
        node.layer = node.object->Layer();
        const Transform& transform = node.object->GetTransform();
        bool ownChange = node.fresh || !SamePose(node, transform);
        bool parentMoved = node.parent >= 0 && _nodes[static_cast<std::size_t>(node.parent)].moved;
        node.reshaped = ownChange;
        node.moved = ownChange || parentMoved;
        node.fresh = false;
        if (ownChange) {
            TakeSnapshot(node, transform);
        }
        if (node.moved) {
            Recompute(node);
        }
    }
    return true;
}

void TransformTracker::Recompute(Node& node) {
    float radians = node.localEulerZ * Mathf::Deg2Rad;
    SetWorld(node, std::cos(radians), std::sin(radians));
}

// The same arithmetic as Affine2::FromTrs and Transform's chain of parents, so the world pose matches what
// the transform itself reports, under a mirrored parent too.
void TransformTracker::SetWorld(Node& node, float localCos, float localSin) {
    Affine2 local{localCos * node.localScale.x, localSin * node.localScale.x, -localSin * node.localScale.y,
                  localCos * node.localScale.y, node.localPosition.x,         node.localPosition.y};
    if (node.parent < 0) {
        node.world = local;
        node.worldEulerZ = node.localEulerZ;
        node.scaleProduct = node.localScale;
        node.worldCos = localCos;
        node.worldSin = localSin;
        node.mirrored = Flips(local);
        return;
    }
    const Node& parent = _nodes[static_cast<std::size_t>(node.parent)];
    node.world = parent.world * local;
    node.worldEulerZ = parent.mirrored ? Mathf::NormalizeAngle(parent.worldEulerZ - node.localEulerZ)
                                       : WrapSum(parent.worldEulerZ, node.localEulerZ);
    node.scaleProduct = {parent.scaleProduct.x * node.localScale.x,
                         parent.scaleProduct.y * node.localScale.y};
    float shownSin = parent.mirrored ? -localSin : localSin;
    node.worldCos = parent.worldCos * localCos - parent.worldSin * shownSin;
    node.worldSin = parent.worldSin * localCos + parent.worldCos * shownSin;
    node.mirrored = Flips(node.world);
}

void TransformTracker::WriteWorldPose(int index, Vec2 position, float eulerZ, float cosine, float sine) {
    Node& node = At(index);
    Transform& transform = node.object->GetTransform();
    Vec2 local = position;
    float localEulerZ = eulerZ;
    float localCos = cosine;
    float localSin = sine;
    if (node.parent >= 0) {
        const Node& parent = At(node.parent);
        local = parent.world.Inverse().Apply(position);
        // The turn relative to the parent's, by the difference of angles; a mirrored parent shows a local
        // turn the other way round.
        float turn = eulerZ - parent.worldEulerZ;
        localEulerZ = parent.mirrored ? -turn : turn;
        localCos = cosine * parent.worldCos + sine * parent.worldSin;
        float turnSin = sine * parent.worldCos - cosine * parent.worldSin;
        localSin = parent.mirrored ? -turnSin : turnSin;
    }
    // Stored as the transform stores it, so the snapshot matches without reading it back.
    float storedEulerZ = Mathf::NormalizeAngle(localEulerZ);
    transform.SetLocalPosition({local.x, local.y, transform.LocalPosition().z});
    transform.SetLocalEulerZ(storedEulerZ);
    node.localPosition = transform.LocalPosition().XY();
    node.localEulerZ = storedEulerZ;
    SetWorld(node, localCos, localSin);
    node.rewritten = true;
}

void TransformTracker::FollowParent(int index) {
    Node& node = At(index);
    Recompute(node);
    node.rewritten = true;
}

} // namespace engine
