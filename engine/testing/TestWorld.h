#pragma once
// A runtime for one test: build a scene in code, step frames with a chosen frame time (fixed steps follow
// from it), read the captured log. Scenes made with RegisterScene can be loaded by name.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/testing/LogCapture.h"

namespace rs::testing {

class TestWorld : public SceneSource {
public:
    explicit TestWorld(bool quietLog = true);
    ~TestWorld() override;

    Runtime& runtime() { return _runtime; }
    LogCapture& log() { return _log; }

    /// Runs `frames` frames of `seconds` real time each.
    void Step(int frames = 1, float seconds = 1.0f / 60.0f);
    /// Runs frames of `seconds` until `total` real seconds have passed.
    void StepSeconds(float total, float seconds = 1.0f / 60.0f);

    /// A live, active top-level entity (or child of `parent`).
    Entity* Create(std::string name, Entity* parent = nullptr) {
        return _runtime.CreateEntity(std::move(name), parent);
    }

    /// A scene built by `build` when it is loaded by name.
    void RegisterScene(std::string name, std::function<void(Runtime&, Scene&)> build);

    bool Prepare(const std::string& name) override;
    void Build(const std::string& name, Scene& scene) override;

private:
    LogCapture _log;
    Runtime _runtime;
    std::map<std::string, std::function<void(Runtime&, Scene&)>> _scenes;
};

}  // namespace rs::testing
