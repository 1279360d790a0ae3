/*
 * Checks when a control that plays a sound on activation does so, and which clip it picks. Audio
 * goes to a null backend that records the names of played clips, so a test activates the effect
 * object and reads the record. The prefs, the audio system and the current sound manager are
 * installed globally, so they are set up before the effect and taken down after each test. The
 * fixture's effect starts inactive, and tests change its control's fields before showing it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/services/AudioManager.h"
#include "game/services/AudioSourceControl.h"

namespace {

std::shared_ptr<const engine::AudioClip> Clip(const char* name) {
    // The samples are a hundred zeros, because the tests tell clips apart by name alone.
    return std::make_shared<const engine::AudioClip>(name, 1000, std::vector<float>(100));
}

// An effect object with its own source and an AudioSourceControl, built inactive as templates are, next to
// a sound manager whose switch the control obeys.
class AudioSourceControlTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_store.Open(":memory:"));
        engine::Prefs::Install(&_store);
        auto owned = std::make_unique<engine::NullAudioBackend>();
        // Ownership moves to the audio system on the next line, so this raw pointer is good only
        // until Close in TearDown.
        backend = owned.get();
        engine::AudioSystem::Install(std::move(owned));
        _engine.emplace();
        engine::Scene& scene = _engine->GetScene();
        manager = scene.CreateObject("Audio")->AddComponent<AudioManager>();
        manager->SetUpSources(engine::SoundLibrary());
        manager->Init();

        effect = scene.CreateObject("HitEffect");
        // Switched off before the components are added, so the fields below are set before the
        // first activation.
        effect->SetActive(false);
        source = effect->AddComponent<engine::AudioSource>();
        source->SetClip(Clip("own"));
        control = effect->AddComponent<AudioSourceControl>();
        control->IsPlayOnShow = true;
        control->AudioClipArray = {Clip("first"), Clip("second")};
    }

    void TearDown() override {
        // The engine goes first, so its objects are destroyed while the audio system and prefs are
        // still installed.
        _engine.reset();
        engine::AudioSystem::Close();
        engine::Prefs::Install(nullptr);
    }

    void RunFrame() { _engine->Frame(1.0 / 60.0); }
    engine::Scene& GetScene() { return _engine->GetScene(); }

    void Show() {
        // Switching off first makes the next line a real activation even when the effect is
        // already showing.
        effect->SetActive(false);
        effect->SetActive(true);
    }

    engine::NullAudioBackend* backend = nullptr;
    AudioManager* manager = nullptr;
    engine::GameObject* effect = nullptr;
    engine::AudioSource* source = nullptr;
    AudioSourceControl* control = nullptr;

private:
    engine::PrefsStore _store;
    std::optional<engine::Engine> _engine;
};

TEST_F(AudioSourceControlTest, EachShowPlaysAClipOfTheList) {
    std::set<std::string> heard;
    for (int i = 0; i < 20; ++i) {
        Show();
        EXPECT_TRUE(source->IsPlaying());
        heard.insert(backend->PlayedClips().back());
    }
    EXPECT_EQ(backend->PlayCount(), 20u);
    // The set drops repeats and order, so this asks only that both clips turned up and that "own"
    // never did.
    EXPECT_EQ(heard, (std::set<std::string>{"first", "second"}));
}

TEST_F(AudioSourceControlTest, AnEmptyListPlaysTheSourcesOwnClip) {
    control->AudioClipArray.clear();
    Show();
    EXPECT_EQ(backend->PlayedClips(), std::vector<std::string>{"own"});
}

TEST_F(AudioSourceControlTest, StaysQuietWhenNotAskedOrWithTheSoundOff) {
    control->IsPlayOnShow = false;
    Show();
    control->IsPlayOnShow = true;
    manager->SetIsPlaySound(false);
    Show();
    EXPECT_EQ(backend->PlayCount(), 0u);
    manager->SetIsPlaySound(true);
    // The count is cumulative: two quiet shows left it at 0, and this one brings it to 1.
    Show();
    EXPECT_EQ(backend->PlayCount(), 1u);
}

TEST_F(AudioSourceControlTest, StaysQuietWithoutASoundManager) {
    engine::Destroy(&manager->GetGameObject());
    // The frame lets the destruction go through before Instance is read.
    RunFrame();
    ASSERT_EQ(AudioManager::Instance(), nullptr);
    Show();
    EXPECT_EQ(backend->PlayCount(), 0u);
}

TEST_F(AudioSourceControlTest, FindsASourceAddedAfterIt) {
    engine::GameObject* late = GetScene().CreateObject("LateEffect");
    late->SetActive(false);
    auto* lateControl = late->AddComponent<AudioSourceControl>();
    lateControl->IsPlayOnShow = true;
    late->SetActive(true);
    EXPECT_EQ(backend->PlayCount(), 0u) << "no source yet: nothing to play";
    // The control has already been shown once without a source, so it must look again on the next
    // show. Its clip list is empty, so the source's own clip is the one to play.
    late->AddComponent<engine::AudioSource>()->SetClip(Clip("late"));
    late->SetActive(false);
    late->SetActive(true);
    EXPECT_EQ(backend->PlayedClips(), std::vector<std::string>{"late"});
}

} // namespace
