#pragma once
// Lets data files name sprites and animator controllers:
//   "sprite": "enemies/chaser/walk_0"            (a sprite of the loaded atlas)
//   "controller": "asset:animators/chaser"        (an AnimatorControllerAsset)
// Sprites are looked up in the render system that exists while the data is read; without one (tests of logic
// only) a sprite field stays empty.
#include <memory>

#include "engine/data/Assets.h"
#include "engine/data/FieldCodec.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace rs {

/// An animator controller as a data asset: {"type": "AnimatorController", "states": [...], ...}. It lives for the
/// whole process, like every data asset; animators share it.
struct AnimatorControllerAsset : DataAsset, AnimatorController {};

template <>
struct FieldCodec<const Sprite*> {
    static void Read(const nlohmann::json& j, const Sprite*& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) return ctx.Expected("the name of a sprite", j);
        RenderSystem* render = RenderSystem::Current();
        if (!render) return;
        if (!render->HasSprite(j.get<std::string>())) ctx.Error("no sprite \"" + j.get<std::string>() + "\"");
        out = render->FindSprite(j.get<std::string>());
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(const Sprite*&, RefVisitor&) {}
};

template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const AnimatorController>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        AnimatorControllerAsset* asset = nullptr;
        FieldCodec<AnimatorControllerAsset*>::Read(j, asset, ctx);
        // Data assets are never freed, so the animators may share it without owning it.
        if (asset) out = std::shared_ptr<const AnimatorController>(std::shared_ptr<void>(), asset);
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(std::shared_ptr<const AnimatorController>&, RefVisitor&) {}
};

}  // namespace rs
