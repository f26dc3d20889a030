#pragma once
// A white flash on a sprite (hits, a bomber about to go off, an egg about to hatch): the sprite is drawn with
// `flashMaterial` for `duration` seconds of scaled time, then with its own material again. It is also the flasher
// the bomber's fuse looks for on the enemy.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/Material.h"
#include "game/world/FlashTarget.h"

namespace rs {
class SpriteRenderer;
}

namespace corvid {

/// What a FlashSprite keeps while it runs; a copy has taken no renderer and is not flashing.
struct FlashSpriteRunTime {
    /// The sprite's own material, taken with the renderer.
    rs::Material originalMaterial = rs::Material::Normal;

protected:
    rs::CoroutineHandle _flash;
    bool _taken = false;
    bool _flashing = false;
};

class FlashSprite : public rs::Component, public FlashTarget, public rs::RuntimeState<FlashSpriteRunTime> {
public:
    FlashSprite() = default;

    /// The look during a flash (a solid white silhouette).
    rs::Material flashMaterial = rs::Material::Flash;
    /// Seconds of scaled time a flash lasts.
    float duration = 0.1f;
    /// The sprite that flashes; when not set, the one on this entity, taken before the first update.
    rs::Ref<rs::SpriteRenderer> spriteRenderer;

    /// Stops a running flash and, if the entity is active, starts a new one. Without a sprite renderer nothing
    /// happens.
    void Flash() override;
    /// Whether the sprite shows the flash now.
    bool isFlashing() const { return _flashing; }

protected:
    void Start() override { TakeRenderer(); }
    void OnDisable() override;

private:
    void TakeRenderer();
    rs::Coroutine FlashCR();
    void Restore();
};

}  // namespace corvid
