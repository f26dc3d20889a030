#pragma once
// What the desktop's stand-in host plays, over everything else: a dark screen that says whether a rewarded
// video or an advertisement plays, the seconds left, and a close button (closing a rewarded video early
// earns nothing). Hidden while nothing plays or the host is the phone's.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Canvas;
class Entity;
class Text;
}  // namespace rs

namespace mobile {

class VideoScreen : public rs::Component {
public:
    /// The overlay's canvas, the label of the seconds left, and the captions of the two kinds (scene-set).
    rs::Ref<rs::Canvas> canvas;
    rs::Ref<rs::Text> secondsLeft;
    rs::Ref<rs::Entity> rewardedCaption;
    rs::Ref<rs::Entity> advertCaption;

    /// The close button.
    void OnClose();

protected:
    void Update() override;

private:
    int _shownSeconds = -1;
};

}  // namespace mobile
