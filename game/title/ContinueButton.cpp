/*
 * Makes the offer of a cut-off battle pressable through two static flags: enabling checks
 * `available`, and a click swaps that flag for `requested`. The click listener is added on enable
 * and removed on disable.
 */
#include "game/title/ContinueButton.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"

namespace corvid::TitleScreen {
namespace {
const rs::Reflect<ContinueButton> kContinueButton = rs::Reflect<ContinueButton>("ContinueButton")
                                                        .Field("button", &ContinueButton::button)
                                                        .Method("OnClick", &ContinueButton::OnClick);
}  // namespace

void ContinueButton::Awake() {
    if (!button) button = entity().GetComponent<rs::Button>();
}

void ContinueButton::OnEnable() {
    if (!ContinueOffer::available) {
        entity().SetActive(false);
        return;
    }
    if (button) {
        // OnClick leaves the button disabled, so each enabling with an open offer makes it
        // pressable again.
        button->SetInteractable(true);
        button->onClick.AddListener(this, &ContinueButton::OnClick);
    }
}

void ContinueButton::OnDisable() {
    if (button) button->onClick.RemoveListener(this, &ContinueButton::OnClick);
}

void ContinueButton::OnClick() {
    // A further click finds the offer already taken and raises no second request.
    if (!ContinueOffer::available) return;
    ContinueOffer::available = false;
    ContinueOffer::requested = true;
    if (button) button->SetInteractable(false);  // one press is one continue
}

}  // namespace corvid::TitleScreen
