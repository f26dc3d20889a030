#include "game/audio/SoundLifetime.h"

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
}  // namespace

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
        if (e.activeInHierarchy() && sound->isActiveAndEnabled()) return sound;
    }
    rs::Entity* e = runtime.CreateEntity("Sound");
    rs::AudioSource* source = e->AddComponent<rs::AudioSource>();
    SoundLifetime* sound = e->AddComponent<SoundLifetime>();
    sound->_source = source;
    return sound;
}

void SoundLifetime::Prewarm(int count) {
    auto& waiting = Waiting();
    std::erase_if(waiting, [](const rs::Ref<SoundLifetime>& s) { return !s; });
    // Room for every sound of the scene to end at once, the warmed ones and as many again.
    waiting.reserve(waiting.size() + 2 * static_cast<std::size_t>(count > 0 ? count : 0));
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
