/*
 * Converts JSON values into numbers, colours and vectors, giving nullopt for a wrong form instead
 * of throwing. ParseVector builds on FiniteNumber and ParseColor on HexByte, and one bad part
 * rejects the whole value.
 */
#include "engine/assets/AssetValues.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

namespace {

std::optional<std::uint8_t> HexByte(std::string_view text) {
    unsigned int byte = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), byte, 16);
    // The whole text must be used: "1g" parses as 1 but stops before the "g", so it is refused.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(byte);
}

} // namespace

std::optional<float> AssetValues::FiniteNumber(const AssetJson& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    float number = value.get<float>();
    // Checked after narrowing to float, so a number finite as a double but too large for a float
    // is refused.
    return std::isfinite(number) ? std::optional<float>(number) : std::nullopt;
}

std::optional<Color> AssetValues::ParseColor(const AssetJson& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    std::string_view text = value.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts opaque and is replaced only by the nine-character form. "#ff8000" runs the loop
    // for i = 0, 1, 2 and gives 255, 128, 0, 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        std::optional<std::uint8_t> byte = HexByte(text.substr(1 + i * 2, 2));
        if (!byte) {
            return std::nullopt;
        }
        bytes[i] = *byte;
    }
    return Color::FromRgba(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Vec3> AssetValues::ParseVector(const AssetJson& value, bool allowZ) {
    // Without allowZ exactly two elements pass.
    if (!value.is_array() || value.size() < 2 || value.size() > (allowZ ? 3u : 2u)) {
        return std::nullopt;
    }
    float parts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::optional<float> number = FiniteNumber(value[i]);
        if (!number) {
            return std::nullopt;
        }
        parts[i] = *number;
    }
    return Vec3{parts[0], parts[1], parts[2]};
}

} // namespace engine
