#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;
class Rigidbody2D;

// The world poses of the objects physics follows (those with bodies or colliders) and of their ancestors,
// as a tree in which every parent comes before its children. Each node keeps a snapshot of its object's
// local pose as physics last read or wrote it, so a step finds what game code moved by comparing a few
// numbers per object, and recomputes world poses only along the branches that moved. World poses are
// computed exactly as Transform computes them.
class TransformTracker {
public:
    struct Node {
        ObjectHandle handle;
        GameObject* object = nullptr;
        GameObject* parentObject = nullptr;
        int parent = -1;
        Vec2 localPosition;
        float localEulerZ = 0;
        Vec2 localScale{1, 1};
        Affine2 world;
        float worldEulerZ = 0;
        // Cosine and sine of the world turn, so that a pose written back from Box2D, which has them, needs
        // no trigonometry.
        float worldCos = 1;
        float worldSin = 0;
        // Its world matrix flips one axis: its children's turns show the other way round in the world.
        bool mirrored = false;
        // Product of the local scales up the chain: it changes exactly when a scale on the way changes,
        // unlike a scale measured from the world matrix, which rounding moves as the object turns.
        Vec2 scaleProduct{1, 1};
        // The object's layer, read with its pose: scene objects announce neither change.
        int layer = 0;
        // Its world pose changed in the last refresh: its own local pose, an ancestor's, or it is new.
        bool moved = false;
        // Its own local pose or its parent changed in the last refresh, or it is new.
        bool reshaped = false;
        // Its world pose changed during the current write-back.
        bool rewritten = false;
        bool fresh = true;
        // The body on this object, when physics writes its pose back.
        Rigidbody2D* body = nullptr;
    };

    // Tracks these objects and their ancestors. Snapshots of objects that were tracked before (under the
    // same parent) are kept, so a rebuild by itself reports no motion. Returns each object's node.
    std::vector<int> Rebuild(const std::vector<GameObject*>& objects);
    // Compares every tracked local pose with its snapshot. False when the tree no longer matches the scene
    // (an object was re-parented or is gone): rebuild, then refresh again.
    bool Refresh();

    // Physics moved the body on this node: writes the world pose (and the cosine and sine of its turn) into
    // the object's local pose.
    void WriteWorldPose(int node, Vec2 position, float eulerZ, float cosine, float sine);
    // The parent moved during write-back: the node keeps its local pose and moves with it.
    void FollowParent(int node);

    Node& At(int node) { return _nodes[static_cast<std::size_t>(node)]; }
    const Node& At(int node) const { return _nodes[static_cast<std::size_t>(node)]; }
    std::size_t Size() const { return _nodes.size(); }

private:
    // What a rebuild knows of an object's handle slot: its node before the rebuild and its node now.
    struct Slot {
        std::uint32_t generation = 0;
        std::uint64_t build = 0;
        int previous = -1;
        int node = -1;
    };

    void Recompute(Node& node);
    void SetWorld(Node& node, float localCos, float localSin);
    int Track(GameObject& object);
    Slot& SlotOf(ObjectHandle handle);

    std::vector<Node> _nodes;
    std::vector<Node> _previous;
    std::vector<Slot> _slots;
    std::uint64_t _build = 0;
};

} // namespace engine
