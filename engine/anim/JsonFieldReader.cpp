/*
 * Reads typed fields out of one JSON object and throws AnimationDataError, naming the place in the
 * data, when a field is missing or has the wrong kind of value. The constructor first rejects a
 * value that is not an object and any key outside the allowed list. The optional readers return
 * their fallback when Has finds no field, and otherwise go through the required ones, so a field
 * that is present gets no looser checks for being optional.
 */
#include "engine/anim/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace engine {

namespace {
const nlohmann::json& EmptyArray() {
    // Static, so that Array can hand out a reference that stays valid after the call.
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}
} // namespace

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string place,
                                 std::initializer_list<std::string_view> allowed)
    : _object(object), _place(std::move(place)) {
    if (!object.is_object()) {
        Fail("must be an object");
    }
    // Without this check a misspelt optional field would silently read as its fallback.
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            Fail(fmt::format("unknown field \"{}\"", key));
        }
    }
}

std::string JsonFieldReader::Item(std::string_view arrayPlace, std::size_t index) {
    return fmt::format("{}[{}]", arrayPlace, index);
}

// Place "states[2]" and key "clip" give "states[2].clip"; with an empty place the key stands
// alone.
std::string JsonFieldReader::PlaceOf(std::string_view key) const {
    return _place.empty() ? std::string(key) : fmt::format("{}.{}", _place, key);
}

void JsonFieldReader::Fail(std::string_view message) const {
    throw AnimationDataError(_place.empty() ? std::string(message) : fmt::format("{}: {}", _place, message));
}

void JsonFieldReader::FailAt(std::string_view key, std::string_view message) const {
    throw AnimationDataError(fmt::format("{}: {}", PlaceOf(key), message));
}

const nlohmann::json& JsonFieldReader::Required(std::string_view key) const {
    auto it = _object.find(key);
    if (it == _object.end()) {
        // FailAt throws, so the end iterator is never dereferenced below.
        FailAt(key, "is missing");
    }
    return *it;
}

std::string JsonFieldReader::RequiredString(std::string_view key) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_string()) {
        FailAt(key, "must be a string");
    }
    return value.get<std::string>();
}

std::string JsonFieldReader::String(std::string_view key, std::string fallback) const {
    return Has(key) ? RequiredString(key) : fallback;
}

bool JsonFieldReader::Bool(std::string_view key, bool fallback) const {
    if (!Has(key)) {
        return fallback;
    }
    const nlohmann::json& value = Required(key);
    if (!value.is_boolean()) {
        FailAt(key, "must be true or false");
    }
    return value.get<bool>();
}

float JsonFieldReader::RequiredNumber(std::string_view key, float minimum) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_number()) {
        FailAt(key, "must be a number");
    }
    // Read as a double so that the range is checked before narrowing: 1e39 is finite here but
    // above the largest float, about 3.4e38.
    const double number = value.get<double>();
    if (!std::isfinite(number) || number > std::numeric_limits<float>::max()) {
        FailAt(key, "must be a finite number");
    }
    // The minimum itself is accepted: with a minimum of 0, 0 passes and -0.5 fails.
    if (number < minimum) {
        FailAt(key, fmt::format("is {}; it must be at least {}", number, minimum));
    }
    return static_cast<float>(number);
}

float JsonFieldReader::Number(std::string_view key, float fallback, float minimum) const {
    return Has(key) ? RequiredNumber(key, minimum) : fallback;
}

// An empty result lets the caller tell an absent field from one set to 0.
std::optional<float> JsonFieldReader::OptionalNumber(std::string_view key, float minimum) const {
    if (!Has(key)) {
        return std::nullopt;
    }
    return RequiredNumber(key, minimum);
}

int JsonFieldReader::RequiredInteger(std::string_view key) const {
    const nlohmann::json& value = Required(key);
    // The test goes by how the number was written, so 3 passes and 3.0 does not.
    if (!value.is_number_integer()) {
        FailAt(key, "must be a whole number");
    }
    // Unsigned values are compared as unsigned, because 18446744073709551615 read as a signed
    // 64-bit number would become -1 and pass as in range.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                   : (value.get<std::int64_t>() > std::numeric_limits<int>::max() ||
                                      value.get<std::int64_t>() < std::numeric_limits<int>::min())) {
        FailAt(key, "is out of the range of an int");
    }
    return static_cast<int>(value.get<std::int64_t>());
}

// An absent field reads as an empty array, so a caller can loop over the result without testing
// for it.
const nlohmann::json& JsonFieldReader::Array(std::string_view key) const {
    if (!Has(key)) {
        return EmptyArray();
    }
    const nlohmann::json& value = Required(key);
    if (!value.is_array()) {
        FailAt(key, "must be an array");
    }
    return value;
}

} // namespace engine
