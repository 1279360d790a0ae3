/*
 * Turns the JSON of single template fields into C++ values, refusing a wrong kind of value instead
 * of converting it. Each Compile reports a mismatch through FieldContext::Fail, which throws, so
 * the code after a failed check is never reached and no default value is made up.
 */
#include "engine/assets/FieldCodec.h"

#include <limits>
#include <optional>

#include "engine/assets/AssetValues.h"

namespace engine {

bool FieldCodec<bool>::Compile(const AssetJson& value, const FieldContext& context) {
    if (!value.is_boolean()) {
        context.Fail("expected true or false");
    }
    return value.get<bool>();
}

int FieldCodec<int>::Compile(const AssetJson& value, const FieldContext& context) {
    // Unsigned and signed numbers are tested apart so that neither range check works on a wrapped
    // value. 3000000000 is above the int maximum of 2147483647, skips the signed branch and fails;
    // read as signed, a huge unsigned number could turn negative and pass. 2.0 is stored as
    // floating point and is refused too.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
        return static_cast<int>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        std::int64_t number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    context.Fail("expected a whole number");
}

float FieldCodec<float>::Compile(const AssetJson& value, const FieldContext& context) {
    std::optional<float> number = AssetValues::FiniteNumber(value);
    if (!number) {
        context.Fail("expected a number");
    }
    return *number;
}

std::string FieldCodec<std::string>::Compile(const AssetJson& value, const FieldContext& context) {
    if (!value.is_string()) {
        context.Fail("expected a text");
    }
    return value.get<std::string>();
}

Vec2 FieldCodec<Vec2>::Compile(const AssetJson& value, const FieldContext& context) {
    std::optional<Vec3> vector = AssetValues::ParseVector(value, false);
    if (!vector) {
        context.Fail("expected [x, y]");
    }
    return vector->XY();
}

Vec3 FieldCodec<Vec3>::Compile(const AssetJson& value, const FieldContext& context) {
    std::optional<Vec3> vector = AssetValues::ParseVector(value, true);
    if (!vector) {
        context.Fail("expected [x, y] or [x, y, z]");
    }
    return *vector;
}

Color FieldCodec<Color>::Compile(const AssetJson& value, const FieldContext& context) {
    std::optional<Color> color = AssetValues::ParseColor(value);
    if (!color) {
        context.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
    return *color;
}

std::shared_ptr<SpriteSlot>
FieldCodec<std::shared_ptr<const VectorSprite>>::Compile(const AssetJson& value,
                                                         const FieldContext& context) {
    // An empty slot stands for "no sprite", and Materialise turns it into a null pointer.
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_string()) {
        context.Fail("expected a sprite name");
    }
    // The slot is kept rather than its sprite, so each instantiation takes whatever sprite the
    // slot holds by then.
    return context.Sprite(value.get_ref<const std::string&>());
}

} // namespace engine
