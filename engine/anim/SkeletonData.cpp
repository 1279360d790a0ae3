/*
 * Builds a SkeletonData from a JSON document and answers lookups by name on it. The reader goes
 * through bones, slots, skins and animations in that order, turning names into indices of entries
 * already stored, and finally checks attachment names against the default skin. Each entry is
 * assembled in a local object and stored only once its own fields have been read. A fault throws,
 * so the caller gets either complete data or none. The lookups are linear scans that return
 * indices or pointers into the stored vectors.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <utility>

#include "engine/anim/AnimationDataError.h"
#include "engine/anim/JsonFieldReader.h"

namespace engine {

namespace {

// The default skin is an ordinary entry of the skins list that carries this name. A document may
// do without it as long as no slot or attachment key names an attachment.
constexpr const char* DefaultSkinName = "default";

// Twice the signed area of the triangle o, a, b. The sign tells which way the path turns at a, and
// zero means that the three points lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex with a real area, in either winding.
bool IsConvexOutline(const std::vector<Vec2>& points) {
    float sign = 0;
    float area = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The indices wrap round, so the corners at the last and first points are tested too.
        const float turn = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        // The shoelace sum, which ends as twice the signed area: a 1 by 1 square gives 2 or -2
        // depending on its winding. That is why the final test takes the absolute value.
        area += points[i].x * points[(i + 1) % n].y - points[(i + 1) % n].x * points[i].y;
        // A point in the middle of a straight edge is allowed and must not set the sign the other
        // corners are compared with.
        if (turn == 0) {
            continue;
        }
        if (sign != 0 && (turn > 0) != (sign > 0)) {
            return false;
        }
        sign = turn;
    }
    // Outlines whose points all lie on one line never set a sign and get this far; their zero area
    // rejects them.
    return std::fabs(area) > 1e-3f;
}

} // namespace

// Reads one document; the indices it resolves by name refer to what was read before, so bones list parents
// first and everything else comes after the bones and slots it names.
class SkeletonDataReader {
public:
    explicit SkeletonDataReader(SkeletonData& data) : _data(data) {}

    void Read(const nlohmann::json& document) {
        JsonFieldReader root(document, "skeleton", {"bones", "slots", "skins", "animations"});
        // Changing the order of these reads breaks name resolution: slots look up bones, skins
        // look up slots, and animations look up both.
        ReadItems(root, "bones",
                  [this](const nlohmann::json& item, const std::string& place) { ReadBone(item, place); });
        // An absent list reads as empty, so a missing "bones" field and an empty one end in the
        // same error.
        if (_data._bones.empty()) {
            root.FailAt("bones", "a skeleton needs at least one bone");
        }
        ReadItems(root, "slots",
                  [this](const nlohmann::json& item, const std::string& place) { ReadSlot(item, place); });
        ReadItems(root, "skins",
                  [this](const nlohmann::json& item, const std::string& place) { ReadSkin(item, place); });
        ReadItems(root, "animations", [this](const nlohmann::json& item, const std::string& place) {
            ReadAnimation(item, place);
        });
        // This has to wait until the end, since slots are read before the skins that hold their
        // attachments.
        CheckSetupAttachments(root);
    }

private:
    template <typename Fn>
    static void ReadItems(const JsonFieldReader& reader, std::string_view key, Fn&& read) {
        // An absent field makes no calls at all, which is what makes each of these lists optional.
        // The index is added to the field's place so that a fault names the exact item.
        const nlohmann::json& items = reader.Array(key);
        for (std::size_t i = 0; i < items.size(); ++i) {
            read(items[i], JsonFieldReader::Item(reader.PlaceOf(key), i));
        }
    }

    static Vec2 ReadPair(const JsonFieldReader& reader, std::string_view x, std::string_view y,
                         float fallback) {
        // Each part falls back on its own, so giving only x leaves y at the fallback. The low
        // minimum is there to let negative values through.
        return {reader.Number(x, fallback, -1e6f), reader.Number(y, fallback, -1e6f)};
    }

    static Color ReadColor(const JsonFieldReader& reader, std::string_view key) {
        // An absent colour gives a default-constructed Color, for a slot and for a colour key
        // alike.
        if (!reader.Has(key)) {
            return {};
        }
        const nlohmann::json& value = reader.Required(key);
        // The order of the tests matters: the type is checked before each get, because get on a
        // non-number would throw the JSON library's own exception instead of an AnimationDataError
        // that names the field.
        if (!value.is_array() || value.size() != 4 ||
            !std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) {
                return v.is_number() && v.get<float>() >= 0 && v.get<float>() <= 1;
            })) {
            reader.FailAt(key, "must be [r, g, b, a] with each part from 0 to 1");
        }
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
    }

    std::size_t BoneIndex(const JsonFieldReader& reader, std::string_view key) const {
        const std::string name = reader.RequiredString(key);
        // Only bones already stored are found. A bone is stored after its parent has been
        // resolved, so naming itself or a later bone fails here, and cycles cannot arise.
        if (auto index = _data.FindBone(name)) {
            return *index;
        }
        reader.FailAt(key, fmt::format("no bone named '{}' before this point", name));
    }

    std::size_t SlotIndex(const JsonFieldReader& reader, std::string_view key) const {
        const std::string name = reader.RequiredString(key);
        // The index is also the slot's position in Skeleton's slot list, which is built in the
        // same order.
        if (auto index = _data.FindSlot(name)) {
            return *index;
        }
        reader.FailAt(key, fmt::format("no slot named '{}'", name));
    }

    void ReadBone(const nlohmann::json& item, const std::string& place) {
        JsonFieldReader reader(item, place, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
        SkeletonData::BoneData bone;
        bone.name = reader.RequiredString("name");
        if (_data.FindBone(bone.name)) {
            reader.FailAt("name", fmt::format("a second bone named '{}'", bone.name));
        }
        // A first bone with a parent fails in BoneIndex, as nothing is stored yet, and a later
        // bone without one fails below. Bone 0 is therefore the single root and each parent index
        // is lower than its child's, which Skeleton::UpdateWorldTransform depends on.
        if (reader.Has("parent")) {
            bone.parent = BoneIndex(reader, "parent");
        } else if (!_data._bones.empty()) {
            reader.FailAt("parent", "only the first bone may be the root");
        }
        bone.position = ReadPair(reader, "x", "y", 0);
        bone.rotation = reader.Number("rotation", 0, -1e6f);
        // Scale falls back to 1 where position falls back to 0, so a bone that gives neither sits
        // on its parent unchanged.
        bone.scale = ReadPair(reader, "scaleX", "scaleY", 1);
        _data._bones.push_back(std::move(bone));
    }

    void ReadSlot(const nlohmann::json& item, const std::string& place) {
        JsonFieldReader reader(item, place, {"name", "bone", "color", "attachment"});
        SkeletonData::SlotData slot;
        slot.name = reader.RequiredString("name");
        if (_data.FindSlot(slot.name)) {
            reader.FailAt("name", fmt::format("a second slot named '{}'", slot.name));
        }
        slot.bone = BoneIndex(reader, "bone");
        slot.color = ReadColor(reader, "color");
        // Only the name is kept here, and an empty one means that the slot starts with nothing
        // shown. Whether the name exists is checked after the skins are read.
        slot.attachment = reader.String("attachment", "");
        _data._slots.push_back(std::move(slot));
    }

    static std::vector<Vec2> ReadVertices(const JsonFieldReader& reader) {
        const nlohmann::json& flat = reader.Required("vertices");
        // The even count is what makes flat[i + 1] valid in the loop below. The list [0, 0, 4, 0,
        // 4, 2] becomes the points (0, 0), (4, 0) and (4, 2).
        if (!flat.is_array() || flat.size() % 2 != 0 ||
            !std::all_of(flat.begin(), flat.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            reader.FailAt("vertices", "must be a flat list of x, y numbers");
        }
        std::vector<Vec2> points;
        for (std::size_t i = 0; i < flat.size(); i += 2) {
            points.push_back({flat[i].get<float>(), flat[i + 1].get<float>()});
        }
        // The limits count points, not numbers, so the shortest list that passes has six numbers.
        if (points.size() < 3 || points.size() > SkeletonData::MaxBoxVertices || !IsConvexOutline(points)) {
            reader.FailAt("vertices", fmt::format("a bounding box is one convex outline of 3 to {} vertices; "
                                                  "split a larger one into several boxes",
                                                  SkeletonData::MaxBoxVertices));
        }
        return points;
    }

    void ReadSkin(const nlohmann::json& item, const std::string& place) {
        JsonFieldReader reader(item, place, {"name", "attachments"});
        SkeletonData::Skin skin;
        skin.name = reader.RequiredString("name");
        if (_data.FindSkin(skin.name) != nullptr) {
            reader.FailAt("name", fmt::format("a second skin named '{}'", skin.name));
        }
        ReadItems(reader, "attachments", [&](const nlohmann::json& entryJson, const std::string& entryPlace) {
            JsonFieldReader entry(
                entryJson, entryPlace,
                {"slot", "name", "type", "sprite", "x", "y", "rotation", "scaleX", "scaleY", "vertices"});
            SkeletonData::SkinEntry added;
            added.slot = SlotIndex(entry, "slot");
            SkeletonData::Attachment& attachment = added.attachment;
            attachment.name = entry.RequiredString("name");
            // Names must be unique per slot within one skin. The same name may return in another
            // slot, or in another skin, which is how a skin replaces an attachment of the default
            // one.
            if (skin.Find(added.slot, attachment.name) != nullptr) {
                entry.FailAt("name",
                             fmt::format("a second attachment named '{}' in this slot", attachment.name));
            }
            // An entry without a type is a region, which must name a sprite. The placement fields
            // are read for regions alone; a box's vertices are stored just as given.
            const std::string type = entry.String("type", "region");
            if (type == "region") {
                attachment.sprite = entry.RequiredString("sprite");
                attachment.position = ReadPair(entry, "x", "y", 0);
                attachment.rotation = entry.Number("rotation", 0, -1e6f);
                attachment.scale = ReadPair(entry, "scaleX", "scaleY", 1);
            } else if (type == "boundingbox") {
                attachment.kind = SkeletonData::Attachment::Kind::BoundingBox;
                attachment.vertices = ReadVertices(entry);
            } else {
                entry.FailAt("type", "must be \"region\" or \"boundingbox\"");
            }
            // The attachment reference points into added, so it must not be used after this move.
            skin.entries.push_back(std::move(added));
        });
        _data._skins.push_back(std::move(skin));
    }

    static float ReadTime(const JsonFieldReader& key, float after) {
        const float time = key.RequiredNumber("time", 0);
        // Equal times pass and make a jump, as with two keys at 0.5; only going back fails.
        // Skeleton's sampling searches the keys by time and relies on this order.
        if (time < after) {
            key.FailAt("time", "keys must be in time order");
        }
        return time;
    }

    template <typename Value, typename Fn>
    static std::vector<SkeletonData::Key<Value>> ReadKeys(const JsonFieldReader& reader, std::string_view key,
                                                          std::initializer_list<std::string_view> fields,
                                                          float& duration, Fn&& readValue) {
        std::vector<SkeletonData::Key<Value>> keys;
        ReadItems(reader, key, [&](const nlohmann::json& item, const std::string& place) {
            JsonFieldReader keyReader(item, place, fields);
            // The first key is compared with 0, and each later one with the key stored just before
            // it.
            const float time = ReadTime(keyReader, keys.empty() ? 0 : keys.back().time);
            keys.push_back({time, readValue(keyReader)});
            // The duration is shared by all the timelines of an animation and ends at the latest
            // time among them: rotation keys up to 1.2 and an event at 1.5 give 1.5.
            duration = std::max(duration, time);
        });
        return keys;
    }

    void ReadAnimation(const nlohmann::json& item, const std::string& place) {
        JsonFieldReader reader(item, place, {"name", "bones", "slots", "events"});
        SkeletonData::Animation animation;
        animation.name = reader.RequiredString("name");
        if (_data.FindAnimation(animation.name) != nullptr) {
            reader.FailAt("name", fmt::format("a second animation named '{}'", animation.name));
        }
        // Refers to a member of the local animation, so all the reads that extend it have to come
        // before the move at the end.
        float& duration = animation.duration;
        ReadItems(reader, "bones", [&](const nlohmann::json& timelineJson, const std::string& timelinePlace) {
            JsonFieldReader timeline(timelineJson, timelinePlace, {"bone", "rotate", "translate", "scale"});
            SkeletonData::BoneTimeline bone;
            bone.bone = BoneIndex(timeline, "bone");
            bone.rotate =
                ReadKeys<float>(timeline, "rotate", {"time", "angle"}, duration,
                                [](const JsonFieldReader& k) { return k.RequiredNumber("angle", -1e6f); });
            // Makes a value reader with a chosen fallback. Apply adds translation to the setup
            // pose and multiplies scale into it, so 0 and 1 are the values that change nothing
            // when a key leaves out x or y.
            const auto pair = [](float fallback) {
                return [fallback](const JsonFieldReader& k) { return ReadPair(k, "x", "y", fallback); };
            };
            bone.translate = ReadKeys<Vec2>(timeline, "translate", {"time", "x", "y"}, duration, pair(0));
            bone.scale = ReadKeys<Vec2>(timeline, "scale", {"time", "x", "y"}, duration, pair(1));
            animation.bones.push_back(std::move(bone));
        });
        ReadItems(reader, "slots", [&](const nlohmann::json& timelineJson, const std::string& timelinePlace) {
            JsonFieldReader timeline(timelineJson, timelinePlace, {"slot", "attachment", "color"});
            SkeletonData::SlotTimeline slot;
            slot.slot = SlotIndex(timeline, "slot");
            // A key may leave out its name; it then holds an empty string, which hides the slot's
            // attachment from that time on.
            slot.attachment =
                ReadKeys<std::string>(timeline, "attachment", {"time", "name"}, duration,
                                      [](const JsonFieldReader& k) { return k.String("name", ""); });
            slot.color = ReadKeys<Color>(timeline, "color", {"time", "color"}, duration,
                                         [](const JsonFieldReader& k) { return ReadColor(k, "color"); });
            animation.slots.push_back(std::move(slot));
        });
        ReadItems(reader, "events", [&](const nlohmann::json& eventJson, const std::string& eventPlace) {
            JsonFieldReader event(eventJson, eventPlace, {"time", "name"});
            // Events follow the same order rule as keys, and several may share one time; they keep
            // their document order.
            const float time = ReadTime(event, animation.events.empty() ? 0 : animation.events.back().time);
            animation.events.push_back({time, event.RequiredString("name")});
            duration = std::max(duration, time);
        });
        _data._animations.push_back(std::move(animation));
    }

    // A setup attachment or an attachment key must name something the default skin holds for the slot.
    void CheckSetupAttachments(const JsonFieldReader& root) const {
        const SkeletonData::Skin* skin = _data.DefaultSkin();
        // An empty name asks for nothing and passes. Without a default skin any other name fails,
        // even if another skin holds it. Since Skeleton::FindAttachment falls back to the default
        // skin, a name that passes here is found whichever skin is set.
        const auto held = [skin](std::size_t slot, const std::string& name) {
            return name.empty() || (skin != nullptr && skin->Find(slot, name) != nullptr);
        };
        for (std::size_t i = 0; i < _data._slots.size(); ++i) {
            if (!held(i, _data._slots[i].attachment)) {
                root.FailAt(
                    JsonFieldReader::Item("slots", i) + ".attachment",
                    fmt::format("the default skin has no '{}' for this slot", _data._slots[i].attachment));
            }
        }
        for (const SkeletonData::Animation& animation : _data._animations) {
            for (const SkeletonData::SlotTimeline& timeline : animation.slots) {
                for (const auto& key : timeline.attachment) {
                    if (!held(timeline.slot, key.value)) {
                        // The fault is reported at the root, so the message itself names the
                        // animation, the attachment and the slot.
                        root.Fail(fmt::format(
                            "animation '{}' shows '{}' in slot '{}', which the default skin lacks",
                            animation.name, key.value, _data._slots[timeline.slot].name));
                    }
                }
            }
        }
    }

    SkeletonData& _data;
};

// The pointers lead into entries and follow its order; they hold as long as the skin stays in
// place and its entries are not changed. A slot without attachments gives an empty list.
std::vector<const SkeletonData::Attachment*> SkeletonData::Skin::AttachmentsOf(std::size_t slot) const {
    std::vector<const Attachment*> found;
    for (const SkinEntry& entry : entries) {
        if (entry.slot == slot) {
            found.push_back(&entry.attachment);
        }
    }
    return found;
}

const SkeletonData::Attachment* SkeletonData::Skin::Find(std::size_t slot, std::string_view name) const {
    for (const SkinEntry& entry : entries) {
        // The reader refuses a repeated name in a slot, so the first match is the only one.
        if (entry.slot == slot && entry.attachment.name == name) {
            return &entry.attachment;
        }
    }
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const nlohmann::json& document) {
    // The data is writable only inside this function and is handed out as const. That keeps the
    // vectors from growing later, which would invalidate the pointers the lookups return. If
    // reading throws, the partly filled object is released here.
    auto data = std::make_shared<SkeletonData>();
    SkeletonDataReader(*data).Read(document);
    return data;
}

const SkeletonData::Skin* SkeletonData::DefaultSkin() const {
    return FindSkin(DefaultSkinName);
}

const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view name) const {
    auto it = std::find_if(_skins.begin(), _skins.end(), [name](const Skin& s) { return s.name == name; });
    // Null when nothing matches. While a document is being read, the duplicate checks rely on that
    // result.
    return it != _skins.end() ? &*it : nullptr;
}

std::optional<std::size_t> SkeletonData::FindBone(std::string_view name) const {
    // Returns an index rather than a pointer, so a result stays right while the reader goes on
    // adding bones.
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        if (_bones[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = std::find_if(_animations.begin(), _animations.end(),
                           [name](const Animation& a) { return a.name == name; });
    return it != _animations.end() ? &*it : nullptr;
}

} // namespace engine
