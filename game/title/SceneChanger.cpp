/*
 * Turns a call to ChangeScene into one delayed scene change: the music fade and the LeaveCR
 * coroutine start together, and LeaveCR waits before it asks the runtime for the load.
 */
#include "game/title/SceneChanger.h"

#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "game/audio/AudioManager.h"

namespace corvid::TitleScreen {

const rs::Reflect<SceneChanger> kSceneChanger = rs::Reflect<SceneChanger>("SceneChanger")
                                                    .Field("sceneName", &SceneChanger::sceneName)
                                                    .Field("delay", &SceneChanger::delay)
                                                    .Field("musicFadeSeconds", &SceneChanger::musicFadeSeconds)
                                                    .Method("ChangeScene", &SceneChanger::ChangeScene);

void SceneChanger::ChangeScene() {
    // The flag is not cleared again, so a second click cannot start a second load.
    if (_leaving) return;
    _leaving = true;
    if (musicFadeSeconds > 0) {
        if (Audio::AudioManager* audio = Audio::AudioManager::Instance) audio->FadeOutMusic(musicFadeSeconds);
    }
    StartCoroutine(LeaveCR());
}

rs::Coroutine SceneChanger::LeaveCR() {
    // With delay and fade both at 1 second, the load is requested about when the fade ends.
    if (delay > 0) co_await rs::WaitForSecondsRealtime{delay};
    rs::Runtime::Current().LoadSceneAsync(sceneName);
}

}  // namespace corvid::TitleScreen
