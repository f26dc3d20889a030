/*
 * Hands the scene's clip to the audio manager and fades it in; without a manager nothing happens.
 */
#include "game/audio/MusicOnStart.h"

#include "engine/audio/AudioClipField.h"
#include "engine/data/Reflect.h"
#include "game/audio/AudioManager.h"

namespace corvid::TitleScreen {

const rs::Reflect<MusicOnStart> kMusicOnStart = rs::Reflect<MusicOnStart>("MusicOnStart")
                                                    .Field("music", &MusicOnStart::music)
                                                    .Field("fadeInSeconds", &MusicOnStart::fadeInSeconds);

void MusicOnStart::Start() {
    Audio::AudioManager* audio = Audio::AudioManager::Instance;
    if (!audio) return;
    // With no clip set, the fade-in below still runs on whatever the music source already holds.
    if (music) audio->PlayMusic(music);
    audio->FadeInMusic(fadeInSeconds);
}

}  // namespace corvid::TitleScreen
