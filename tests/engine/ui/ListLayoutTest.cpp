/*
 * Checks where a list puts its items, with three items of different sizes in a list of known
 * position. A test changes a setting and then asks Corner for an item's world corner, which lays
 * out the canvas first, so no separate update is needed. Expected values are written as sums of
 * list edge, padding, item sizes and spacing.
 */
#include <gtest/gtest.h>

#include "engine/ui/ListLayout.h"
#include "tests/engine/ui/UiFixture.h"

using engine::ListDirection;
using engine::ListLayout;
using engine::RectTransform;
using engine::Vec2;

namespace {

class ListLayoutTest : public UiFixture {
protected:
    ListLayoutTest() {
        // A 600 x 800 list whose top left corner is at (-300, 400).
        list = Node("List", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 800});
        layout = list->GetGameObject().AddComponent<ListLayout>();
        layout->SetSpacing(10);
        // All four values differ so that a mixed-up side shows: the tests expect 15 at the left,
        // 25 at the right, 20 at the top and 30 at the bottom.
        layout->SetPadding({15, 25, 20, 30});
        for (Vec2 size : {Vec2{100, 50}, Vec2{200, 80}, Vec2{50, 30}}) {
            items.push_back(Node("Item" + std::to_string(items.size()), &list->GetGameObject(), {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size));
        }
    }

    // The world corner of an item (0,1 its top left, 1,0 its bottom right) after layout.
    Vec2 Corner(std::size_t item, Vec2 corner01) const {
        engine::Canvas::UpdateAll();
        engine::Rect r = items[item]->LocalRect();
        Vec2 local{r.min.x + (r.max.x - r.min.x) * corner01.x, r.min.y + (r.max.y - r.min.y) * corner01.y};
        return items[item]->GetTransform().TransformPoint(local).XY();
    }

    RectTransform* list = nullptr;
    ListLayout* layout = nullptr;
    std::vector<RectTransform*> items;
};

TEST_F(ListLayoutTest, AVerticalListStacksFromTheTopInsideThePadding) {
    layout->SetCrossAlignment(0);
    // The tops come out at 380, 320 and 230: each is the previous one less that item's height and
    // the spacing of 10.
    EXPECT_EQ(Corner(0, {0, 1}), Vec2(-300 + 15, 400 - 20));
    EXPECT_EQ(Corner(1, {0, 1}), Vec2(-300 + 15, 400 - 20 - 50 - 10));
    EXPECT_EQ(Corner(2, {0, 1}), Vec2(-300 + 15, 400 - 20 - 50 - 10 - 80 - 10));
    EXPECT_EQ(items[1]->Size(), Vec2(200, 80));
}

TEST_F(ListLayoutTest, CrossAlignmentPlacesItemsAcrossTheList) {
    layout->SetCrossAlignment(1);
    EXPECT_EQ(Corner(1, {1, 1}).x, 300 - 25);
    layout->SetCrossAlignment(0.5f);
    // The padded area runs from -285 to 275, so its middle is at -5, not at the list's centre.
    EXPECT_EQ(Corner(1, {0.5f, 1}).x, (15 - 25) * 0.5f);
}

TEST_F(ListLayoutTest, HiddenItemsLeaveNoGap) {
    // An inactive item gives up its spacing as well as its height, so item 1 takes the top place
    // at 380.
    items[0]->GetGameObject().SetActive(false);
    EXPECT_EQ(Corner(1, {0, 1}).y, 400 - 20);
    EXPECT_EQ(Corner(2, {0, 1}).y, 400 - 20 - 80 - 10);
}

TEST_F(ListLayoutTest, FitContentSizesTheListToItsItems) {
    layout->SetFitContent(true);
    engine::Canvas::UpdateAll();
    // The height becomes 230: both paddings, three items and two gaps. The width, across the
    // list's direction, stays 600.
    EXPECT_EQ(list->Size(), Vec2(600, 20 + 50 + 10 + 80 + 10 + 30 + 30));
}

TEST_F(ListLayoutTest, AHorizontalListRunsFromTheLeft) {
    layout->SetDirection(ListDirection::Horizontal);
    // In a horizontal list, cross alignment 0 means the bottom edge. The left edges come out at
    // -285, -175 and 35.
    layout->SetCrossAlignment(0);
    EXPECT_EQ(Corner(0, {0, 0}), Vec2(-300 + 15, -400 + 30));
    EXPECT_EQ(Corner(1, {0, 0}), Vec2(-300 + 15 + 100 + 10, -400 + 30));
    EXPECT_EQ(Corner(2, {0, 0}), Vec2(-300 + 15 + 100 + 10 + 200 + 10, -400 + 30));
}

} // namespace
