#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/services/AdjustScreenControl.h"
#include "game/weapons/WeaponEffect10.h"
#include "game/weapons/WeaponFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The player on the left and a sturdy target on the right.
class WeaponEffect10Test : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        player = Rig("Player", {-300, 0, 0}, true);
        target = Rig("Target", {200, 0, 0});
        target.role->SetHp(100000);
    }

    // The first throw of weapon 10 in a running level: its rain is on.
    WeaponSpear* ThrowRain() {
        WeaponSpear* spear = Throw(true, player.role, 10);
        EXPECT_TRUE(spear->GetGameObject().GetComponent<WeaponEffect10>()->IsEffect());
        return spear;
    }

    // The spears that spear's strike on part made.
    std::vector<WeaponSpear*> Strike(WeaponSpear& spear, engine::Collider2D& part, Vec2 velocity) {
        const std::size_t before = Weapons().WeaponList().size();
        Touch(spear, part, velocity);
        return SpearsSince(before);
    }

    // The spears made after the first `before` of the factory's list.
    std::vector<WeaponSpear*> SpearsSince(std::size_t before) const {
        std::vector<WeaponSpear*> made;
        const auto& list = Weapons().WeaponList();
        for (std::size_t i = before; i < list.size(); ++i) {
            if (list[i]) {
                made.push_back(list[i]->GetComponent<WeaponSpear>());
            }
        }
        return made;
    }

    TestRig player;
    TestRig target;
};

struct RainCase {
    float hitX;
    int width;
    float height;
};

class RainStartTest : public testing::TestWithParam<RainCase> {};

TEST_P(RainStartTest, NoRainSpearStartsWithin150OfTheStruckPointSideways) {
    const RainCase& c = GetParam();
    engine::Random random(7);
    for (int draw = 0; draw < 400; ++draw) {
        const auto starts = WeaponEffect10::RainStarts({c.hitX, 40}, c.width, c.height, random);
        SCOPED_TRACE(testing::Message() << "draw " << draw << ": " << starts[0].x << ", " << starts[1].x);
        EXPECT_GE(std::fabs(starts[0].x - c.hitX), WeaponEffect10::ClearDistance);
        EXPECT_GE(std::fabs(starts[1].x - c.hitX), WeaponEffect10::ClearDistance);
        // One from the bottom edge, one from just below the top.
        EXPECT_EQ(starts[0].y, -c.height / 2);
        EXPECT_EQ(starts[1].y, c.height / 2 - WeaponEffect10::TopMargin);
    }
}

// Points in the middle, at both ends of the first spear's range and beyond the second's left end.
INSTANTIATE_TEST_SUITE_P(HitPoints, RainStartTest,
                         testing::Values(RainCase{0, 1080, 1920}, RainCase{-500, 1080, 1920},
                                         RainCase{-420, 1080, 1920}, RainCase{438, 1080, 1920},
                                         RainCase{-460, 1080, 2400}, RainCase{200.5f, 1081, 2400}));

TEST(RainStartDrawTest, EachStartIsDrawnFromItsOwnRange) {
    engine::Random random(3);
    for (int draw = 0; draw < 400; ++draw) {
        // Far from every start, so none is pushed aside.
        const auto starts = WeaponEffect10::RainStarts({5000, 0}, 1080, 1920, random);
        EXPECT_GE(starts[0].x, WeaponEffect10::FirstLeftX);
        EXPECT_LT(starts[0].x, 540 - WeaponEffect10::RightMargin);
        EXPECT_GE(starts[1].x, WeaponEffect10::SecondLeftMargin - 540);
        EXPECT_LT(starts[1].x, 540 - WeaponEffect10::RightMargin);
        EXPECT_EQ(starts[0].x, std::floor(starts[0].x));
    }
}

