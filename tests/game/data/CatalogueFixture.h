#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/TextResources.h"
#include "engine/core/Log.h"
#include "game/support/GameFixture.h"

// A game fixture whose tables can be swapped for small ones written by the test.
class CatalogueFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        _previousRoot = engine::TextResources::Root();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        engine::TextResources::SetRoot(_previousRoot);
        if (!_folder.empty()) {
            std::filesystem::remove_all(_folder);
        }
        GameFixture::TearDown();
    }

    // From now on tables come from a fresh folder holding copies of the shipped tables and sounds; WriteTable
    // replaces one, RemoveTable takes one away.
    void UseOwnTables() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        _folder = std::filesystem::temp_directory_path() /
                  ("spearfight-tables-" + std::to_string(getpid()) + "-" + test->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        for (const char* folder : {"Config", "Sound"}) {
            std::filesystem::copy(_previousRoot / folder, _folder / folder,
                                  std::filesystem::copy_options::recursive);
        }
        engine::TextResources::SetRoot(_folder);
    }
    void RemoveTable(const std::string& name) { std::filesystem::remove(_folder / (name + ".txt")); }
    void WriteTable(const std::string& name, const std::string& text) {
        std::ofstream file(_folder / (name + ".txt"), std::ios::binary);
        file << text;
    }
    static bool Logged(const std::string& text) {
        return engine::Log::Recent().find(text) != std::string::npos;
    }

private:
    std::filesystem::path _folder;
    std::filesystem::path _previousRoot;
};
