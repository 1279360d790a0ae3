/*
 * Checks how JSON text becomes vector sprites, either one sprite through SpriteReader::Read or a
 * named set through SpritePackage::Parse. Good input is read and then compared field by field. Bad
 * input must end in an AssetError, and its text is searched for the sprite, shape and key at
 * fault.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/SpritePackage.h"
#include "engine/assets/SpriteReader.h"

using engine::AssetJson;
using engine::ShapeKind;

namespace {

// Gives the AssetError's message, or an empty string when the read succeeds. An empty string
// contains none of the expected fragments, so a sprite accepted by mistake still fails its case.
// Other exception types are not caught here and fail the test.
std::string ReadError(const char* json) {
    try {
        engine::SpriteReader::Read("Gem1", AssetJson::parse(json));
    } catch (const engine::AssetError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(SpriteReaderTest, ReadsEveryShapeKindWithItsColoursInOrder) {
    engine::VectorSprite sprite = engine::SpriteReader::Read("Weapon3_3", AssetJson::parse(R"({"shapes": [
        {"name": "shaft", "kind": "capsule", "points": [[-90, 0], [90, 0]], "radius": 6, "fill": "#8b5a2b"},
        {"name": "tip", "kind": "polygon", "points": [[90, -12], [130, 0], [90, 12]], "fill": "#c0c0c0",
         "outline": "#30303080", "outlineWidth": 3},
        {"kind": "circle", "points": [[0, 0]], "radius": 8, "visible": false},
        {"kind": "polyline", "points": [[-20, 5], [0, -5], [20, 5]], "outline": "#000000", "outlineWidth": 4}]})"));
    EXPECT_EQ(sprite.Name(), "Weapon3_3");
    // This has to stop the test on a wrong count, because the checks below index shapes 0 to 3.
    ASSERT_EQ(sprite.Shapes().size(), 4u);
    const auto& shapes = sprite.Shapes();
    EXPECT_EQ(shapes[0].kind, ShapeKind::Capsule);
    EXPECT_FLOAT_EQ(shapes[0].radius, 6);
    EXPECT_EQ(shapes[0].fill, engine::Color::FromRgba(0x8b, 0x5a, 0x2b));
    EXPECT_FALSE(shapes[0].outline.has_value());
    EXPECT_EQ(shapes[1].kind, ShapeKind::Polygon);
    EXPECT_EQ(shapes[1].points[1], engine::Vec2(130, 0));
    EXPECT_EQ(shapes[1].outline, engine::Color::FromRgba(0x30, 0x30, 0x30, 0x80));
    EXPECT_FLOAT_EQ(shapes[1].outlineWidth, 3);
    EXPECT_EQ(shapes[2].kind, ShapeKind::Circle);
    EXPECT_FALSE(shapes[2].visible);
    EXPECT_EQ(shapes[3].kind, ShapeKind::Polyline);
    EXPECT_NE(sprite.FindShape("tip"), nullptr);
}

TEST(SpriteReaderTest, RefusesShapesItCannotDrawNamingTheSpriteAndShape) {
    // Each pair holds the input and a fragment its message must contain. A circle without a radius
    // and a capsule with radius -1 expect different messages: zero is within the general range,
    // but a circle needs more than that.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shapes": [{"kind": "star"}]})", "sprite Gem1: shape 0: kind: expected polygon"},
        {R"({"shapes": [{"kind": "polygon", "points": [[0, 0], [1, 1]]}]})",
         "shape 0: points: a polygon takes 3"},
        {R"({"shapes": [{"kind": "circle", "points": [[0, 0], [1, 1]], "radius": 2}]})",
         "a circle takes 1 point"},
        {R"({"shapes": [{"kind": "circle", "points": [[0, 0]]}]})",
         "radius: a circle needs a radius above 0"},
        {R"({"shapes": [{"kind": "capsule", "points": [[0, 0], [0, 9]], "radius": -1}]})",
         "radius: expected a number of at least 0"},
        {R"({"shapes": [{"kind": "polyline", "points": [[0, 0], [1, "a"]]}]})",
         "points: expected [x, y] pairs"},
        {R"({"shapes": [{"kind": "polyline", "points": [[0, 0], [1, 1]], "fill": "red"}]})",
         "fill: expected a colour"},
        {R"({"shapes": [{"kind": "polyline", "points": [[0, 0], [1, 1]], "colour": "#ffffff"}]})",
         "unknown key \"colour\""},
        {R"({"shapes": [], "scale": 2})", "sprite Gem1: expected {\"shapes\": [...]}"},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        EXPECT_NE(ReadError(json).find(expected), std::string::npos) << ReadError(json);
    }
}

TEST(SpriteReaderTest, APackageReadsBackByNameAndRefusesAnotherFormat) {
    engine::SpritePackage package = engine::SpritePackage::Parse(
        R"({"format": 1, "sprites": {"DailyGift2": {"shapes": []}, "Helmet3_1": {"shapes": []}}})");
    EXPECT_EQ(package.Names(), (std::vector<std::string>{"DailyGift2", "Helmet3_1"}));
    EXPECT_NE(package.Find("Helmet3_1"), nullptr);
    EXPECT_EQ(package.Find("Helmet3_2"), nullptr);
    // Here the number alone is wrong, as an empty sprite list is otherwise fine. The next text
    // breaks off in mid-object, so malformed JSON must surface as an AssetError too.
    EXPECT_THROW(engine::SpritePackage::Parse(R"({"format": 2, "sprites": {}})"), engine::AssetError);
    EXPECT_THROW(engine::SpritePackage::Parse("{\"format\": 1, "), engine::AssetError);
}
