/*
 * Covers loading packages from disk, on worker threads or on the calling one, and the load handle
 * through which progress, failure and result are read. A test writes package files into a
 * temporary root, starts a load, waits if a worker does it, and then looks at Failed, Error or
 * Take. The last test drives a handle by hand, without files or threads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "support/WorkerDeadline.h"
#include "tests/engine/assets/TempAssetRoot.h"
#include "tests/engine/assets/TemplateTestTypes.h"

using engine::FilePackageLoader;

namespace {

class FilePackageLoaderTest : public TempAssetRoot {
protected:
    void WritePackages() {
        WriteFile(Root() / engine::PackageFiles::TemplatePackageName,
                  R"({"format": 1, "templates": {"Bg1": {"path": "Bg/Bg1.json", "placeholder": false,
                      "root": {"components": [{"type": "Sample", "Count": 2}]}}}})");
        WriteFile(Root() / engine::PackageFiles::SpritePackageName,
                  R"({"format": 1, "sprites": {"Coin1": {"shapes": []}}})");
    }

    // Polls until the load is done or the deadline passes. A failed assertion here leaves only
    // this helper; the calling test goes on.
    template <typename Load> static void WaitFor(const Load& load) {
        ASSERT_TRUE(workerdeadline::WaitUntil([&load] { return load->IsDone(); }))
            << "the load never finished";
    }
};

} // namespace

TEST_F(FilePackageLoaderTest, LoadsBothPackagesOnWorkerThreads) {
    WritePackages();
    // No threading mode is given, so the loader's default applies, and the results have to be
    // waited for.
    FilePackageLoader loader(Root(), assettest::TestRegistry());
    auto templates = loader.LoadTemplates();
    // Started before the first load is awaited, so the two may overlap.
    auto sprites = loader.LoadSprites();
    WaitFor(templates);
    WaitFor(sprites);
    ASSERT_FALSE(templates->Failed()) << templates->Error();
    ASSERT_FALSE(sprites->Failed()) << sprites->Error();
    EXPECT_FLOAT_EQ(templates->Progress(), 1.0f);
    engine::TemplatePackage package = templates->Take();
    ASSERT_NE(package.Find("Bg1"), nullptr);
    EXPECT_EQ(sprites->Take().Names(), std::vector<std::string>{"Coin1"});
    // The first Take moved the package out, so a second one has nothing to give and must throw.
    EXPECT_THROW(templates->Take(), std::logic_error) << "a result is taken once";
}

TEST_F(FilePackageLoaderTest, AMissingOrBrokenPackageFailsNamingTheFile) {
    // In this mode the load has finished by the time the call returns, so these checks need no
    // wait.
    FilePackageLoader loader(Root(), assettest::TestRegistry(), FilePackageLoader::Threading::CallingThread);
    auto missing = loader.LoadTemplates();
    ASSERT_TRUE(missing->IsDone()) << "the calling thread loads before returning";
    ASSERT_TRUE(missing->Failed());
    std::string file = (Root() / engine::PackageFiles::TemplatePackageName).string();
    EXPECT_EQ(missing->Error(), "cannot load the template package " + file + ": the file does not exist");
    // A failed load has no result; taking it throws, as a second Take does.
    EXPECT_THROW(missing->Take(), std::logic_error);

    // The JSON ends in the middle of an object. Only the part of the message before the parser's
    // own words is compared.
    WriteFile(Root() / engine::PackageFiles::SpritePackageName, "{\"format\": 1, \"sprites\": {");
    auto broken = loader.LoadSprites();
    ASSERT_TRUE(broken->Failed());
    EXPECT_NE(broken->Error().find("cannot load the sprite package " +
                                   (Root() / engine::PackageFiles::SpritePackageName).string() + ": "),
              std::string::npos);
}

TEST_F(FilePackageLoaderTest, ATemplateTheRegistryRefusesFailsTheLoad) {
    // The file is valid JSON; it is the component type that the registry does not know, so the
    // error must lead down to the node.
    WriteFile(Root() / engine::PackageFiles::TemplatePackageName,
              R"({"format": 1, "templates": {"Bg1": {"root": {"components": [{"type": "Gone"}]}}}})");
    FilePackageLoader loader(Root(), assettest::TestRegistry(), FilePackageLoader::Threading::CallingThread);
    auto load = loader.LoadTemplates();
    ASSERT_TRUE(load->Failed());
    EXPECT_NE(load->Error().find("templates.json: template Bg1: node .: unknown component type \"Gone\""),
              std::string::npos)
        << load->Error();
}

TEST_F(FilePackageLoaderTest, ReadingReportsProgressByBytesUpToTheWholeFile) {
    // 600 KiB in three reports means chunks of at least 200 and less than 300 KiB. A change of the
    // chunk size beyond that breaks the count below.
    std::string text(600 * 1024, 'x');
    WriteFile(Root() / "big.bin", text);
    std::vector<float> reported;
    EXPECT_EQ(FilePackageLoader::ReadFile(Root() / "big.bin", [&](float p) { reported.push_back(p); }), text);
    ASSERT_EQ(reported.size(), 3u) << "three chunks";
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
}

TEST(AsyncLoadTest, ProgressIsClampedNeverGoesBackAndIsWholeOnceDone) {
    engine::AsyncLoadOf<int> load;
    EXPECT_FLOAT_EQ(load.Progress(), 0.0f);
    load.ReportProgress(0.6f);
    // A lower value after 0.6 must be ignored.
    load.ReportProgress(0.4f);
    EXPECT_FLOAT_EQ(load.Progress(), 0.6f);
    // Values above 1 are cut to 1, but only finishing or failing makes the load done.
    load.ReportProgress(7.0f);
    EXPECT_FLOAT_EQ(load.Progress(), 1.0f);
    EXPECT_FALSE(load.IsDone()) << "a full bar is not a finished load";
    engine::AsyncLoadOf<int> failed;
    failed.Fail("no disk");
    EXPECT_TRUE(failed.IsDone());
    // No progress was ever reported here; failing alone makes it whole, so a progress bar does not
    // stay stuck.
    EXPECT_FLOAT_EQ(failed.Progress(), 1.0f);
    EXPECT_EQ(failed.Error(), "no disk");
}
