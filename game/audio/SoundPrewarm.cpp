/*
 * Asks the sound pool, once at scene start, to have `count` sounds waiting; those already waiting
 * count toward that number.
 */
#include "game/audio/SoundPrewarm.h"

#include "engine/data/Reflect.h"
#include "game/audio/SoundLifetime.h"

namespace corvid::Audio {
namespace {
const rs::Reflect<SoundPrewarm> kSoundPrewarm =
    rs::Reflect<SoundPrewarm>("SoundPrewarm").Field("count", &SoundPrewarm::count);
}  // namespace

void SoundPrewarm::Start() { SoundLifetime::Prewarm(count); }

}  // namespace corvid::Audio
