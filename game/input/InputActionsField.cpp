/*
 * Loads input-action files and shares each loaded set among the callers that name the same path.
 * The cache holds weak references, so a set lives as long as some caller keeps it, and a later
 * request reads the file again.
 */
#include "game/input/InputActionsField.h"

#include <map>

#include "engine/data/Assets.h"
#include "engine/data/Reflect.h"
#include "engine/input/PlayerInput.h"

namespace corvid {
namespace {
// The player's link to the actions is an engine component; the game gives it its data-set fields.
const rs::Reflect<rs::PlayerInput> kPlayerInput =
    rs::Reflect<rs::PlayerInput>("PlayerInput")
        .Field("actions", &rs::PlayerInput::actions)
        .Field("defaultControlScheme", &rs::PlayerInput::defaultControlScheme);

std::map<std::string, std::weak_ptr<rs::InputActionAsset>>& Loaded() {
    static std::map<std::string, std::weak_ptr<rs::InputActionAsset>> loaded;
    return loaded;
}
}  // namespace

std::shared_ptr<rs::InputActionAsset> InputActionsField::Load(const std::string& path) {
    // Checked before the path becomes a cache key or part of a file name.
    if (!rs::Assets::IsSafeRelativePath(path)) return nullptr;
    std::weak_ptr<rs::InputActionAsset>& slot = Loaded()[path];
    if (std::shared_ptr<rs::InputActionAsset> shared = slot.lock()) return shared;
    std::shared_ptr<rs::InputActionAsset> asset =
        rs::InputActionAsset::Load(rs::Assets::Root() / "data" / (path + ".json"));
    // A failed load leaves the slot empty, so the next call tries again.
    slot = asset;
    return asset;
}

}  // namespace corvid
