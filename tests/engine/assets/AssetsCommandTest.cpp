/*
 * Runs the assets command against a temporary root and checks its exit code, its output and its
 * error text. Each test writes the packages it wants, or none, and then calls Run, which sends
 * both streams into strings.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/assets/AssetsCommand.h"
#include "engine/assets/PackageFiles.h"
#include "tests/engine/assets/TempAssetRoot.h"

namespace {

class AssetsCommandTest : public TempAssetRoot {
protected:
    int Run(std::vector<std::string> args) { return engine::AssetsCommand::Run(args, Root(), out, err); }

    // Both streams gather text over all the runs of one test.
    std::ostringstream out;
    std::ostringstream err;
};

} // namespace

TEST_F(AssetsCommandTest, ListsEveryTemplateMarkingPlaceholdersThenEverySprite) {
    WriteFile(Root() / engine::PackageFiles::TemplatePackageName,
              R"({"format": 1, "templates": {
                   "Bg1": {"path": "Bg/Bg1.json", "placeholder": false, "root": {}},
                   "Boss999": {"path": "Boss/Boss999.json", "placeholder": true, "root": {}}}})");
    // The sprites are written out of order here, while the expected listing has them sorted by
    // name.
    WriteFile(Root() / engine::PackageFiles::SpritePackageName,
              R"({"format": 1, "sprites": {"Weapon3_3": {"shapes": []}, "DailyGift1": {"shapes": []}}})");
    EXPECT_EQ(Run({"list"}), 0) << err.str();
    EXPECT_EQ(out.str(), "template\tBg1\tBg/Bg1.json\n"
                         "template\tBoss999\tBoss/Boss999.json\tplaceholder\n"
                         "sprite\tDailyGift1\n"
                         "sprite\tWeapon3_3\n");
}

TEST_F(AssetsCommandTest, AMissingPackageFailsNamingTheFile) {
    // No package has been written, so the first one needed is already missing. Nothing may reach
    // the normal output.
    EXPECT_EQ(Run({"list"}), 1);
    EXPECT_NE(err.str().find((Root() / engine::PackageFiles::TemplatePackageName).string()),
              std::string::npos);
    EXPECT_EQ(out.str(), "");
}

TEST_F(AssetsCommandTest, AnythingButListIsAUsageError) {
    // Code 2 marks wrong arguments, as opposed to 1 for a failed load.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"show"}), 2);
    EXPECT_EQ(Run({"list", "extra"}), 2);
    EXPECT_NE(err.str().find("usage: spearfight assets list"), std::string::npos);
}
