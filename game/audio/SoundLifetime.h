#pragma once
// A short-lived "Sound" entity of a sound effect: it plays one clip and, once the clip has been heard, goes
// quiet and inactive and waits to play the next effect, so a battle full of gunshots and hits makes no new
// entity per sound. The wait runs in real time, like the sound itself, so a sound started just before a pause
// is not left behind. Waiting sounds belong to the scene they were made in and go with it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace rs {
class AudioSource;
class Runtime;
}  // namespace rs

namespace corvid::Audio {

class SoundLifetime : public rs::Component {
public:
    /// An active "Sound" entity at the top of the active scene, silent, with its audio source: one whose clip
    /// has ended; while every sound plays, the one started longest ago of those followed by at least the warmed
    /// count of others (the mixer has far fewer voices, so it is no longer heard); or a new one.
    static SoundLifetime* Take();
    /// Makes sure at least `count` sounds wait in the active scene, so that as many can play at once before a
    /// new entity is made.
    static void Prewarm(int count);
    rs::AudioSource& source() const { return *_source; }
    /// Ends the sound after `seconds` of real time (at once for 0 or less): the entity goes inactive, which
    /// stops its source, and waits for the next Take.
    void ReleaseAfter(float seconds);

private:
    /// Notes `sound` as started now and hands it out.
    static SoundLifetime* Handed(SoundLifetime* sound);
    /// The sound started longest ago of the older half of the last ones handed out that still plays the start
    /// it was handed out for, in the active scene.
    static SoundLifetime* Oldest(const rs::Runtime& runtime);
    void Release();
    rs::Coroutine ReleaseCR(float seconds);
    rs::CoroutineHandle _routine;
    rs::AudioSource* _source = nullptr;
    bool _waiting = false;
    std::uint64_t _start = 0;
};

}  // namespace corvid::Audio
