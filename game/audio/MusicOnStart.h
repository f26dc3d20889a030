#pragma once
// Starts a scene's music before its first update: the audio manager plays the clip from the start and fades it
// in. The title scene uses it for its loop; the battle's own start-up plays the battle music.
#include <memory>

#include "engine/core/Component.h"

namespace rs {
class AudioClip;
}

namespace corvid::TitleScreen {

class MusicOnStart : public rs::Component {
public:
    /// The track (a clip name in the scene, e.g. "music/title").
    std::shared_ptr<const rs::AudioClip> music;
    /// Seconds of real time from silence to the music volume.
    float fadeInSeconds = 5;

protected:
    void Start() override;
};

}  // namespace corvid::TitleScreen
