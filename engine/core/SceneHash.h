#pragma once
// A digest of what the runtime holds right now: every entity of the loaded scene (name, active switch, place,
// turn and scale, to the last bit), the clocks and the random generator's state. Two runs that did the same
// things to the same entities agree; the smallest divergence shows within a few frames. The entities kept
// across loads are left out: which scene brought each of them differs between a battle entered from the title
// and one loaded at once, and their order with it.
#include <cstdint>

namespace rs {

class Runtime;

class SceneHash {
public:
    static std::uint64_t Of(const Runtime& runtime);
};

}  // namespace rs
