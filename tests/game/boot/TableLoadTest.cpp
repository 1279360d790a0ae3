/*
 * Spoils one table at a time in a private copy of the shipped ones, runs the whole application
 * headless on it and reads back the log. The data folder lies inside that copy, which is rebuilt
 * for each case, so no log line is left over from the case before.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/CatalogueFixture.h"

// A broken shipped table ends the start-up of the real game: status 1 and the file named in game.log.
class TableLoadTest : public CatalogueFixture {
protected:
    // A file that cannot be opened reads as empty text, so a missing log shows up as a failed
    // search.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(TableLoadTest, TheGameExitsWithStatusOneNamingABrokenTable) {
    const struct {
        const char* table;
        const char* text; // nullptr: the file is removed
        const char* fault;
    } cases[] = {
        {"Config/weapon", "1,a,40,0,0|0|0|0|0,1,\n", "has 1 of the 15 rows the game needs"},
        {"Config/boss", nullptr, "is missing"},
        {"Config/Enemy/2/enemygenerate", "30,1\n-4,4\n", "line 2: field 1: the weight -4 is negative"},
    };
    for (const auto& c : cases) {
        // Starts again from whole tables, which undoes the damage of the previous case.
        UseOwnTables();
        if (c.text == nullptr) {
            RemoveTable(c.table);
        } else {
            WriteTable(c.table, c.text);
        }
        const std::filesystem::path data = engine::TextResources::Root() / "data";
        engine::AppOptions options;
        options.headless = true;
        options.frames = 120;
        options.dataDir = data;
        EXPECT_EQ(engine::Application::RunGame(options, GameBootstrap::BuildScene), 1) << c.table;
        // Built the way the fixture names its files, since the log must give the full path as well
        // as the table's name.
        const std::string file = (engine::TextResources::Root() / c.table).string() + ".txt";
        EXPECT_NE(
            Read(data / "game.log").find(fmt::format("[E] fatal: table {} ({}) {}", c.table, file, c.fault)),
            std::string::npos)
            << Read(data / "game.log");
    }
}
