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
    for (const rs::Ref<rs::Entity>& heart : hearts) {
        if (rs::Entity* e = heart.get()) {
            // Destruction waits for the end of the frame; an inactive heart is neither laid out nor drawn.
            e->SetActive(false);
            rs::Destroy(e);
        }
    }
    hearts.clear();
    // Counted wide and capped: no run reaches this many hearts, and a stray value must not make millions of
    // entities (or overflow when the hit points are far below zero).
    const long long full = std::clamp<long long>(hp, 0, kMaxHearts);
    const long long empty = std::clamp<long long>(static_cast<long long>(mhp) - std::max(hp, 0), 0, kMaxHearts - full);
    AddHearts(heartPrefab, static_cast<int>(full));
    AddHearts(emptyHeartPrefab, static_cast<int>(empty));
}

void HealthUI::AddHearts(const rs::Ref<rs::Entity>& prefab, int count) {
    const rs::Entity* source = prefab.get();
    if (!source) return;
    for (int i = 0; i < count; ++i) {
        rs::Entity* heart = rs::Instantiate(*source, &entity());
        heart->transform().SetLocalScale({1, 1, 1});
        hearts.emplace_back(heart);
    }
}

}  // namespace corvid::UI
