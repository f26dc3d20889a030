#pragma once
// Lets data files name interface sprites: "sprite": "ui/panel" (a sprite of the loaded atlas). Without a render
// system (tests of logic only) the field stays empty; a name the atlas lacks is an error naming the field.
#include <string>

#include "engine/data/FieldCodec.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiSpriteLibrary.h"

namespace rs {

template <>
struct FieldCodec<const UiSprite*> {
    static void Read(const nlohmann::json& j, const UiSprite*& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) return ctx.Expected("the name of a sprite", j);
        if (!UiSpriteLibrary::Available()) return;
        const std::string name = j.get<std::string>();
        if (!UiSpriteLibrary::Has(name)) return ctx.Error("no sprite \"" + name + "\"");
        out = UiSpriteLibrary::Find(name);
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(const UiSprite*&, RefVisitor&) {}
};

}  // namespace rs
