#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Every test starts from the same random draws, whichever tests ran before it or were filtered out: a test
// that builds a scene or plays a battle repeats on its own exactly as in the whole run.
class SeedEachTest : public testing::EmptyTestEventListener {
public:
    static constexpr std::uint64_t Seed = 20261225;

    void OnTestStart(const testing::TestInfo&) override { engine::Random::Shared().Seed(Seed); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests assert on log text; keep the console for failures.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    testing::UnitTest::GetInstance()->listeners().Append(new SeedEachTest);
    return RUN_ALL_TESTS();
}
