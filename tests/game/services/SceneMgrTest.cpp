/*
 * Checks how the scene manager creates, reuses and switches scenes, and that the real factory
 * makes the two known ones. A counting factory hands the manager scenes that only tally their
 * Init, Enter and Exit calls, and the tests compare the tallies after a series of switches. Each
 * tally sits in the fixture at the index of its scene id, 0 for START and 1 for PLAY.
 */
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/SceneFactory.h"
#include "game/services/SceneMgr.h"
#include "game/support/GameFixture.h"

namespace {

// Kept apart from the scenes, so a test can read the counts without reaching into objects the
// manager owns.
struct SceneCalls {
    int inits = 0;
    int enters = 0;
    int exits = 0;
};

class CountingScene : public BaseScene {
public:
    CountingScene(EnumSceneID id, SceneCalls& calls) : _id(id), _calls(calls) {}
    EnumSceneID SceneType() const override { return _id; }
    void Init() override { ++_calls.inits; }
    void Enter() override { ++_calls.enters; }
    void Exit() override { ++_calls.exits; }

private:
    EnumSceneID _id;
    SceneCalls& _calls;
};

// Counts calls per scene; ids the real factory does not know are refused the same way it refuses them.
class CountingFactory : public ISceneFactory {
public:
    // Expects an array of at least two entries, one for each known id.
    explicit CountingFactory(SceneCalls* calls) : _calls(calls) {}
    std::unique_ptr<BaseScene> Create(EnumSceneID id) override {
        int index = static_cast<int>(id);
        // Only 0 and 1 have a tally. Any other id, such as 7, goes to the real factory, which
        // throws, so the array is never indexed out of range.
        if (index < 0 || index > 1) {
            return SceneFactory().Create(id);
        }
        return std::make_unique<CountingScene>(id, _calls[index]);
    }

private:
    SceneCalls* _calls;
};

} // namespace

class SceneMgrTest : public testing::Test {
protected:
    // The manager belongs to the running engine's scene: each test's engine has a fresh one.
    SceneMgr& Fresh() {
        SceneMgr& manager = SceneMgr::Instance();
        // Init hands over the counting factory before the first switch, so every scene in these
        // tests is a counting one.
        manager.Init(std::make_unique<CountingFactory>(_calls));
        return manager;
    }
    engine::Engine _engine;
    SceneCalls _calls[2];
};

TEST_F(SceneMgrTest, ScenesAreMadeOnceAndReused) {
    SceneMgr& manager = Fresh();
    manager.SwitchToScene(EnumSceneID::PLAY);
    BaseScene* play = manager.CurrentScene();
    manager.SwitchToScene(EnumSceneID::START);
    manager.SwitchToScene(EnumSceneID::PLAY);
    // The same pointer as before shows that the scene was kept, not made again.
    EXPECT_EQ(manager.CurrentScene(), play);
    EXPECT_EQ(manager.LastScene()->SceneType(), EnumSceneID::START);
    // PLAY is entered, left for START and entered again: one init, two enters, one exit.
    const SceneCalls& p = _calls[1];
    EXPECT_EQ(p.inits, 1);
    EXPECT_EQ(p.enters, 2);
    EXPECT_EQ(p.exits, 1);
}

TEST_F(SceneMgrTest, SwitchingToTheCurrentSceneExitsAndEntersAgain) {
    SceneMgr& manager = Fresh();
    manager.SwitchToScene(EnumSceneID::START);
    manager.SwitchToScene(EnumSceneID::START);
    EXPECT_EQ(_calls[0].inits, 1);
    EXPECT_EQ(_calls[0].enters, 2);
    EXPECT_EQ(_calls[0].exits, 1);
}

TEST_F(SceneMgrTest, UnknownSceneIsRefusedBeforeAnythingChanges) {
    SceneMgr& manager = Fresh();
    manager.SwitchToScene(EnumSceneID::START);
    BaseScene* start = manager.CurrentScene();
    // Clears the log so the message found later must come from the refused switch.
    engine::Log::ClearRecent();
    try {
        manager.SwitchToScene(static_cast<EnumSceneID>(7));
        FAIL() << "an unknown scene must raise";
    } catch (const std::invalid_argument& e) {
        // The message starts with the numeric id, here 7, and the same text is expected in the
        // log.
        EXPECT_STREQ(e.what(), "7不存在的场景");
    }
    EXPECT_NE(engine::Log::Recent().find("7不存在的场景"), std::string::npos);
    EXPECT_EQ(manager.CurrentScene(), start);
    // No exit and still one enter: the new scene has to be obtained before the current one is
    // left, or a refused id would leave the game between scenes.
    EXPECT_EQ(_calls[0].exits, 0);
    EXPECT_EQ(_calls[0].enters, 1);
}

TEST(SceneFactoryTest, MakesTheTwoScenes) {
    SceneFactory factory;
    EXPECT_EQ(factory.Create(EnumSceneID::START)->SceneType(), EnumSceneID::START);
    EXPECT_EQ(factory.Create(EnumSceneID::PLAY)->SceneType(), EnumSceneID::PLAY);
    // The cast yields an id below the known range, complementing the 7 tried above it.
    EXPECT_THROW(factory.Create(static_cast<EnumSceneID>(-1)), std::invalid_argument);
}
