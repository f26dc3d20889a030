#include "game/powerups/AttachPrefabPowerup.h"

#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "game/powerups/PreparedAttachments.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<AttachPrefabPowerup> kAttachPrefabPowerup =
    rs::Reflect<AttachPrefabPowerup>("AttachPrefabPowerup")
        .Base<StatPowerup>()
        .Field("prefab", &AttachPrefabPowerup::prefab)
        .Field("amountToAttach", &AttachPrefabPowerup::amountToAttach, 0, 100)
        .Field("posOffset", &AttachPrefabPowerup::posOffset);

// Orbitals are summons that circle the player. They are known here by their registered type name, so the
// spreading needs nothing from the summons' code.
constexpr std::string_view kOrbitalType = "Orbital";

rs::Component* OrbitalOn(const rs::Entity& e) {
    for (const auto& c : e.components()) {
        if (c->type().name == kOrbitalType) return c.get();
    }
    return nullptr;
}

void CollectOrbitals(rs::Entity& e, std::string_view tag, std::vector<rs::Entity*>& out) {
    if (!e.activeInHierarchy()) return;
    if (e.CompareTag(tag) && OrbitalOn(e)) out.push_back(&e);
    for (rs::Entity* child : e.children()) CollectOrbitals(*child, tag, out);
}
}  // namespace

void AttachPrefabPowerup::Apply(rs::Entity& target) {
    StatPowerup::Apply(target);
    rs::Entity* source = prefab.get();
    if (!source) return;
    PreparedAttachments* prepared = PreparedAttachments::Current;
    for (int i = 0; i < amountToAttach; ++i) {
        // A copy kept since the battle loaded, else a new one; either wakes under the player now.
        rs::Entity* attached = prepared ? prepared->Take(*source, target) : nullptr;
        if (!attached) attached = rs::Instantiate(*source, &target);
        if (!attached) continue;
        attached->transform().SetLocalPosition(posOffset);
        SpreadOrbitals(target, *attached);
    }
}

void AttachPrefabPowerup::SpreadOrbitals(rs::Entity& target, rs::Entity& attached) {
    if (!OrbitalOn(attached)) return;
    // Kept between takes, with room for a player ringed by orbitals: a take in the night makes no list.
    static std::vector<rs::Entity*> orbitals = [] {
        std::vector<rs::Entity*> list;
        list.reserve(64);
        return list;
    }();
    orbitals.clear();
    for (rs::Entity* child : target.children()) CollectOrbitals(*child, attached.tag(), orbitals);
    const int n = static_cast<int>(orbitals.size());
    if (n < 2) return;
    const rs::Vec3 first = orbitals.front()->transform().localPosition();
    const int step = 360 / n;
    for (int i = 1; i < n; ++i) {
        const rs::Vec2 p = rs::Rotate({first.x, first.y}, static_cast<float>(step * i));
        orbitals[static_cast<std::size_t>(i)]->transform().SetLocalPosition({p.x, p.y, 0});
    }
}

const rs::Entity* AttachPrefabPowerup::DescriptionSource() const { return prefab.get(); }

}  // namespace corvid::PowerupSystem
