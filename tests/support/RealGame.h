#pragma once
// The game's real services, headless, for tests that play the shipped scenes: a data folder of their own (the
// save file and settings they write stay out of the player's), the log captured, and the steps every such test
// takes. Use it as a member, or as a second base of a test fixture. The language a scene chooses (a fresh data
// folder means the game's first start) is put back afterwards, so tests that follow read the text they expect.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameHost.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/testing/LogCapture.h"
#include "game/localization/LocalizationSystem.h"
#include "tests/support/TempDataDir.h"

namespace rs::testing {

class RealGame {
public:
    explicit RealGame(app::HostSettings settings = {.headless = true}) : host(settings) {}
    ~RealGame() { corvid::UI::LocalizationSystem::language = _language; }
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    /// Loads the pictures and physics layers, then the scene; a failure carries the log.
    ::testing::AssertionResult Load(const char* sceneName) {
        if (!host.LoadContent()) return ::testing::AssertionFailure() << "content: " << log.Text();
        if (!host.runtime().LoadSceneNow(sceneName)) {
            return ::testing::AssertionFailure() << "scene " << sceneName << ": " << log.Text();
        }
        return ::testing::AssertionSuccess();
    }
    /// Plays `seconds` of frames at 60 a second.
    void Play(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) host.runtime().Tick(1.0f / 60.0f);
    }
    Scene& scene() { return *host.runtime().activeScene(); }
    /// The first T on an active entity of the scene, or nullptr.
    template <class T>
    T* FindInScene() {
        std::vector<T*> found;
        for (Entity* root : scene().GetRootEntities()) root->GetComponentsInChildren(found);
        return found.empty() ? nullptr : found.front();
    }

private:
    corvid::UI::LocalizationSystem::Language _language = corvid::UI::LocalizationSystem::language;

public:
    TempDataDir dataDir;
    LogCapture log;
    app::GameHost host;
};

}  // namespace rs::testing
