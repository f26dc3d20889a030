/*
 * Reads a clip name from JSON and looks it up in ClipLibrary. Null clears the field, a value that
 * is not a string is reported and leaves the field as it was, and an unknown name is reported and
 * leaves it empty.
 */
#pragma once
// Lets data files name a baked clip: "clips": ["effects/hit_0", "effects/hit_1"].
#include <memory>

#include "engine/audio/ClipLibrary.h"
#include "engine/data/FieldCodec.h"

namespace rs {

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) return ctx.Expected("the name of a sound clip", j);
        out = ClipLibrary::Get(j.get<std::string>());
        if (!out) ctx.Error("no sound clip \"" + j.get<std::string>() + "\"");
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(std::shared_ptr<const AudioClip>&, RefVisitor&) {}
};

}  // namespace rs
