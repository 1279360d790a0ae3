/*
 * Checks one sprite's JSON strictly and builds the VectorSprite from it. Read checks the outer
 * object and passes each array entry to ReadShape, which looks up the rule of the shape's kind and
 * holds the points and radius to it. Every fault goes through Fail, with a text that grows from
 * the sprite to the shape to the key, and the first one ends the reading.
 */
#include "engine/assets/SpriteReader.h"

#include <fmt/format.h>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetValues.h"

namespace engine {

namespace {

// A key outside this set fails the shape, so a misspelt optional key is reported instead of being
// silently ignored. A new key must be added here as well as read in ReadShape.
const std::set<std::string, std::less<>> ShapeKeys = {"name", "kind",    "points",       "radius",
                                                      "fill", "outline", "outlineWidth", "visible"};

// What a kind demands of its shape. Both point limits are inclusive, and hasRadius means the
// radius must be above 0.
struct KindRule {
    std::string_view name;
    ShapeKind kind;
    std::size_t minPoints;
    std::size_t maxPoints;
    bool hasRadius;
};

constexpr KindRule KindRules[] = {
    {"polygon", ShapeKind::Polygon, 3, SIZE_MAX, false},
    {"circle", ShapeKind::Circle, 1, 1, true},
    {"capsule", ShapeKind::Capsule, 2, 2, true},
    {"polyline", ShapeKind::Polyline, 2, SIZE_MAX, false},
};

[[noreturn]] void Fail(const std::string& where, std::string_view reason) {
    throw AssetError(fmt::format("{}: {}", where, reason));
}

// A kind that is not a string, including the null passed for a missing one, skips the search and
// fails like an unknown name.
const KindRule& RuleFor(const AssetJson& kind, const std::string& where) {
    if (kind.is_string()) {
        for (const KindRule& rule : KindRules) {
            if (rule.name == kind.get_ref<const std::string&>()) {
                return rule;
            }
        }
    }
    Fail(where, "kind: expected polygon, circle, capsule or polyline");
}

std::optional<Color> OptionalColor(const AssetJson& shape, const char* key, const std::string& where) {
    auto value = shape.find(key);
    // A missing key and an explicit null both mean no colour; anything else has to parse as one.
    if (value == shape.end() || value->is_null()) {
        return std::nullopt;
    }
    std::optional<Color> color = AssetValues::ParseColor(*value);
    if (!color) {
        Fail(where, fmt::format("{}: expected a colour \"#rrggbb\" or \"#rrggbbaa\"", key));
    }
    return color;
}

float NonNegative(const AssetJson& shape, const char* key, const std::string& where) {
    auto value = shape.find(key);
    if (value == shape.end()) {
        return 0;
    }
    std::optional<float> number = AssetValues::FiniteNumber(*value);
    if (!number || *number < 0) {
        Fail(where, fmt::format("{}: expected a number of at least 0", key));
    }
    return *number;
}

} // namespace

VectorSprite SpriteReader::Read(const std::string& name, const AssetJson& sprite) {
    std::string where = "sprite " + name;
    // Exactly one key that is also "shapes" rules out extra keys beside it.
    if (!sprite.is_object() || sprite.size() != 1 || !sprite.contains("shapes") ||
        !sprite["shapes"].is_array()) {
        Fail(where, "expected {\"shapes\": [...]}");
    }
    VectorSprite result(name);
    const AssetJson& shapes = sprite["shapes"];
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Shapes are numbered from 0 in messages, so the second one is reported as "shape 1".
        result.Add(ReadShape(shapes[i], fmt::format("{}: shape {}", where, i)));
    }
    return result;
}

VectorShape SpriteReader::ReadShape(const AssetJson& shape, const std::string& where) {
    if (!shape.is_object()) {
        Fail(where, "expected a shape object");
    }
    for (const auto& [key, value] : shape.items()) {
        if (!ShapeKeys.contains(key)) {
            Fail(where, fmt::format("unknown key \"{}\"", key));
        }
    }
    const KindRule& rule = RuleFor(shape.value("kind", AssetJson()), where);
    VectorShape result;
    result.kind = rule.kind;
    result.name = shape.value("name", "");
    // Missing points count as an empty array, which the check below rejects, since each kind needs
    // at least one point.
    const AssetJson& points = shape.value("points", AssetJson::array());
    if (!points.is_array() || points.size() < rule.minPoints || points.size() > rule.maxPoints) {
        // The wording follows the limits: a circle takes "1 point", a capsule "2 points" and a
        // polygon "3 points or more".
        Fail(where,
             fmt::format("points: a {} takes {} point{}", rule.name, rule.minPoints,
                         rule.maxPoints == rule.minPoints ? (rule.minPoints == 1 ? "" : "s") : "s or more"));
    }
    for (const AssetJson& point : points) {
        std::optional<Vec3> vector = AssetValues::ParseVector(point, false);
        if (!vector) {
            Fail(where, "points: expected [x, y] pairs");
        }
        result.points.push_back(vector->XY());
    }
    // Read for each kind, so a negative radius fails even on a polygon, while 0 or a missing
    // radius fails only where the rule has one.
    result.radius = NonNegative(shape, "radius", where);
    if (rule.hasRadius && !(result.radius > 0)) {
        Fail(where, fmt::format("radius: a {} needs a radius above 0", rule.name));
    }
    result.fill = OptionalColor(shape, "fill", where);
    result.outline = OptionalColor(shape, "outline", where);
    result.outlineWidth = NonNegative(shape, "outlineWidth", where);
    // Without the key, the shape keeps the default that VectorShape gives it.
    if (auto visible = shape.find("visible"); visible != shape.end()) {
        if (!visible->is_boolean()) {
            Fail(where, "visible: expected true or false");
        }
        result.visible = visible->get<bool>();
    }
    return result;
}

} // namespace engine
