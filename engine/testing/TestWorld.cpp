#include "engine/testing/TestWorld.h"

#include "engine/core/Random.h"
#include "engine/data/Assets.h"

namespace rs::testing {

TestWorld::TestWorld(bool quietLog) : _log(quietLog) {
    // Data assets point at templates, which belong to a runtime: an earlier world's are gone, so this one reads
    // its assets afresh (as the game's host does).
    Assets::Clear();
    _runtime.SetSceneSource(this);
    Random::Seed(12345);
}

TestWorld::~TestWorld() = default;

void TestWorld::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) _runtime.Tick(seconds);
}

void TestWorld::StepSeconds(float total, float seconds) {
    for (float t = 0; t + seconds * 0.5f < total; t += seconds) _runtime.Tick(seconds);
}

void TestWorld::RegisterScene(std::string name, std::function<void(Runtime&, Scene&)> build) {
    _scenes[std::move(name)] = std::move(build);
}

bool TestWorld::Prepare(const std::string& name) { return _scenes.count(name) != 0; }

void TestWorld::Build(const std::string& name, Scene& scene) { _scenes.at(name)(_runtime, scene); }

}  // namespace rs::testing
