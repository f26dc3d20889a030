/*
 * Draws hit points as a row of heart copies. Both health events store their number and call
 * Redraw, which works out how many full and empty hearts to show, has MakePlaces add missing
 * places and then switches every place on or off. Places are only ever added, so a lower count
 * hides hearts and a later rise reuses them.
 */
#include "game/ui/HealthUI.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "game/mobile/AdLib.h"

namespace corvid::UI {

const rs::Reflect<HealthUI> kHealthUI = rs::Reflect<HealthUI>("HealthUI")
                                            .Field("heartPrefab", &HealthUI::heartPrefab)
                                            .Field("emptyHeartPrefab", &HealthUI::emptyHeartPrefab)
                                            .Method("OnHpChanged", &HealthUI::OnHpChanged)
                                            .Method("OnMaxHPChanged", &HealthUI::OnMaxHPChanged);

// Redraw shows at most kMaxHearts hearts, so neither vector has to reallocate after this.
void HealthUI::Awake() {
    hearts.reserve(kMaxHearts);
    _places.reserve(kMaxHearts);
}

void HealthUI::Start() {
    if (!heartPrefab)
        rs::Log::Error("HealthUI on \"" + entity().name() + "\": no heartPrefab; full hearts are not shown");
    if (!emptyHeartPrefab) {
        rs::Log::Error("HealthUI on \"" + entity().name() + "\": no emptyHeartPrefab; empty hearts are not shown");
    }
}

void HealthUI::OnHpChanged(int value) {
    hp = value;
    Redraw();
    // Testing for exactly 1 or 2 leaves the button alone at 0, when the hearts have run out.
    if (hp == 1 || hp == 2) {
        AdLib* ad = AdLib::Instance();
        if (rs::Entity* button = ad ? ad->GetExtHPBtn.get() : nullptr; button && ad->ExtLife >= 1)
            button->SetActive(true);
    }
}

void HealthUI::OnMaxHPChanged(int value) {
    mhp = value;
    Redraw();
}

void HealthUI::Redraw() {
    // Counted wide and capped: no run reaches this many hearts, and a stray value must not make millions of
    // entities (or overflow when the hit points are far below zero).
    const long long full = std::clamp<long long>(hp, 0, kMaxHearts);
    // Negative hit points count as 0 here, so -2 of 5 gives five empty hearts, not seven; 3 of 5
    // gives three full and two empty. The upper bound is what the full hearts leave of the cap.
    const long long empty = std::clamp<long long>(static_cast<long long>(mhp) - std::max(hp, 0), 0, kMaxHearts - full);
    MakePlaces(static_cast<int>(full + empty));
    hearts.clear();
    for (std::size_t i = 0; i < _places.size(); ++i) {
        const auto at = static_cast<long long>(i);
        rs::Entity* fullHeart = _places[i].full.get();
        rs::Entity* emptyHeart = _places[i].empty.get();
        if (fullHeart) fullHeart->SetActive(at < full);
        if (emptyHeart) emptyHeart->SetActive(at >= full && at < full + empty);
        if (fullHeart && at < full) hearts.emplace_back(fullHeart);
        if (emptyHeart && at >= full && at < full + empty) hearts.emplace_back(emptyHeart);
    }
}

void HealthUI::MakePlaces(int count) {
    const rs::Entity* fullSource = heartPrefab.get();
    const rs::Entity* emptySource = emptyHeartPrefab.get();
    auto make = [this](const rs::Entity* source) -> rs::Entity* {
        if (!source) return nullptr;
        rs::Entity* heart = rs::Instantiate(*source, &entity());
        heart->transform().SetLocalScale({1, 1, 1});
        // Stays hidden until Redraw decides, since a place can hold both kinds and at most one of
        // them may show.
        heart->SetActive(false);
        return heart;
    };
    while (static_cast<int>(_places.size()) < count) {
        rs::Entity* fullHeart = make(fullSource);
        rs::Entity* emptyHeart = make(emptySource);
        _places.push_back(Place{rs::Ref<rs::Entity>(fullHeart), rs::Ref<rs::Entity>(emptyHeart)});
    }
}

}  // namespace corvid::UI
