#pragma once
// Integrates every MoveComponent2D of the battle in one pass each fixed step: exponential drag, a move of the
// body to where the velocity takes it, and the optional facing. One per battle scene; making it (its Awake)
// starts an empty list, so the list belongs to the current scene.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace corvid {

class MoveComponent2D;
class ObjectPooler;

class MoveSystem2D : public rs::Component {
public:
    /// Every component registered since the system was made, in order of registration. A destroyed component
    /// leaves a gap that the next fixed step closes.
    static inline std::vector<MoveComponent2D*> moveComponents;
    /// Movers the list has room for from the start.
    static constexpr std::size_t kReservedMovers = 4096;
    /// The object pool's single instance, taken before the first update.
    ObjectPooler* OP = nullptr;

    /// Appends m to the list (each component does so once, before its first update).
    static void Register(MoveComponent2D& m);
    /// Takes m out of the list (when it is destroyed).
    static void Unregister(MoveComponent2D& m);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    static inline bool _hasGaps = false;
};

}  // namespace corvid
