/*
 * Checks that a data folder has one lock holder at a time, and that failing to create the lock is
 * told apart from finding it held.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/DataFolderLock.h"
#include "engine/prefs/TempFolder.h"
#include "engine/prefs/Unprivileged.h"

using engine::DataFolderLock;

TEST(DataFolderLockTest, OneHolderAtATimeAndFreeOnceReleased) {
    TempFolder folder;
    DataFolderLock first;
    DataFolderLock second;
    ASSERT_EQ(first.Acquire(folder.Path()), DataFolderLock::Result::Held);
    // Both locks live in one process, so the exclusion works between lock objects too, not just
    // between processes.
    EXPECT_EQ(second.Acquire(folder.Path()), DataFolderLock::Result::InUse);
    EXPECT_EQ(second.Problem(),
              "the data folder " + folder.Path().string() + " is in use by another copy of the game");
    first.Release();
    EXPECT_EQ(second.Acquire(folder.Path()), DataFolderLock::Result::Held);
}

TEST(DataFolderLockTest, ALockFileThatCannotBeMadeIsNotTakenForAnotherCopy) {
    TempFolder folder;
    // Mode 0555 takes away write permission. Root ignores permission bits, hence the attempt
    // through RunUnprivileged.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0555));
    const std::string problem = RunUnprivileged([&folder]() -> std::string {
        DataFolderLock lock;
        return lock.Acquire(folder.Path()) == DataFolderLock::Result::Unavailable ? "" : "not unavailable";
    });
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(problem, "");
}
