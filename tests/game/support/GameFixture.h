#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/LocalClock.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/CommandLine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/boot/ComponentTypes.h"
#include "game/services/ResArchiveManager.h"

// A fresh in-memory settings store, a local clock fixed at a known time and an engine, per test. The game's
// managers and views belong to the engine's scene, so each engine starts them afresh from the store. The
// resource packages of the build load on the calling thread, so start-up ends in the same frame on every run
// (the second after the scene is built).
class GameFixture : public testing::Test {
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    void SetUp() override {
        ASSERT_TRUE(_store.Open(":memory:"));
        engine::Prefs::Install(&_store);
        engine::AnalyticsLog::ClearLines();
        engine::ErrorReporter::SetStrict(true);
        SetNow("2026-12-01 10:00:00");
        ResArchiveManager::UseLoaderFactory([] {
            return std::make_unique<engine::FilePackageLoader>(
                engine::PackageFiles::Directory(), ComponentTypes::Shared(),
                engine::FilePackageLoader::Threading::CallingThread);
        });
    }

    void TearDown() override {
        _engine.reset();
        engine::ErrorReporter::SetStrict(false);
        engine::LocalClock::Shared().ClearOverride();
        engine::Prefs::Install(nullptr);
        ResArchiveManager::UseLoaderFactory({});
    }

    static void SetNow(const char* text) {
        engine::LocalClock::Shared().SetOverride(*engine::DateTime::Parse(text));
    }

    engine::Engine& StartEngine() {
        _engine = std::make_unique<engine::Engine>();
        return *_engine;
    }
    // A launch ends: the scene goes, the store stays.
    void StopEngine() { _engine.reset(); }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            _engine->Frame(FrameTime);
        }
    }
    void RunGameSeconds(double seconds) {
        double end = _engine->Clock().Time() + seconds;
        while (_engine->Clock().Time() + 1e-9 < end) {
            _engine->Frame(FrameTime);
        }
    }

    static std::vector<std::string> Events(const std::string& service) {
        std::vector<std::string> found;
        for (const std::string& line : engine::AnalyticsLog::Lines()) {
            if (line.find("\"service\":\"" + service + "\"") != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }
    static int CountEvent(const std::string& service, const std::string& event) {
        auto lines = Events(service);
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("\"event\":\"" + event + "\"") != std::string::npos;
        }));
    }

    engine::PrefsStore _store;
    std::unique_ptr<engine::Engine> _engine;
};
