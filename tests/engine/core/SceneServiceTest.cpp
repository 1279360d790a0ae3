/*
 * Checks how long engine-bound objects live and how they are looked up. Managers appear on the
 * first Instance() call and go in ShutDown(), components register themselves in Awake, and
 * interfaces have to be installed before Current() can return one. The manager destructors append
 * to one shared list, which the fixture clears before each test, so its order is the order of
 * destruction.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"
#include "tests/engine/core/EngineFixture.h"

using enginetest::EngineFixture;
using testing::ElementsAre;

namespace {

// At namespace scope because the destructors that write to it have no access to the fixture.
std::vector<std::string> g_destroyed;

// Made on first use; records its destruction so the test sees the order.
class Ledger : public engine::SceneService<Ledger> {
public:
    int entries = 0;
    ~Ledger() { g_destroyed.push_back("Ledger"); }
};

// Reaches the ledger while it is made, so the ledger is made first and must go last.
class Bank : public engine::SceneService<Bank> {
public:
    Bank() { Ledger::Instance().entries += 1; }
    // Reads the ledger during its own destruction, so the expected "Bank:1" proves both the count
    // and that the ledger still existed.
    ~Bank() { g_destroyed.push_back("Bank:" + std::to_string(Ledger::Instance().entries)); }
};

class Referee : public engine::Component, public engine::SceneInstance<Referee> {
public:
    void Awake() override { RegisterInstance(); }
    // Adds 10 for each referee destroyed, so the total tells how often this ran.
    void OnDestroy() override {
        // Managers are still there while objects go.
        Ledger::Instance().entries += 10;
        UnregisterInstance();
    }
};

class SceneServiceTest : public EngineFixture {
protected:
    void SetUp() override { g_destroyed.clear(); }
};

TEST_F(SceneServiceTest, AManagerIsMadeOnceAndGoesWithItsSceneLastMadeFirstGone) {
    Bank& bank = Bank::Instance();
    EXPECT_EQ(&Bank::Instance(), &bank);
    EXPECT_EQ(Ledger::Instance().entries, 1);
    // Only Bank was asked for at first; the ledger is the second, made by Bank's constructor.
    EXPECT_EQ(GetScene().Services().Count(), 2u);
    ShutDown();
    EXPECT_THAT(g_destroyed, ElementsAre("Bank:1", "Ledger"));
}

TEST_F(SceneServiceTest, ANewEngineStartsWithFreshManagers) {
    Ledger::Instance().entries = 5;
    ShutDown();
    engine::Engine second;
    // Counted before Ledger::Instance() is called, since that call would itself make a manager.
    EXPECT_EQ(second.GetScene().Services().Count(), 0u);
    EXPECT_EQ(Ledger::Instance().entries, 0);
}

TEST_F(SceneServiceTest, ARegisteredComponentIsFoundUntilItIsDestroyed) {
    EXPECT_EQ(Referee::Instance(), nullptr);
    auto* first = Create("First")->AddComponent<Referee>();
    EXPECT_EQ(Referee::Instance(), first);
    auto* second = Create("Second")->AddComponent<Referee>();
    EXPECT_EQ(Referee::Instance(), second);
    // The replaced one going does not take the registration of the current one with it.
    engine::Destroy(first);
    // Destroy alone is not enough for the checks below: the frame gives OnDestroy its chance to
    // run.
    RunFrames(1);
    EXPECT_EQ(Referee::Instance(), second);
    engine::Destroy(second);
    RunFrames(1);
    EXPECT_EQ(Referee::Instance(), nullptr);
    EXPECT_EQ(Ledger::Instance().entries, 20);
}

TEST_F(SceneServiceTest, NoComponentIsFoundWithoutARunningEngine) {
    Create("Referee")->AddComponent<Referee>();
    ShutDown();
    EXPECT_EQ(Referee::Instance(), nullptr);
}

class Announcer : public engine::InstalledInterface<Announcer> {
public:
    virtual ~Announcer() = default;
    virtual int Loudness() = 0;
};

class Megaphone : public Announcer {
public:
    int Loudness() override { return 11; }
};

TEST_F(SceneServiceTest, AnInterfaceIsWhatWasInstalledAndAMissingOneIsAnErrorNamingIt) {
    // The inner catch checks the message and throws again; without the rethrow EXPECT_THROW would
    // see no exception and fail.
    EXPECT_THROW(
        {
            try {
                Announcer::Current();
            } catch (const std::logic_error& error) {
                EXPECT_THAT(error.what(), testing::HasSubstr("Announcer"));
                throw;
            }
        },
        std::logic_error);
    Announcer::Install(std::make_unique<Megaphone>());
    EXPECT_EQ(Announcer::Current().Loudness(), 11);
    Megaphone watcher;
    Announcer::Install(watcher);
    // Comparing addresses shows that the object installed by reference is itself used, not a copy,
    // and that it replaced the megaphone.
    EXPECT_EQ(&Announcer::Current(), &watcher);
}

} // namespace
