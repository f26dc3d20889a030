#pragma once
// Plays a list of pictures on an image, frame by frame in real time (so it runs on the pause menu too), once or
// looping with a pause between loops.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiSprite.h"

namespace rs {
class Image;
}

namespace corvid::UI {

class ImageSpriteAnimation : public rs::Component {
public:
    rs::Ref<rs::Image> image;
    /// Seconds of real time each picture is shown.
    float secPerFrame = 0.1f;
    /// The pictures, in order (sprites of the atlas).
    std::vector<const rs::UiSprite*> sprites;
    bool isLooping = true;
    /// Seconds of real time between the last picture and the first again.
    float delayBetweenLoops = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    rs::Coroutine AnimateCR();

    rs::CoroutineHandle _routine;
};

}  // namespace corvid::UI
