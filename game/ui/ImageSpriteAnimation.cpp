/*
 * Steps an image through its sprites with a coroutine that is started in OnEnable and stopped in
 * OnDisable, so each enabling begins again at the first picture.
 */
#include "game/ui/ImageSpriteAnimation.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSpriteField.h"

namespace corvid::UI {

const rs::Reflect<ImageSpriteAnimation> kImageSpriteAnimation =
    rs::Reflect<ImageSpriteAnimation>("ImageSpriteAnimation")
        .Field("image", &ImageSpriteAnimation::image)
        .Field("secPerFrame", &ImageSpriteAnimation::secPerFrame)
        .Field("sprites", &ImageSpriteAnimation::sprites)
        .Field("isLooping", &ImageSpriteAnimation::isLooping)
        .Field("delayBetweenLoops", &ImageSpriteAnimation::delayBetweenLoops);

void ImageSpriteAnimation::OnEnable() { _routine = StartCoroutine(AnimateCR()); }

void ImageSpriteAnimation::OnDisable() { StopCoroutine(_routine); }

rs::Coroutine ImageSpriteAnimation::AnimateCR() {
    if (sprites.empty() || !image) co_return;
    while (true) {
        // The loop holds iterators across the waits, so sprites must not be resized while the
        // animation runs.
        for (const rs::UiSprite* sprite : sprites) {
            if (image) image->SetSprite(sprite);
            co_await rs::WaitForSecondsRealtime{secPerFrame};
        }
        if (!isLooping) co_return;
        // The last picture stays up during this pause: at 0.1 per frame and a delay of 0.5 it
        // shows for 0.6 seconds.
        co_await rs::WaitForSecondsRealtime{delayBetweenLoops};
    }
}

}  // namespace corvid::UI
