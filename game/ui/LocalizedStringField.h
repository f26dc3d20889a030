#pragma once
// Reads a LocalizedString from data as its plain key: "nameStringID": "gun.pistol.name".
#include <nlohmann/json.hpp>

#include "engine/data/FieldCodec.h"
#include "game/ui/LocalizedString.h"

namespace rs {

template <>
struct FieldCodec<corvid::UI::LocalizedString> {
    static void Read(const nlohmann::json& j, corvid::UI::LocalizedString& out, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Expected("a text key (a string)", j);
        out.key = j.get<std::string>();
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(corvid::UI::LocalizedString&, RefVisitor&) {}
};

}  // namespace rs
