#pragma once
// A character or gun entry of the title screen that starts locked: greyed, not selectable, with a lock symbol,
// until it is bought with points (or, on the phone, with a rewarded video). Choosing a locked entry shows its
// unlock button with the price; the button can be pressed only when the balance covers the price, and a press
// the balance cannot pay is refused with a shake and a sound. Where the host can play rewarded videos (the
// phone, or the desktop's stand-in), a second button beside it unlocks the entry for a watched video instead.
#include <cstdint>

#include <string>
#include "engine/core/Component.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rs {
class Button;
class Image;
class Selectable;
class Text;
class Toggle;
}  // namespace rs

namespace corvid {
namespace Audio {
struct SoundEffectSO;
}

class Unlockable : public rs::Component {
public:
    /// Bought with points (true) or with a rewarded video (false).
    bool isWp = true;
    /// Price in points.
    std::int32_t unlockCost = 0;
    /// The entry's control: not interactable while locked.
    rs::Ref<rs::Selectable> targetSelectable;
    /// The entry's picture: drawn with the locked look while locked.
    rs::Ref<rs::Image> targetSprite;
    /// The lock symbol, shown while locked.
    rs::Ref<rs::Image> lockSprite;
    /// The entry's unlock button, shown while the entry is chosen and locked.
    rs::Ref<rs::Button> unlockButton;
    /// Shows the price.
    rs::Ref<rs::Text> unlockCostTMP;
    /// The entry's unlock-by-video button (optional): shown with the unlock button while the host can play
    /// rewarded videos; the scene binds it to the video request for this entry.
    rs::Ref<rs::Button> videoButton;
    /// The entry's toggle: switched on after unlocking.
    rs::Ref<rs::Toggle> toggle;
    /// Played on unlocking (optional).
    Audio::SoundEffectSO* unlockSFX = nullptr;
    /// Played when a purchase is refused (optional).
    Audio::SoundEffectSO* refuseSFX = nullptr;
    /// Colour of the price while the balance cannot pay it.
    rs::Color unaffordableColor{0.99f, 0.32f, 0.38f, 1};

    bool IsLocked() const { return _isLocked; }

    void Lock();
    void Unlock();
    /// Shows this entry's unlock button, hiding every other one of the same kind in the scene. The button is
    /// interactable unless this is bought with points and the balance is below the price.
    void ShowUnlockButton();
    /// Hides the unlock button (only while locked).
    void HideUnlockButton();
    /// Pays the price and unlocks the entry, which becomes the choice. A balance below the price buys nothing:
    /// the refusal is shown (the button shakes, the price turns red) and heard.
    void UnlockWithPoints();
    /// Unlocks without taking points, after a rewarded video.
    void VdUnlockWithPoints();

    /// The price label's text: "需 " and the price.
    static std::string PriceText(std::int32_t cost);
    /// Whether a rewarded video can be asked for: the host of this process made its object.
    static bool VideosAvailable();

protected:
    void Awake() override;

private:
    /// The price in red (and the button greyed) while the balance is below it.
    void ShowAffordable();
    rs::Coroutine RefuseCR();
    bool _isLocked = false;
    rs::Color _priceColor = rs::Color::White();
    rs::CoroutineHandle _refusal;
};

}  // namespace corvid
