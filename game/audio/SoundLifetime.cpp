#include "game/audio/SoundLifetime.h"

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace corvid::Audio {
namespace {
/// Sounds whose clip has ended, last ended on top. Those of an unloaded scene read none and are skipped.
std::vector<rs::Ref<SoundLifetime>>& Waiting() {
    static std::vector<rs::Ref<SoundLifetime>> waiting;
    return waiting;
}

/// The last sounds handed out, in the order they started (a ring as long as twice the warmed count), each with
/// the number of its start: when every sound plays, one still on a start in the older half of the ring has been
/// followed by at least the warmed count of others, far more than the mixer has voices, and is no longer heard.
struct Started {
    rs::Ref<SoundLifetime> sound;
    std::uint64_t start = 0;
};
struct StartedRing {
    std::vector<Started> ring;
    std::size_t next = 0;
    std::uint64_t starts = 0;
};
StartedRing& Starts() {
    static StartedRing starts;
    return starts;
}
}  // namespace

SoundLifetime* SoundLifetime::Handed(SoundLifetime* sound) {
    StartedRing& r = Starts();
    sound->_start = ++r.starts;
    if (!r.ring.empty()) {
        r.ring[r.next] = {rs::Ref<SoundLifetime>(sound), sound->_start};
        r.next = (r.next + 1) % r.ring.size();
    }
    return sound;
}

SoundLifetime* SoundLifetime::Oldest(const rs::Runtime& runtime) {
    StartedRing& r = Starts();
    // The older half of the ring: a sound found there has been followed by at least half the ring's starts.
    for (std::size_t i = 0; i < r.ring.size() / 2; ++i) {
        const Started& started = r.ring[(r.next + i) % r.ring.size()];
        SoundLifetime* sound = started.sound.get();
        // A sound that ended and was taken again plays a later start, found further on.
        if (!sound || sound->_waiting || sound->_start != started.start || !sound->_source) continue;
        if (r.starts - started.start < r.ring.size() / 2) break;  // the ring has not filled yet
        const rs::Entity& e = sound->entity();
        if (e.parent() || e.scene() != runtime.activeScene() || !e.activeInHierarchy()) continue;
        return sound;
    }
    return nullptr;
}

SoundLifetime* SoundLifetime::Take() {
    rs::Runtime& runtime = rs::Runtime::Current();
    auto& waiting = Waiting();
    while (!waiting.empty()) {
        SoundLifetime* sound = waiting.back().get();
        waiting.pop_back();
        if (!sound || !sound->_waiting) continue;
        rs::Entity& e = sound->entity();
        // Only an untouched waiting sound is taken again: top level of the active scene, still inactive.
        if (e.parent() || e.scene() != runtime.activeScene() || e.activeSelf() || !sound->_source) continue;
        sound->_waiting = false;
        e.SetActive(true);
        if (e.activeInHierarchy() && sound->isActiveAndEnabled()) return Handed(sound);
    }
    // Every sound plays: the one started longest ago plays the new clip instead of a new entity being made.
    if (SoundLifetime* oldest = Oldest(runtime)) {
        oldest->StopCoroutine(oldest->_routine);
        oldest->_source->Stop();
        return Handed(oldest);
    }
    rs::Entity* e = runtime.CreateEntity("Sound");
    rs::AudioSource* source = e->AddComponent<rs::AudioSource>();
    SoundLifetime* sound = e->AddComponent<SoundLifetime>();
    sound->_source = source;
    return Handed(sound);
}

void SoundLifetime::Prewarm(int count) {
    auto& waiting = Waiting();
    std::erase_if(waiting, [](const rs::Ref<SoundLifetime>& s) { return !s; });
    // Room for every sound of the scene to end at once, the warmed ones and as many again.
    waiting.reserve(waiting.size() + 2 * static_cast<std::size_t>(count > 0 ? count : 0));
    // As many sounds as that room can play at once in this scene; beyond, the oldest is taken again.
    StartedRing& r = Starts();
    const std::size_t most = 2 * static_cast<std::size_t>(count > 0 ? count : 0);
    r.ring.assign(most, {});
    r.next = 0;
    while (static_cast<int>(waiting.size()) < count) {
        rs::Entity* e = rs::Runtime::Current().CreateEntity("Sound");
        rs::AudioSource* source = e->AddComponent<rs::AudioSource>();
        SoundLifetime* sound = e->AddComponent<SoundLifetime>();
        sound->_source = source;
        sound->Release();
    }
}

void SoundLifetime::ReleaseAfter(float seconds) {
    StopCoroutine(_routine);
    if (!(seconds > 0)) {
        Release();
        return;
    }
    _routine = StartCoroutine(ReleaseCR(seconds));
    if (!_routine) Release();  // an inactive entity cannot wait: end it now
}

void SoundLifetime::Release() {
    if (_waiting) return;
    _waiting = true;
    auto& waiting = Waiting();
    // Before the list would grow, drop the sounds of scenes that are gone.
    if (waiting.size() == waiting.capacity()) {
        std::erase_if(waiting, [](const rs::Ref<SoundLifetime>& s) { return !s; });
    }
    waiting.push_back(rs::Ref<SoundLifetime>(this));
    entity().SetActive(false);  // stops the source, and this routine when called from it
}

rs::Coroutine SoundLifetime::ReleaseCR(float seconds) {
    co_await rs::WaitForSecondsRealtime{seconds};
    Release();
}

}  // namespace corvid::Audio
