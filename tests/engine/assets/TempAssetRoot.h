/*
 * Gives tests a resource root on disk that they can fill with WriteFile, and lets them search the
 * recent log with Logged. SetUp switches the engine to the new root and TearDown switches it back,
 * so the tests of one process do not see each other's files.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/assets/TextResources.h"
#include "engine/core/Log.h"

// A fresh resource root in the temporary folder for one test; the previous root comes back afterwards.
class TempAssetRoot : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's full name keep test processes running at the same time out
        // of each other's folders.
        _folder = std::filesystem::temp_directory_path() / ("spearfight-" + std::to_string(getpid()) + "-" +
                                                            test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(Root());
        // Must be read before SetRoot replaces it, or TearDown would restore the temporary root.
        _previousRoot = engine::TextResources::Root();
        engine::TextResources::SetRoot(Root());
        engine::Log::ClearRecent();
    }

    void TearDown() override {
        engine::TextResources::SetRoot(_previousRoot);
        std::filesystem::remove_all(_folder);
    }

    // The resource root; Folder() is its parent, outside the root.
    std::filesystem::path Root() const { return _folder / "root"; }
    const std::filesystem::path& Folder() const { return _folder; }

    static void WriteFile(const std::filesystem::path& path, std::string_view text) {
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps \r\n and \n exactly as the test wrote them.
        std::ofstream file(path, std::ios::binary);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    static bool Logged(std::string_view text) {
        return engine::Log::Recent().find(text) != std::string::npos;
    }

private:
    std::filesystem::path _folder;
    std::filesystem::path _previousRoot;
};
