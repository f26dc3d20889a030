/*
 * Takes an entry from locked to unlocked and keeps its widgets in step. Lock and Unlock change the
 * flag together with the control, the picture and the lock symbol. ShowUnlockButton puts away the
 * buttons of its kind, then offers this entry's own, and ShowAffordable decides its colour and
 * whether it can be pressed. Both ways of unlocking end in Unlock; a refused purchase leaves entry
 * and balance alone and runs RefuseCR. The state lives only in the component here, and
 * UnlockablesManager carries it to and from the saved record.
 */
#include "game/title/Unlockable.h"

#include <cmath>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundEffectSO.h"
#include "game/battle/PointsTracker.h"

namespace corvid {
namespace {
const rs::Reflect<Unlockable> kUnlockable = rs::Reflect<Unlockable>("Unlockable")
                                                .Field("isWp", &Unlockable::isWp)
                                                .Field("unlockCost", &Unlockable::unlockCost)
                                                .Field("targetSelectable", &Unlockable::targetSelectable)
                                                .Field("targetSprite", &Unlockable::targetSprite)
                                                .Field("lockSprite", &Unlockable::lockSprite)
                                                .Field("unlockButton", &Unlockable::unlockButton)
                                                .Field("unlockCostTMP", &Unlockable::unlockCostTMP)
                                                .Field("videoButton", &Unlockable::videoButton)
                                                .Field("toggle", &Unlockable::toggle)
                                                .Field("unlockSFX", &Unlockable::unlockSFX)
                                                .Field("refuseSFX", &Unlockable::refuseSFX)
                                                .Field("unaffordableColor", &Unlockable::unaffordableColor)
                                                .Method("ShowUnlockButton", &Unlockable::ShowUnlockButton)
                                                .Method("HideUnlockButton", &Unlockable::HideUnlockButton)
                                                .Method("UnlockWithPoints", &Unlockable::UnlockWithPoints)
                                                .Method("VdUnlockWithPoints", &Unlockable::VdUnlockWithPoints);

// The refusal shake: 0.35 s at 28 swings a second gives just under ten swings (9.8), the first up
// to 10 units wide and the later ones ever smaller.
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeAmplitude = 10;
constexpr float kShakeHz = 28;

// Walks the tree depth first and gathers the entries that are active. An inactive entity ends the
// walk for its whole subtree, so entries of a closed menu are not touched.
void Collect(rs::Entity& e, std::vector<Unlockable*>& out) {
    if (!e.activeInHierarchy()) return;
    for (const auto& c : e.components()) {
        if (auto* u = dynamic_cast<Unlockable*>(c.get())) out.push_back(u);
    }
    for (rs::Entity* child : e.children()) Collect(*child, out);
}
}  // namespace

std::string Unlockable::PriceText(std::int32_t cost) { return "需 " + std::to_string(cost); }

bool Unlockable::VideosAvailable() {
    const rs::HostBridge* host = rs::HostBridge::Current();
    return host && host->Created();
}

void Unlockable::Awake() {
    if (unlockCostTMP) {
        // The label's own colour is kept before ShowAffordable can change it; without this copy
        // there would be nothing to go back to once the balance covers the price.
        _priceColor = unlockCostTMP->color;
        if (isWp) unlockCostTMP->SetText(PriceText(unlockCost));
    }
}

void Unlockable::Lock() {
    if (targetSelectable) targetSelectable->SetInteractable(false);
    if (targetSprite) targetSprite->SetLocked(true);
    if (lockSprite) lockSprite->entity().SetActive(true);
    _isLocked = true;
}

// HideUnlockButton has to come first: it does nothing once _isLocked is false, so clearing the
// flag earlier would leave the buttons on screen.
void Unlockable::Unlock() {
    HideUnlockButton();
    if (targetSelectable) targetSelectable->SetInteractable(true);
    if (targetSprite) targetSprite->SetLocked(false);
    if (lockSprite) lockSprite->entity().SetActive(false);
    _isLocked = false;
}

void Unlockable::HideUnlockButton() {
    if (!_isLocked) return;
    if (unlockButton) unlockButton->entity().SetActive(false);
    if (videoButton) videoButton->entity().SetActive(false);
}

void Unlockable::ShowUnlockButton() {
    std::vector<Unlockable*> all;
    if (rs::Scene* scene = entity().scene()) {
        for (rs::Entity* root : scene->GetRootEntities()) Collect(*root, all);
    }
    // This entry is in the list too when active, so its own buttons go off here and come back on
    // below if it is still locked. Choosing an unlocked entry therefore just clears the buttons of
    // the others.
    for (Unlockable* other : all) {
        if (other->isWp == isWp) other->HideUnlockButton();
    }
    if (_isLocked && unlockButton) unlockButton->entity().SetActive(true);
    if (_isLocked && videoButton) videoButton->entity().SetActive(VideosAvailable());
    ShowAffordable();
}

// A balance equal to the price is enough: at a price of 500, 500 points enable the button and 499
// disable it. Entries with isWp false skip the comparison and are always enabled. The colour is
// set both ways, so a red price recovers after the balance has grown.
void Unlockable::ShowAffordable() {
    const bool affordable = !isWp || PointsTracker::pts() >= unlockCost;
    if (unlockButton) unlockButton->SetInteractable(affordable);
    if (unlockCostTMP) unlockCostTMP->SetColor(affordable ? _priceColor : unaffordableColor);
}

void Unlockable::UnlockWithPoints() {
    // Unlock clears the flag at the end of a purchase, so a second call stops here and the price
    // is taken once.
    if (!_isLocked) return;
    if (PointsTracker::pts() < unlockCost) {
        // The balance would go below zero: nothing is bought, and the player sees and hears why.
        ShowAffordable();
        if (refuseSFX) refuseSFX->Play();
        // One shake at a time: a second one started midway would take the shifted position for the
        // resting place and leave the button there. The sound still plays for each refused press.
        if (!IsRunning(_refusal)) _refusal = StartCoroutine(RefuseCR());
        return;
    }
    if (unlockSFX) unlockSFX->Play();
    // The check above keeps this from going below zero: 800 points at a price of 500 leave 300.
    PointsTracker::SetPts(PointsTracker::pts() - unlockCost);
    if (toggle) toggle->SetIsOn(true);
    Unlock();
}

// The balance is neither read nor changed, so an entry priced above it opens as well.
void Unlockable::VdUnlockWithPoints() {
    if (unlockSFX) unlockSFX->Play();
    if (toggle) toggle->SetIsOn(true);
    Unlock();
    rs::Log::Info("视频解锁成功");
}

// Swings the button sideways around its resting place, with the width shrinking in a straight line
// to zero: at 0.175 s, half the time, the swing reaches 5 of the 10 units. Unscaled time keeps it
// moving while the game's time is stopped. Without a button or its RectTransform there is nothing
// to shake.
rs::Coroutine Unlockable::RefuseCR() {
    auto* rect = unlockButton ? unlockButton->entity().GetComponent<rs::RectTransform>() : nullptr;
    if (!rect) co_return;
    const rs::Vec2 rest = rect->anchoredPosition;
    for (float t = 0; t < kShakeSeconds; t += rs::Time::unscaledDeltaTime()) {
        const float fade = 1 - t / kShakeSeconds;
        rect->anchoredPosition = {rest.x + kShakeAmplitude * fade * std::sin(t * kShakeHz * 6.2831853f), rest.y};
        co_await rs::NextFrame{};
    }
    // The last frame of the loop usually ends off centre, so the exact position is put back;
    // otherwise each refusal could move the button a little.
    rect->anchoredPosition = rest;
}

}  // namespace corvid
