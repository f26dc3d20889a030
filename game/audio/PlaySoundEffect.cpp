/*
 * Registers the component under its name, so that scene data can set soundFX and interface events
 * can be bound to Play.
 */
#include "game/audio/PlaySoundEffect.h"

#include "engine/data/Reflect.h"

namespace corvid::Audio {
namespace {
const rs::Reflect<PlaySoundEffect> kPlaySoundEffect = rs::Reflect<PlaySoundEffect>("PlaySoundEffect")
                                                          .Field("soundFX", &PlaySoundEffect::soundFX)
                                                          .Method("Play", &PlaySoundEffect::Play);
}  // namespace
}  // namespace corvid::Audio
