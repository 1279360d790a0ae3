#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// Where a look test writes a frame to be looked at: SPEARFIGHT_SCREENSHOT_DIR, or the test's temporary
// folder when it is unset; the file is named after the shot and the screen size.
inline std::filesystem::path ScreenshotPath(const std::string& name, int width, int height) {
    const char* dir = std::getenv("SPEARFIGHT_SCREENSHOT_DIR");
    const std::filesystem::path folder = dir != nullptr ? dir : testing::TempDir();
    return folder / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
}
