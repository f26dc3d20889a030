/*
 * Steps a sprite renderer through a list of frames with a coroutine. Enabling finds the renderer
 * and starts PlayCR, whose handle in `_play` is what isPlaying asks about and what OnDisable
 * stops.
 */
#include "game/effects/SpriteFX.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"

namespace corvid {
namespace {
const rs::Reflect<SpriteFX> kSpriteFX = rs::Reflect<SpriteFX>("SpriteFX")
                                            .Field("spriteRenderer", &SpriteFX::spriteRenderer)
                                            .Field("secPerFrame", &SpriteFX::secPerFrame)
                                            .Field("loop", &SpriteFX::loop)
                                            .Field("sprites", &SpriteFX::sprites);
}  // namespace

void SpriteFX::OnEnable() {
    if (!spriteRenderer) spriteRenderer = GetComponent<rs::SpriteRenderer>();
    if (!spriteRenderer || sprites.empty()) return;
    _play = StartCoroutine(PlayCR());
}

rs::Coroutine SpriteFX::PlayCR() {
    do {
        // The list size is read again at each step and the renderer is looked up again for each
        // frame, because either may change during a wait.
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (rs::SpriteRenderer* sr = spriteRenderer.get()) sr->sprite = sprites[i];
            co_await rs::WaitForSeconds{secPerFrame};
        }
    } while (loop && !sprites.empty());
    // Reached only after the last frame has had its full wait: three frames at 0.1 s end after
    // about 0.3 s.
    _play = {};
}

}  // namespace corvid
