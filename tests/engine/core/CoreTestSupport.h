#pragma once
// Shared pieces of the engine/core tests: a journal of callbacks and a probe component that writes to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"

namespace rs::coretest {

/// Every callback of every probe, in the order they ran: "label.Callback".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline void Note(const std::string& line) { Journal().push_back(line); }
/// The lines that start with `prefix` (e.g. "a.").
inline std::vector<std::string> Lines(const std::string& prefix = "") {
    std::vector<std::string> out;
    for (const auto& l : Journal()) {
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
}
inline int CountOf(const std::string& line) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), line));
}
using Strings = std::vector<std::string>;

/// Records every callback as "label.Name"; `on["Name"]` runs after the record, to act from inside a callback.
class Probe : public Component {
public:
    /// The label a probe made from now on gets (AddComponent runs Awake before the caller can set it).
    static inline std::string nextLabel = "p";
    std::string label = nextLabel;
    int value = 0;
    std::map<std::string, std::function<void(Probe&)>> on;

protected:
    void Hit(const char* name) {
        Note(label + "." + name);
        auto it = on.find(name);
        if (it != on.end()) {
            auto action = it->second;  // the action may replace itself
            action(*this);
        }
    }
    void Awake() override { Hit("Awake"); }
    void OnEnable() override { Hit("OnEnable"); }
    void OnDisable() override { Hit("OnDisable"); }
    void Start() override { Hit("Start"); }
    void FixedUpdate() override { Hit("FixedUpdate"); }
    void Update() override { Hit("Update"); }
    void LateUpdate() override { Hit("LateUpdate"); }
    void OnDestroy() override { Hit("OnDestroy"); }
};

/// Records only the one-off callbacks; has no per-frame callback of its own.
class Quiet : public Component {
public:
    static inline std::string nextLabel = "q";
    std::string label = nextLabel;

protected:
    void Awake() override { Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void Start() override { Note(label + ".Start"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
};

/// Adds a Probe or Quiet whose label is set before its Awake runs.
template <class T>
T* AddLabelled(Entity* e, std::string label) {
    T::nextLabel = std::move(label);
    T* c = e->AddComponent<T>();
    T::nextLabel = std::is_same_v<T, Probe> ? "p" : "q";
    return c;
}

/// Each test gets a fresh runtime (clocks at zero, seed fixed) and an empty journal.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() { Journal().clear(); }
    ~CoreTest() override { Journal().clear(); }

    Runtime& rt() { return world.runtime(); }
    /// A probe on a new active top-level entity; its Awake and OnEnable are journalled at once.
    Probe* MakeProbe(const std::string& label, Entity* parent = nullptr) {
        return AddLabelled<Probe>(world.Create(label, parent), label);
    }

    testing::TestWorld world;
};

}  // namespace rs::coretest
