#include "engine/physics/TransformTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {

bool SamePose(const TransformTracker::Node& node, const Transform& transform) {
    return transform.LocalPosition().XY() == node.localPosition &&
           transform.LocalEulerZ() == node.localEulerZ && transform.LocalScale().XY() == node.localScale;
}

std::uint64_t HandleKey(ObjectHandle handle) {
    return (static_cast<std::uint64_t>(handle.generation) << 32) | handle.index;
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
    _byObject.clear();
    _previousByHandle.clear();
    for (std::size_t i = 0; i < _previous.size(); ++i) {
        _previousByHandle.emplace(HandleKey(_previous[i].handle), static_cast<int>(i));
    }
    std::vector<int> result;
    result.reserve(objects.size());
    for (GameObject* object : objects) {
        result.push_back(Track(*object));
    }
    _previous.clear();
    return result;
}

int TransformTracker::Track(GameObject& object) {
    if (auto found = _byObject.find(&object); found != _byObject.end()) {
        return found->second;
    }
    // Ancestors first, so that every parent comes before its children.
    int parent = object.Parent() != nullptr ? Track(*object.Parent()) : -1;
    Node node;
    if (auto old = _previousByHandle.find(HandleKey(object.Handle())); old != _previousByHandle.end()) {
        const Node& before = _previous[static_cast<std::size_t>(old->second)];
        if (before.parentObject == object.Parent()) {
            node = before;
        }
    }
    node.handle = object.Handle();
    node.object = &object;
    node.parentObject = object.Parent();
    node.parent = parent;
    node.body = nullptr;
    node.rewritten = false;
    _nodes.push_back(node);
    int index = static_cast<int>(_nodes.size() - 1);
    _byObject.emplace(&object, index);
    return index;
}

bool TransformTracker::Refresh() {
    for (Node& node : _nodes) {
        auto* object = static_cast<GameObject*>(Object::Resolve(node.handle));
        if (object == nullptr || object->Parent() != node.parentObject) {
            return false;
        }
        const Transform& transform = object->GetTransform();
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
    Affine2 local = Affine2::FromTrs(node.localPosition, node.localEulerZ, node.localScale);
    if (node.parent < 0) {
        node.world = local;
        node.worldEulerZ = node.localEulerZ;
        node.scaleProduct = node.localScale;
        return;
    }
    const Node& parent = _nodes[static_cast<std::size_t>(node.parent)];
    node.world = parent.world * local;
    node.worldEulerZ = Mathf::NormalizeAngle(parent.worldEulerZ + node.localEulerZ);
    node.scaleProduct = {parent.scaleProduct.x * node.localScale.x,
                         parent.scaleProduct.y * node.localScale.y};
}

void TransformTracker::WriteWorldPose(int index, Vec2 position, float eulerZ) {
    Node& node = At(index);
    Transform& transform = node.object->GetTransform();
    Vec2 local = position;
    float localEulerZ = eulerZ;
    if (node.parent >= 0) {
        const Node& parent = At(node.parent);
        local = parent.world.Inverse().Apply(position);
        localEulerZ = eulerZ - parent.worldEulerZ;
    }
    transform.SetLocalPosition({local.x, local.y, transform.LocalPosition().z});
    transform.SetLocalEulerZ(localEulerZ);
    TakeSnapshot(node, transform);
    Recompute(node);
    node.rewritten = true;
}

void TransformTracker::FollowParent(int index) {
    Node& node = At(index);
    Recompute(node);
    node.rewritten = true;
}

} // namespace engine
