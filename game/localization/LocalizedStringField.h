#pragma once
// Lets data files give a LocalizedString as its key: "localizedString": "menu_play".
#include <string>

#include "engine/data/FieldCodec.h"
#include "game/localization/LocalizedString.h"

namespace rs {

template <>
struct FieldCodec<corvid::UI::LocalizedString> {
    static void Read(const nlohmann::json& j, corvid::UI::LocalizedString& out, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Expected("a localization key", j);
        out.key = j.get<std::string>();
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(corvid::UI::LocalizedString&, RefVisitor&) {}
};

}  // namespace rs
