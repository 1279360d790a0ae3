#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetJson.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/InstanceWiring.h"
#include "engine/assets/SpriteSlot.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/render/VectorSprite.h"

namespace engine {

// How a field of C++ type V is given in a template. Compile reads the JSON once, when the template is
// read, into a Compiled value; Materialise turns that into the V of one instance (references become the
// instance's objects). Types without a specialisation cannot be registered as fields.
template <typename V> struct FieldCodec;

// Values that are the same in every instance.
template <typename V> struct PlainFieldCodec {
    using Compiled = V;
    static const V& Materialise(const V& value, const InstanceWiring& /*wiring*/) { return value; }
};

template <> struct FieldCodec<bool> : PlainFieldCodec<bool> {
    static bool Compile(const AssetJson& value, const FieldContext& context);
};
template <> struct FieldCodec<int> : PlainFieldCodec<int> {
    static int Compile(const AssetJson& value, const FieldContext& context);
};
template <> struct FieldCodec<float> : PlainFieldCodec<float> {
    static float Compile(const AssetJson& value, const FieldContext& context);
};
template <> struct FieldCodec<std::string> : PlainFieldCodec<std::string> {
    static std::string Compile(const AssetJson& value, const FieldContext& context);
};
template <> struct FieldCodec<Vec2> : PlainFieldCodec<Vec2> {
    static Vec2 Compile(const AssetJson& value, const FieldContext& context);
};
template <> struct FieldCodec<Vec3> : PlainFieldCodec<Vec3> {
    static Vec3 Compile(const AssetJson& value, const FieldContext& context);
};
template <> struct FieldCodec<Color> : PlainFieldCodec<Color> {
    static Color Compile(const AssetJson& value, const FieldContext& context);
};

// An enumerator by its name (EnumNames<E>).
template <typename E>
requires std::is_enum_v<E>
struct FieldCodec<E> : PlainFieldCodec<E> {
    static E Compile(const AssetJson& value, const FieldContext& context) {
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            for (const auto& [name, enumerator] : EnumNames<E>::Values) {
                if (name == text) {
                    return enumerator;
                }
            }
        }
        std::string names;
        for (const auto& [name, enumerator] : EnumNames<E>::Values) {
            names += names.empty() ? "" : ", ";
            names += name;
        }
        context.Fail("expected one of " + names);
    }
};

template <typename X> struct FieldCodec<std::vector<X>> {
    using Compiled = std::vector<typename FieldCodec<X>::Compiled>;

    static Compiled Compile(const AssetJson& value, const FieldContext& context) {
        if (!value.is_array()) {
            context.Fail("expected a list");
        }
        Compiled items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            items.push_back(FieldCodec<X>::Compile(value[i], context.Item(i)));
        }
        return items;
    }
    static std::vector<X> Materialise(const Compiled& items, const InstanceWiring& wiring) {
        std::vector<X> values;
        values.reserve(items.size());
        for (const auto& item : items) {
            values.push_back(FieldCodec<X>::Materialise(item, wiring));
        }
        return values;
    }
};

// A sprite by name from the sprite package; null for none.
template <> struct FieldCodec<std::shared_ptr<const VectorSprite>> {
    using Compiled = std::shared_ptr<SpriteSlot>;

    static Compiled Compile(const AssetJson& value, const FieldContext& context);
    static std::shared_ptr<const VectorSprite> Materialise(const Compiled& slot,
                                                           const InstanceWiring& /*wiring*/) {
        return slot ? slot->sprite : nullptr;
    }
};

// A node of the same template by its path from the root.
template <> struct FieldCodec<Ref<GameObject>> {
    using Compiled = int;

    static int Compile(const AssetJson& value, const FieldContext& context) { return context.NodeAt(value); }
    static Ref<GameObject> Materialise(int node, const InstanceWiring& wiring) { return wiring.Object(node); }
};

// A component on a node of the same template, by the node's path; the node must carry one.
template <typename C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
    using Compiled = int;

    static int Compile(const AssetJson& value, const FieldContext& context) {
        int node = context.NodeAt(value);
        if (node >= 0) {
            context.RequireComponent(node, typeid(C));
        }
        return node;
    }
    static Ref<C> Materialise(int node, const InstanceWiring& wiring) {
        GameObject* object = wiring.Object(node);
        return object == nullptr ? nullptr : object->GetComponent<C>();
    }
};

} // namespace engine
