/*
 * Checks the life of particles from emission through motion and ageing to removal and drawing.
 * Most tests change the settings after the component is added but before the first frame, then
 * step the engine in frames of 1/60 s and look at the particle count. Others turn off the
 * automatic start and call Emit and Simulate by hand, which gives exact control over count and
 * time. Fixed seeds make the random values repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/GeometryBuilder.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr double Frame = 1.0 / 60;

class ParticleSystemTest : public testing::Test {
protected:
    ParticleSystem* MakeSystem(const char* name = "Sparks") {
        auto* system = engine.GetScene().CreateObject(name)->AddComponent<ParticleSystem>();
        // The fixed seed gives each system the same random sequence in every run; a test that
        // needs another sets it again.
        system->SetSeed(7);
        return system;
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(Frame);
        }
    }

    Engine engine;
};

TEST_F(ParticleSystemTest, BurstOnTheFirstFrame) {
    ParticleSystem* system = MakeSystem();
    system->Settings().burstCount = 12;
    // Nothing is emitted when the component is added; the burst waits for the first frame, which
    // leaves time to change the settings.
    EXPECT_EQ(system->ParticleCount(), 0);
    RunFrames(1);
    EXPECT_EQ(system->ParticleCount(), 12);
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondForOneCycle) {
    ParticleSystem* system = MakeSystem();
    system->Settings().emissionRate = 30;
    system->Settings().duration = 1;
    // Five seconds outlast the 1.5 s of this test, so the count shows emission alone: 30 per
    // second for 0.5 s is 15.
    system->Settings().lifetime = {5, 5};
    RunFrames(30);
    EXPECT_EQ(system->ParticleCount(), 15);
    RunFrames(30);
    EXPECT_EQ(system->ParticleCount(), 30);
    EXPECT_FALSE(system->IsPlaying());
    RunFrames(30);
    EXPECT_EQ(system->ParticleCount(), 30);
    // Playing and alive differ: emission ended with the cycle, but its particles still live.
    EXPECT_TRUE(system->IsAlive());
}

TEST_F(ParticleSystemTest, TheStartDelayHoldsTheFirstBurstAndEveryReplay) {
    ParticleSystem* system = MakeSystem();
    system->Settings().startDelay = 0.5f;
    system->Settings().burstCount = 6;
    system->Settings().lifetime = {0.2f, 0.2f};
    // The delay is 30 frames. Checking at 28 and 32 leaves room for rounding in the summed frame
    // times.
    RunFrames(28);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(system->IsPlaying());
    RunFrames(4);
    EXPECT_EQ(system->ParticleCount(), 6);
    // The particles live for 12 frames, so after 30 more the first burst is gone and cannot be
    // mistaken for the replayed one.
    RunFrames(30);
    EXPECT_EQ(system->ParticleCount(), 0);
    system->Play();
    RunFrames(28);
    EXPECT_EQ(system->ParticleCount(), 0);
    RunFrames(4);
    EXPECT_EQ(system->ParticleCount(), 6);
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheBurstEachCycle) {
    ParticleSystem* system = MakeSystem();
    system->Settings().looping = true;
    system->Settings().duration = 0.5f;
    system->Settings().burstCount = 4;
    // Long enough that both bursts are still there to be counted; the third would come at 1 s,
    // after the 0.75 s run here.
    system->Settings().lifetime = {10, 10};
    RunFrames(45); // bursts at 0 s and 0.5 s
    EXPECT_EQ(system->ParticleCount(), 8);
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* system = MakeSystem();
    system->Settings().burstCount = 10;
    system->Settings().duration = 0.25f;
    system->Settings().lifetime = {0.5f, 0.5f};
    // The burst ages from its own frame on: 29 frames are 0.483 s.
    RunFrames(29);
    EXPECT_EQ(system->ParticleCount(), 10);
    // Goes straight to frame 31, at 0.517 s, since frame 30 falls right on the lifetime, where
    // rounding decides.
    RunFrames(2);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, RandomLifetimesStayInRangeAndThinOutOverTime) {
    ParticleSystem* system = MakeSystem();
    system->Settings().burstCount = 200;
    system->Settings().lifetime = {0.2f, 1.0f};
    RunFrames(1);
    for (const auto& p : system->Particles()) {
        EXPECT_GE(p.lifetime, 0.2f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    int previous = system->ParticleCount();
    // About 0.52 s have passed by then, so an even spread from 0.2 to 1 would have lost roughly 40
    // percent.
    RunFrames(30); // half a second: some, not all, have died
    EXPECT_LT(system->ParticleCount(), previous);
    EXPECT_GT(system->ParticleCount(), 0);
    for (const auto& p : system->Particles()) {
        // Strictly less: a particle that reaches its lifetime must already have been removed.
        EXPECT_LT(p.age, p.lifetime);
    }
}

TEST_F(ParticleSystemTest, CapsTheNumberOfParticles) {
    ParticleSystem* system = MakeSystem();
    system->Settings().maxParticles = 25;
    system->Settings().burstCount = 100;
    RunFrames(1);
    // The cap cuts a burst short rather than dropping it whole: 25 of the 100 appear.
    EXPECT_EQ(system->ParticleCount(), 25);
}

TEST_F(ParticleSystemTest, SpeedDirectionAndGravity) {
    ParticleSystem* system = MakeSystem();
    system->GetTransform().SetPosition({10, 20});
    system->GetTransform().SetEulerZ(90);
    system->Settings().playOnStart = false;
    system->Settings().direction = -90; // with the object's 90: along +x
    system->Settings().spread = 0;
    system->Settings().speed = {100, 100};
    system->Settings().gravity = {0, -50};
    system->Settings().lifetime = {10, 10};
    system->Emit(1);
    // Four steps of 0.25 s make one second, so x goes from 10 to 110 and gravity brings the
    // vertical speed to -50.
    for (int i = 0; i < 4; ++i) {
        system->Simulate(0.25f);
    }
    const auto& p = system->Particles().at(0);
    EXPECT_NEAR(p.velocity.x, 100, 1e-3f);
    EXPECT_NEAR(p.velocity.y, -50, 1e-3f);
    EXPECT_NEAR(p.position.x, 110, 1e-3f);
    // Only the direction of the fall is checked, because its length depends on the step order:
    // adding velocity before or after gravity gives 18.75 or 31.25, against an exact 25.
    EXPECT_LT(p.position.y, 20);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesIt) {
    ParticleSystem* system = MakeSystem();
    system->Settings().burstCount = 5;
    // At 60 per second each running frame would add a particle, so an unchanged count shows that
    // emission stops along with movement.
    system->Settings().emissionRate = 60;
    RunFrames(1);
    std::vector<Vec2> before;
    for (const auto& p : system->Particles()) {
        before.push_back(p.position);
    }
    engine.Clock().SetTimeScale(0);
    RunFrames(20);
    ASSERT_EQ(system->ParticleCount(), static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system->Particles()[i].position, before[i]);
    }
}

// Copies the positions in particle order, so comparing two results also compares the order.
std::vector<Vec2> Positions(const ParticleSystem* system) {
    std::vector<Vec2> positions;
    for (const auto& p : system->Particles()) {
        positions.push_back(p.position);
    }
    return positions;
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    // The first two keep the seed 7 from the fixture; only the third gets another.
    ParticleSystem* systems[] = {MakeSystem("A"), MakeSystem("B"), MakeSystem("C")};
    systems[2]->SetSeed(8);
    for (ParticleSystem* system : systems) {
        system->Settings().burstCount = 20;
        system->Settings().speed = {50, 300};
    }
    RunFrames(10);
    EXPECT_EQ(Positions(systems[0]), Positions(systems[1]));
    EXPECT_NE(Positions(systems[0]), Positions(systems[2]));
}

// No seed is set on the system here, so it has to come from the shared generator. Each run reseeds
// that generator and builds its own engine, which makes both runs start alike.
TEST(ParticleSystemSeeding, DrawsItsSeedFromTheSharedSource) {
    auto run = [] {
        Random::Shared().Seed(42);
        Engine engine;
        auto* system = engine.GetScene().CreateObject("Sparks")->AddComponent<ParticleSystem>();
        system->Settings().burstCount = 5;
        system->Settings().speed = {0, 500};
        engine.Frame(Frame);
        std::vector<float> speeds;
        for (const auto& p : system->Particles()) {
            speeds.push_back(p.velocity.Length());
        }
        return speeds;
    };
    std::vector<float> first = run();
    EXPECT_EQ(first, run());
    // Guards against an empty success: equal runs would prove nothing if every particle had the
    // same speed.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(ParticleSystemTest, StartColourAppliesToNewParticles) {
    ParticleSystem* system = MakeSystem();
    system->Settings().playOnStart = false;
    system->SetStartColor({1, 0, 0, 1});
    system->Emit(1);
    system->SetStartColor({0, 0, 1, 1});
    system->Emit(1);
    // The colour is fixed when a particle is emitted, so changing it later leaves the older
    // particle red.
    EXPECT_EQ(system->Particles()[0].startColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(system->Particles()[1].startColor, (Color{0, 0, 1, 1}));
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLife) {
    ParticleSystem* system = MakeSystem();
    ParticleSettings& s = system->Settings();
    s.playOnStart = false;
    s.speed = {0, 0};
    s.lifetime = {1, 1};
    s.startSize = {40, 40};
    s.sizeOverLife = {1, 0.5f};
    s.startColor = {1, 0.5f, 0, 1};
    s.colorAtBirth = {1, 1, 1, 1};
    s.colorAtDeath = {1, 1, 1, 0};
    system->Emit(1);
    // Half of the one second life: alpha is midway between 1 and 0, and the size factor midway
    // between 1 and 0.5.
    system->Simulate(0.5f);

    GeometryBuilder builder;
    system->BuildGeometry(builder, RenderView{Affine2{}, 1});
    float solidAlpha = 0;
    float farthest = 0;
    for (const Vertex& v : builder.Vertices()) {
        solidAlpha = std::max(solidAlpha, v.color.a);
        // Distance from the origin equals the radius here, because the object was not moved and
        // the particle has no speed.
        farthest = std::max(farthest, v.position.Length());
        if (v.color.a > 0) {
            // The start colour is multiplied by the colour over life: green is 0.5 x 1 throughout.
            EXPECT_FLOAT_EQ(v.color.g, 0.5f);
        }
    }
    EXPECT_FLOAT_EQ(solidAlpha, 0.5f);
    // Size 40 x 0.75 at mid-life: radius 15, plus half a pixel of fringe.
    EXPECT_NEAR(farthest, 15.5f, 0.1f);
}

} // namespace
