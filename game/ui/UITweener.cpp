/*
 * Holds what the concrete tweeners share: the names by which reflection knows the easing curves,
 * the reflected members of the base class, and Stop, which cancels a running tween.
 */
#include "game/ui/UITweener.h"

#include "engine/data/Reflect.h"
#include "engine/tween/Easing.h"

namespace {
// The comma operator drops ReflectEnum's result and yields true. The constant exists only so that
// the registration runs as part of static initialisation.
const bool kEaseNames = (rs::ReflectEnum<rs::Ease>("Ease", {{"Linear", rs::Ease::Linear},
                                                            {"InQuad", rs::Ease::InQuad},
                                                            {"OutQuad", rs::Ease::OutQuad},
                                                            {"InOutQuad", rs::Ease::InOutQuad},
                                                            {"InCubic", rs::Ease::InCubic},
                                                            {"OutCubic", rs::Ease::OutCubic},
                                                            {"InOutCubic", rs::Ease::InOutCubic},
                                                            {"InBack", rs::Ease::InBack},
                                                            {"OutBack", rs::Ease::OutBack},
                                                            {"InOutBack", rs::Ease::InOutBack},
                                                            {"InSine", rs::Ease::InSine},
                                                            {"OutSine", rs::Ease::OutSine},
                                                            {"InOutSine", rs::Ease::InOutSine},
                                                            {"InBounce", rs::Ease::InBounce},
                                                            {"OutBounce", rs::Ease::OutBounce},
                                                            {"InOutBounce", rs::Ease::InOutBounce}}),
                         true);
}  // namespace

// Show, Hide and SetOff are pure virtual, so calls through these member pointers reach the derived
// class's override.
const rs::Reflect<UITweener> kUITweener = rs::Reflect<UITweener>("UITweener")
                                              .Field("duration", &UITweener::duration)
                                              .Method("Show", &UITweener::Show)
                                              .Method("Hide", &UITweener::Hide)
                                              .Method("SetOff", &UITweener::SetOff);

// The id is taken by reference so that the caller's own copy is cleared; 0 means no tween, and a
// second call in a row does nothing.
void UITweener::Stop(rs::TweenId& id) {
    if (id != 0) {
        if (rs::TweenSystem* tweens = rs::TweenSystem::Current()) tweens->Cancel(id);
    }
    // Cleared even when there is no current tween system, so the caller doesn't keep an id that
    // was never cancelled.
    id = 0;
}
