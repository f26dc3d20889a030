#pragma once
// Leaves the scene for another one, as the title screen's play button does: the music fades out, and after a
// short wait in real time the next scene loads in the background and replaces this one. Bound in the scene to
// a button's click; further calls while it is leaving do nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace corvid::TitleScreen {

class SceneChanger : public rs::Component {
public:
    /// The scene to load.
    std::string sceneName = "Battle";
    /// Seconds of real time before the load starts.
    float delay = 1;
    /// Seconds of real time over which the music fades out; 0 leaves the music playing.
    float musicFadeSeconds = 1;

    /// Starts leaving.
    void ChangeScene();
    bool isLeaving() const { return _leaving; }

private:
    rs::Coroutine LeaveCR();
    bool _leaving = false;
};

}  // namespace corvid::TitleScreen
