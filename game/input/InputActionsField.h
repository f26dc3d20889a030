#pragma once
// Lets scenes and templates name an input-action file: "actions": "asset:input/GameInput" reads
// assets/data/input/GameInput.json. Every field that names the same file shares one set of actions, so the
// player, the cursor and the scheme detector see the same presses.
#include <memory>
#include <string>

#include "engine/data/FieldCodec.h"
#include "engine/input/InputActionAsset.h"

namespace corvid {

class InputActionsField {
public:
    /// The shared actions of `path` (under assets/data, without ".json"); nullptr, logged, when unreadable.
    static std::shared_ptr<rs::InputActionAsset> Load(const std::string& path);
};

}  // namespace corvid

template <>
struct rs::FieldCodec<std::shared_ptr<rs::InputActionAsset>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<rs::InputActionAsset>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string() || !j.get<std::string>().starts_with("asset:")) {
            return ctx.Expected("\"asset:<path of an input-action file>\"", j);
        }
        const std::string path = j.get<std::string>().substr(6);
        out = corvid::InputActionsField::Load(path);
        if (!out) ctx.Error("no input actions at \"" + path + "\"");
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(std::shared_ptr<rs::InputActionAsset>&, RefVisitor&) {}
};
