/*
 * Draws the bound rune's icon and its level as a plain number. RuneUnlocker calls Refresh after it
 * writes a level, so the number follows a purchase.
 */
#include "game/title/RuneIcon.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<RuneIcon> kRuneIcon = rs::Reflect<RuneIcon>("RuneIcon")
                                            .Field("data", UI::DataUIBinding<RuneData>::DataField<RuneIcon>())
                                            .Field("iconImage", &RuneIcon::iconImage)
                                            .Field("levelTMP", &RuneIcon::levelTMP)
                                            .Method("Refresh", &RuneIcon::Refresh);
}  // namespace

void RuneIcon::Refresh() {
    const RuneData* rune = data();
    // Without a rune the picture and the number stay as they were.
    if (!rune) return;
    if (iconImage) iconImage->SetSprite(rune->icon);
    if (levelTMP) levelTMP->SetText(std::to_string(rune->level));
}

}  // namespace corvid::RuneSystem
