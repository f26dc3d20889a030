/*
 * Hands the rune of an icon to the description area when the widget is selected or the pointer
 * enters it; both events go through OnSelect.
 */
#include "game/title/RuneDescriptionSetOnSelect.h"

#include "engine/data/Reflect.h"
#include "game/title/RuneDescription.h"
#include "game/title/RuneIcon.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<RuneDescriptionSetOnSelect> kRuneDescriptionSetOnSelect =
    rs::Reflect<RuneDescriptionSetOnSelect>("RuneDescriptionSetOnSelect")
        .Field("runeIcon", &RuneDescriptionSetOnSelect::runeIcon)
        .Field("runeDescription", &RuneDescriptionSetOnSelect::runeDescription);
}  // namespace

void RuneDescriptionSetOnSelect::OnSelect() {
    // The rune is read at the moment of the event, so no copy of it is kept here.
    if (runeIcon && runeDescription) runeDescription->SetData(runeIcon->data());
}

void RuneDescriptionSetOnSelect::OnPointerEnter(rs::PointerEventData&) { OnSelect(); }

}  // namespace corvid::RuneSystem
