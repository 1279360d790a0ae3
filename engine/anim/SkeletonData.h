#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

// The shared, read-only description of a skeleton: bones in parent-first order, slots in draw order, skins
// with their attachments, and animations keyed over time. Posed copies of it are Skeletons.
class SkeletonData {
public:
    struct BoneData {
        std::string name;
        // Index of the parent bone, always before this one; absent for the root.
        std::optional<std::size_t> parent;
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };

    struct SlotData {
        std::string name;
        std::size_t bone = 0;
        Color color;
        // The attachment shown in the setup pose; empty for none.
        std::string attachment;
    };

    // A region is drawn with a vector sprite; a bounding box is a convex hit outline in its bone's space.
    struct Attachment {
        enum class Kind { Region, BoundingBox };
        std::string name;
        Kind kind = Kind::Region;
        std::string sprite;
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        std::vector<Vec2> vertices;

        bool IsBoundingBox() const { return kind == Kind::BoundingBox; }
    };

    struct SkinEntry {
        std::size_t slot = 0;
        Attachment attachment;
    };

    struct Skin {
        std::string name;
        std::vector<SkinEntry> entries;

        // Every attachment held for the slot, in the order they were listed.
        std::vector<const Attachment*> AttachmentsOf(std::size_t slot) const;
        const Attachment* Find(std::size_t slot, std::string_view name) const;
    };

    template <typename Value> struct Key {
        float time = 0;
        Value value;
    };

    // Rotation adds to the setup rotation, translation to the setup position, scale multiplies the setup
    // scale; values between keys are linear.
    struct BoneTimeline {
        std::size_t bone = 0;
        std::vector<Key<float>> rotate;
        std::vector<Key<Vec2>> translate;
        std::vector<Key<Vec2>> scale;
    };

    // The attachment switches at its key; the colour is linear between keys.
    struct SlotTimeline {
        std::size_t slot = 0;
        std::vector<Key<std::string>> attachment;
        std::vector<Key<Color>> color;
    };

    struct EventKey {
        float time = 0;
        std::string name;
    };

    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<BoneTimeline> bones;
        std::vector<SlotTimeline> slots;
        // Sorted by time.
        std::vector<EventKey> events;
    };

    // Reads the project's skeleton JSON; every fault throws an AnimationDataError naming its place.
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& document);

    const std::vector<BoneData>& Bones() const { return _bones; }
    const std::vector<SlotData>& Slots() const { return _slots; }
    const std::vector<Skin>& Skins() const { return _skins; }
    const Skin* DefaultSkin() const;
    const Skin* FindSkin(std::string_view name) const;
    std::optional<std::size_t> FindBone(std::string_view name) const;
    std::optional<std::size_t> FindSlot(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    const std::vector<Animation>& Animations() const { return _animations; }

    // Most vertices a bounding box may have: one convex piece for the physics solver.
    static constexpr std::size_t MaxBoxVertices = 8;

private:
    friend class SkeletonDataReader;

    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<Skin> _skins;
    std::vector<Animation> _animations;
};

} // namespace engine
