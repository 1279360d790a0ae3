#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/TempFolder.h"

using engine::PrefsStore;
using engine::PrefType;

namespace {

// Step i of the writer sets key "k<i mod KeyCount>" to a value that encodes i, with a type that rotates, so
// every stored value tells which step wrote it.
constexpr int KeyCount = 97;
constexpr int WriterStepLimit = 2'000'000; // the writer stops by itself if nobody kills it

// Text after a one-letter prefix, built by appending (GCC 12 warns falsely on "x" + std::string).
std::string Prefixed(char prefix, int value) {
    std::string text(1, prefix);
    text += std::to_string(value);
    return text;
}

std::string KeyOf(int step) {
    return Prefixed('k', step % KeyCount);
}

bool WriteStep(PrefsStore& store, int step) {
    switch (step % 3) {
    case 0:
        return store.SetInt(KeyOf(step), step);
    case 1:
        return store.SetFloat(KeyOf(step), static_cast<float>(step)); // exact below 2^24
    default:
        return store.SetString(KeyOf(step), Prefixed('v', step));
    }
}

// The step whose value the key holds, if the value is one a step could have written.
std::optional<int> StoredStep(const PrefsStore& store, const std::string& key) {
    std::optional<engine::PrefEntry> entry = store.FindEntry(key);
    if (!entry) {
        return std::nullopt;
    }
    int step = -1;
    switch (entry->Type) {
    case PrefType::Int:
        step = store.GetInt(key);
        break;
    case PrefType::Float:
        step = static_cast<int>(store.GetFloat(key));
        break;
    case PrefType::String:
        if (entry->Value.size() < 2 || entry->Value[0] != 'v') {
            return std::nullopt;
        }
        step = std::stoi(entry->Value.substr(1));
        break;
    }
    const bool consistent = step >= 0 && KeyOf(step) == key && static_cast<int>(entry->Type) == step % 3;
    return consistent ? std::optional<int>(step) : std::nullopt;
}

// Child: writes in a tight loop and reports each step through the pipe once its set has returned true.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int firstStep, int reportFd) {
    PrefsStore store;
    if (!store.Open(file)) {
        _exit(2);
    }
    for (int step = firstStep; step < firstStep + WriterStepLimit; ++step) {
        if (!WriteStep(store, step)) {
            _exit(3);
        }
        if (write(reportFd, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) {
            _exit(4);
        }
    }
    _exit(0);
}

bool ReadReport(int fd, int& step) {
    auto* bytes = reinterpret_cast<char*>(&step);
    std::size_t got = 0;
    while (got < sizeof step) {
        ssize_t n = read(fd, bytes + got, sizeof step - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

class PrefsKillTest : public testing::Test {
protected:
    // Runs a writer from firstStep, kills it after the given number of reports (0: at once) and records every
    // reported step; returns the last one reported, or firstStep - 1.
    int RunAndKill(int firstStep, int killAfterReports) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            RunWriter(file, firstStep, fds[1]);
        }
        close(fds[1]);
        int reports = 0;
        int lastStep = firstStep - 1;
        int step = 0;
        if (killAfterReports == 0) {
            kill(pid, SIGKILL);
        }
        // After the kill, the pipe still holds steps the child reported before it died: those count too.
        while (ReadReport(fds[0], step)) {
            EXPECT_EQ(step, lastStep + 1);
            lastStep = step;
            committed[KeyOf(step)] = step;
            if (++reports == killAfterReports) {
                kill(pid, SIGKILL);
            }
        }
        close(fds[0]);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself with status " << status;
        return lastStep;
    }

    // Every reported value is there, or a later value of the same key; only the step after the last report
    // may be there without a report (committed, then killed before it could tell).
    void CheckStore(int lastReported) {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
            ASSERT_EQ(item.path().filename().string().find(".corrupt"), std::string::npos)
                << "the store was found damaged: " << item.path();
        }
        for (const auto& entry : store.Entries()) {
            std::optional<int> step = StoredStep(store, entry.Key);
            ASSERT_TRUE(step) << entry.Key << " holds " << entry.Value;
            auto reported = committed.find(entry.Key);
            if (reported == committed.end()) {
                EXPECT_EQ(*step, lastReported + 1) << entry.Key;
            } else {
                EXPECT_GE(*step, reported->second) << entry.Key;
                EXPECT_LE(*step, lastReported + 1) << entry.Key;
            }
            committed[entry.Key] = *step;
        }
        for (const auto& [key, step] : committed) {
            EXPECT_TRUE(store.HasKey(key)) << key << " lost (step " << step << ")";
        }
    }

    TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
    std::map<std::string, int> committed;
};

} // namespace

TEST_F(PrefsKillTest, KillingTheWriterNeverLosesACommittedValueNorTheFile) {
    // At once (while the file is created), then after the first write, then at growing counts that pass
    // WAL checkpoints.
    int nextStep = 0;
    for (int killAfter : {0, 1, 37, 400, 2500}) {
        SCOPED_TRACE("kill after " + std::to_string(killAfter) + " reports");
        const int lastReported = RunAndKill(nextStep, killAfter);
        CheckStore(lastReported);
        if (HasFatalFailure()) {
            return;
        }
        nextStep = lastReported + 2;
    }
    EXPECT_GT(committed.size(), 90u);
}
