/*
 * Turns template names into enemy text keys by checking the folder, dropping the ending of a
 * thrown thing and adding a prefix. Of applies this to an entity and then its ancestors, and the
 * first recognized name wins.
 */
#include "game/shared/EnemyKind.h"

#include <array>

#include "engine/core/Entity.h"

namespace corvid {

std::string EnemyKind::FromTemplateName(std::string_view name) {
    constexpr std::array<std::string_view, 2> kFolders = {"enemies/", "bosses/"};
    constexpr std::array<std::string_view, 2> kThrown = {"_projectile", "_explosion"};
    for (std::string_view folder : kFolders) {
        if (name.substr(0, folder.size()) != folder) continue;
        std::string_view kind = name.substr(folder.size());
        for (std::string_view suffix : kThrown) {
            // The strict comparison keeps a kind that consists of nothing but the suffix from
            // being cut to nothing.
            if (kind.size() > suffix.size() && kind.substr(kind.size() - suffix.size()) == suffix) {
                kind.remove_suffix(suffix.size());
            }
        }
        // A bare folder name such as "enemies/" names no kind.
        if (kind.empty()) return {};
        return "enemy_" + std::string(kind);
    }
    return {};
}

std::string EnemyKind::Of(const rs::Entity& entity) {
    for (const rs::Entity* e = &entity; e; e = e->parent()) {
        std::string key = FromTemplateName(e->name());
        if (!key.empty()) return key;
    }
    return "enemy_other";
}

}  // namespace corvid
