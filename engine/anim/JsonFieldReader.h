#pragma once

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationDataError.h"

namespace engine {

// Reads the fields of one JSON object of animation data. Every fault throws an AnimationDataError naming the
// field by its place in the document, e.g. "clips[1].tracks[0].keys[2].time: must be a number".
class JsonFieldReader {
public:
    // Fails unless the value is an object whose fields are all among the allowed ones.
    JsonFieldReader(const nlohmann::json& object, std::string place,
                    std::initializer_list<std::string_view> allowed);

    // The place of an array item, e.g. Item("states", 2) is "states[2]".
    static std::string Item(std::string_view arrayPlace, std::size_t index);

    std::string PlaceOf(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view message) const;
    [[noreturn]] void FailAt(std::string_view key, std::string_view message) const;

    bool Has(std::string_view key) const { return _object.contains(key); }
    const nlohmann::json& Required(std::string_view key) const;
    std::string RequiredString(std::string_view key) const;
    std::string String(std::string_view key, std::string fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    // A finite number of at least the minimum.
    float RequiredNumber(std::string_view key, float minimum) const;
    float Number(std::string_view key, float fallback, float minimum) const;
    std::optional<float> OptionalNumber(std::string_view key, float minimum) const;
    int RequiredInteger(std::string_view key) const;
    // An array field; an absent one reads as empty.
    const nlohmann::json& Array(std::string_view key) const;

    // Runs a builder call and names this place in any AnimationDataError it throws.
    template <typename Fn> void Within(Fn&& fn) const {
        try {
            fn();
        } catch (const AnimationDataError& e) {
            Fail(e.what());
        }
    }
    // The same, naming one field of this place.
    template <typename Fn> void WithinField(std::string_view key, Fn&& fn) const {
        try {
            fn();
        } catch (const AnimationDataError& e) {
            FailAt(key, e.what());
        }
    }

private:
    const nlohmann::json& _object;
    std::string _place;
};

} // namespace engine