// The struck part is turned and scaled: the rain still comes from the screen's edges of the battlefield
// container and flies at the struck point, not at a point in the part's own space.
TEST_F(WeaponEffect10Test, TheRainStartsAtTheContainersEdgesAndFliesStraightAtTheStruckPoint) {
    target.body->GetTransform().SetLocalEulerZ(90);
    target.body->GetTransform().SetLocalScale({1.7f, 1.7f, 1});
    WeaponSpear* spear = ThrowRain();
    spear->GetTransform().SetPosition({210, 15, 0});
    const Vec3 struck = container->GetTransform().InverseTransformPoint({210, 15, 0});

    const std::vector<WeaponSpear*> rain = Strike(*spear, *target.body, {900, -100});

    ASSERT_EQ(rain.size(), 2u);
    const float height = AdjustScreenControl::TrueHeight();
    const float starts[] = {-height / 2, height / 2 - WeaponEffect10::TopMargin};
    for (std::size_t i = 0; i < rain.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Transform& pose = rain[i]->GetTransform();
        EXPECT_EQ(rain[i]->GetGameObject().Parent(), container);
        EXPECT_FLOAT_EQ(pose.LocalPosition().y, starts[i]);
        EXPECT_GE(std::fabs(pose.LocalPosition().x - struck.x), WeaponEffect10::ClearDistance);
        const Vec2 toStruck = struck.XY() - pose.LocalPosition().XY();
        EXPECT_NEAR(engine::Mathf::DeltaAngle(pose.LocalEulerZ(),
                                              std::atan2(toStruck.y, toStruck.x) * engine::Mathf::Rad2Deg),
                    0, 0.01f);
        EXPECT_EQ(rain[i]->Role(), player.role);
        EXPECT_EQ(rain[i]->DefaultGS(), 0);
        EXPECT_FALSE(rain[i]->GetGameObject().GetComponent<WeaponEffect10>()->IsEffect());
    }
}

TEST_F(WeaponEffect10Test, RainSpearsFlyStraightAtTheirLaunchSpeed) {
    const std::vector<WeaponSpear*> rain = Strike(*ThrowRain(), *target.arm, {900, 0});
    ASSERT_EQ(rain.size(), 2u);
    // Out of the way of everything, so only the flight counts.
    target.root->SetActive(false);
    player.root->SetActive(false);
    Step(2);
    const Vec2 launched = rain[0]->Body()->Velocity();
    Step(20);
    EXPECT_NEAR(rain[0]->Body()->Velocity().x, launched.x, 1e-2);
    EXPECT_NEAR(rain[0]->Body()->Velocity().y, launched.y, 1e-2);
    EXPECT_NEAR(launched.Length(), engine::Ballistics::SpeedOfForce(WeaponEffect10::RainForce), 1);
}

TEST_F(WeaponEffect10Test, RainSpearsMakeNoRainOfTheirOwn) {
    const std::vector<WeaponSpear*> rain = Strike(*ThrowRain(), *target.arm, {900, 0});
    ASSERT_EQ(rain.size(), 2u);

    EXPECT_TRUE(Strike(*rain[0], *target.body, {0, 900}).empty());
    EXPECT_TRUE(Strike(*rain[1], *target.floor, {0, -900}).empty());
    EXPECT_TRUE(rain[0]->IsAttack());
}

TEST_F(WeaponEffect10Test, AThrowWithoutTheEffectMakesNoRain) {
    WeaponSpear* spear = ThrowRain();
    spear->GetGameObject().GetComponent<WeaponEffect10>()->SetNotEffect();
    EXPECT_TRUE(Strike(*spear, *target.body, {900, 0}).empty());
}

TEST_F(WeaponEffect10Test, ARainSpearThatStruckNothingIsGoneAfterItsFlight) {
    const std::vector<WeaponSpear*> rain = Strike(*ThrowRain(), *target.arm, {900, 0});
    ASSERT_EQ(rain.size(), 2u);
    // One of them strikes and stays; the other flies off.
    Touch(*rain[0], *target.body, {0, 900});
    target.root->SetActive(false);
    const engine::Ref<engine::GameObject> stuck(&rain[0]->GetGameObject());
    const engine::Ref<engine::GameObject> flying(&rain[1]->GetGameObject());

    RunGameSeconds(WeaponEffect10::RainFlightSeconds + 0.1);

    EXPECT_TRUE(stuck);
    EXPECT_FALSE(flying);
}

} // namespace
