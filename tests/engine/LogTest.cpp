#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(LogTest, RecentKeepsLinesWithLevel) {
    engine::Log::ClearRecent();
    engine::Log::Warning("table {} line {}", "Config/weapon", 3);
    EXPECT_NE(engine::Log::Recent().find("[W] table Config/weapon line 3"), std::string::npos);
}
