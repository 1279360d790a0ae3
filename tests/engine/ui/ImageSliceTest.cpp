/*
 * Checks how an image with a slice border draws a known sprite at several rectangle sizes, and how
 * it takes on the sprite's own size. FramedBox builds the image on the fixture's canvas and runs a
 * frame. MarkAcross then builds the image's geometry and finds the red mark by vertex colour, so a
 * test can compare the mark's drawn width and right edge with hand-computed numbers.
 */
#include <algorithm>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/GeometryBuilder.h"
#include "engine/render/VectorSprite.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

constexpr engine::Color Body{0, 0, 1, 1};
constexpr engine::Color Mark{1, 0, 0, 1};

engine::VectorShape Square(float x0, float y0, float x1, float y1, engine::Color color) {
    return engine::VectorShape::Polygon("", {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
}

// A 100 x 100 frame with a 10 x 10 mark in its top right corner.
std::shared_ptr<const engine::VectorSprite> MarkedFrame() {
    return std::make_shared<engine::VectorSprite>(
        "MarkedFrame", std::vector{Square(-50, -50, 50, 50, Body), Square(40, 40, 50, 50, Mark)});
}

class ImageSliceTest : public UiFixture {
protected:
    // Starts inverted, so the first vertex sets both ends. If no mark vertex is found, Width() is
    // hugely negative and the checks fail instead of passing by accident.
    struct Span {
        float min = std::numeric_limits<float>::max();
        float max = std::numeric_limits<float>::lowest();
        float Width() const { return max - min; }
    };

    // Where the mark is drawn, along x, from the image's centre (design units; the fringe trimmed).
    static Span MarkAcross(const engine::Image& image) {
        engine::GeometryBuilder builder;
        image.BuildGeometry(builder, engine::RenderView{engine::Affine2{}, 1});
        const float centre = image.Rect()->WorldCenter().x;
        Span span;
        for (const engine::Vertex& v : builder.Vertices()) {
            // The body has no red, so the red test picks the mark alone, and the alpha test drops
            // the faded vertices of the fringe.
            if (v.color.r > 0.99f && v.color.a > 0.99f) {
                span.min = std::min(span.min, v.position.x - centre);
                span.max = std::max(span.max, v.position.x - centre);
            }
        }
        return span;
    }
    engine::Image* FramedBox(engine::ImageType type, engine::Vec2 size) {
        engine::Image* image = Box("Frame", canvas, {}, size);
        image->SetSprite(MarkedFrame());
        image->SetType(type);
        image->SetSliceBorder(20);
        image->SetPreserveAspect(false);
        RunFrames(1);
        return image;
    }
};

} // namespace

TEST_F(ImageSliceTest, ASlicedImageKeepsItsCornersAtTheirOwnSizeAndStretchesTheMiddle) {
    // The right border of 20 keeps its scale, so the mark at 40 to 50 in the sprite lands at 190
    // to 200 from the centre.
    const Span sliced = MarkAcross(*FramedBox(engine::ImageType::Sliced, {400, 100}));
    EXPECT_NEAR(sliced.Width(), 10, 1.5f);
    EXPECT_NEAR(sliced.max, 200, 1.5f) << "the corner stays at the rectangle's edge";

    // The whole sprite is scaled by 400 / 100 = 4, so the mark becomes 40 wide.
    const Span simple = MarkAcross(*FramedBox(engine::ImageType::Simple, {400, 100}));
    EXPECT_NEAR(simple.Width(), 40, 1.5f) << "a simple image stretches the corner with the rest";
}

TEST_F(ImageSliceTest, ARectangleShorterThanBothBordersShrinksThemAlike) {
    // Two borders of 20 need 40 units but only 20 are there, so both are halved: the 10 wide mark
    // becomes 5 wide and ends at 10.
    const Span sliced = MarkAcross(*FramedBox(engine::ImageType::Sliced, {20, 100}));
    EXPECT_NEAR(sliced.Width(), 5, 1.5f);
    EXPECT_NEAR(sliced.max, 10, 1.5f);
}

TEST_F(ImageSliceTest, TheNativeSizeIsTheDrawingsSize) {
    // The starting size differs from the sprite's on both axes, so a SetNativeSize that did
    // nothing would be noticed.
    engine::Image* image = FramedBox(engine::ImageType::Simple, {400, 30});
    EXPECT_EQ(image->NativeSize(), (engine::Vec2{100, 100}));
    image->SetNativeSize();
    EXPECT_EQ(image->Rect()->Size(), (engine::Vec2{100, 100}));

    image->SetSprite(nullptr);
    EXPECT_FALSE(image->NativeSize().has_value());
    image->SetNativeSize();
    EXPECT_EQ(image->Rect()->Size(), (engine::Vec2{100, 100})) << "without a sprite the size stays";
}
