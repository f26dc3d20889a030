/*
 * Swaps a sprite's material for a while and puts the original back. Flash starts the coroutine
 * that swaps, waits and restores, while OnDisable cuts it short and restores at once. `_flashing`
 * tells Restore whether there is anything to undo.
 */
#include "game/effects/FlashSprite.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"

namespace corvid {
namespace {
const rs::Reflect<FlashSprite> kFlashSprite = rs::Reflect<FlashSprite>("FlashSprite")
                                                  .Field("flashMaterial", &FlashSprite::flashMaterial)
                                                  .Field("duration", &FlashSprite::duration)
                                                  .Field("spriteRenderer", &FlashSprite::spriteRenderer)
                                                  .Method("Flash", &FlashSprite::Flash);
}  // namespace

// Runs its body once, whether Start or an early Flash gets here first. A flash restarted midway
// therefore cannot record `flashMaterial` as the original.
void FlashSprite::TakeRenderer() {
    if (_taken) return;
    _taken = true;
    if (!spriteRenderer) spriteRenderer = GetComponent<rs::SpriteRenderer>();
    if (rs::SpriteRenderer* sr = spriteRenderer.get()) originalMaterial = sr->material;
}

void FlashSprite::Flash() {
    StopCoroutine(_flash);
    if (!entity().activeInHierarchy()) return;
    // A flash asked for in the entity's first frame, before its first update, takes the renderer now.
    TakeRenderer();
    if (!spriteRenderer) return;
    _flash = StartCoroutine(FlashCR());
}

rs::Coroutine FlashSprite::FlashCR() {
    spriteRenderer->material = flashMaterial;
    _flashing = true;
    co_await rs::WaitForSeconds{duration};
    // The handle is cleared as the coroutine finishes by itself, so later stops do not refer to an
    // ended flash.
    _flash = {};
    Restore();
}

void FlashSprite::OnDisable() {
    StopCoroutine(_flash);
    Restore();
}

void FlashSprite::Restore() {
    // Without a flash showing, the material is left alone, so disabling an idle sprite does not
    // overwrite a material set elsewhere.
    if (!_flashing) return;
    _flashing = false;
    if (rs::SpriteRenderer* sr = spriteRenderer.get()) sr->material = originalMaterial;
}

}  // namespace corvid
