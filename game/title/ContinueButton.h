#pragma once
// The title's "Continue": shown on the main menu only when the phone (or a crash) cut the last battle off
// before its end and its run journal was found whole. Pressing it asks for that battle back; the program
// replays the journal at full speed and hands the battle over at the moment it was cut off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Button;
}

namespace corvid::TitleScreen {

/// What the program and the title's button tell each other (static: the offer is made before the title
/// scene exists and taken after it is gone).
struct ContinueOffer {
    /// A battle can be continued; set by the program before the title starts, cleared when it is taken.
    static inline bool available = false;
    /// The player pressed Continue; the program takes it (and clears it) between frames.
    static inline bool requested = false;
};

/// On the Continue button's entity: hides the button while nothing can be continued and passes its click on.
class ContinueButton : public rs::Component {
public:
    /// The button; its own entity's when not set.
    rs::Ref<rs::Button> button;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();
};

}  // namespace corvid::TitleScreen
