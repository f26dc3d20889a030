/*
 * Fills the numbers into a powerup's description and announces when a powerup has been applied.
 * The description methods all end in FillNumbersInto, which finds each token in braces, reads its
 * value through the type registry and writes it with Shown, so the text follows the actual field
 * values.
 */
#include "game/powerups/Powerup.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <typeindex>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiSpriteField.h"
#include "game/core/NotificationExtensions.h"
#include "game/localization/LocalizedStringField.h"
#include "game/powerups/PowerupTreeUIData.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<Powerup> kPowerup = rs::Reflect<Powerup>("Powerup")
                                          .Base<rs::DataAsset>()
                                          .Field("icon", &Powerup::icon)
                                          .Field("elementMark", &Powerup::elementMark)
                                          .Field("nameStringID", &Powerup::nameStringID)
                                          .Field("descriptionStringID", &Powerup::descriptionStringID)
                                          .Field("isRepeatable", &Powerup::isRepeatable)
                                          .Field("anyPrereqFulfill", &Powerup::anyPrereqFulfill)
                                          .Field("prereqs", &Powerup::prereqs)
                                          .Field("powerupTreeUIData", &Powerup::powerupTreeUIData);
}  // namespace

namespace {
/// The number field `field` of the registered object `object` of type `info`, if it has one.
std::optional<double> ReadField(const rs::TypeInfo* info, void* object, std::string_view field) {
    if (!info || !object) return std::nullopt;
    const rs::TypeInfo* owner = nullptr;
    const rs::FieldInfo* f = info->FindField(field, &owner);
    if (!f || !f->number || !owner) return std::nullopt;
    // The field may belong to a base type, so the pointer is first cast to the type that declares
    // it; a base part can lie at another address within the object.
    return f->number(info->CastTo(object, *owner));
}

// Searches an entity's own components before its children, depth first, and the first value found
// wins. A component of the right type without that field does not end the search.
std::optional<double> ReadComponentField(const rs::Entity& e, std::string_view type, std::string_view field) {
    for (const auto& c : e.components()) {
        const rs::TypeInfo* info = rs::TypeRegistry::Of(*c);
        if (!info || !info->IsOrDerivesFrom(type) || !info->fromComponent) continue;
        if (auto v = ReadField(info, info->fromComponent(c.get()), field)) return v;
    }
    for (const rs::Entity* child : e.children()) {
        if (auto v = ReadComponentField(*child, type, field)) return v;
    }
    return std::nullopt;
}

// Percentages become whole numbers: 0.05 gives "5", and 0.125 gives 12.5, shown as "13". No
// percent sign is added, so the text must carry its own after the brace. Other values keep up to
// two decimals.
std::string Shown(double value, bool percent) {
    if (percent) value *= 100;
    char buffer[32];
    const double whole = std::round(value);
    if (percent || std::fabs(value - whole) < 1e-4) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(whole));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        std::string s = buffer;
        while (!s.empty() && s.back() == '0') s.pop_back();
        // Drops the point left behind when both decimals were zeros: 2.996 prints as "3.00", is
        // cut to "3." and ends as "3".
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    return buffer;
}
}  // namespace

std::string Powerup::description() const {
    std::string text;
    DescriptionInto(text);
    return text;
}

void Powerup::DescriptionInto(std::string& out) const {
    out.assign(descriptionStringID.value());
    FillNumbersInto(out, 0);
}

std::string Powerup::FillNumbers(std::string text) const {
    FillNumbersInto(text, 0);
    return text;
}

// Replaces tokens in place from position `from` on; anything before it is left alone.
void Powerup::FillNumbersInto(std::string& text, std::size_t from) const {
    std::size_t pos = from;
    while ((pos = text.find('{', pos)) != std::string::npos) {
        const std::size_t end = text.find('}', pos);
        // An opening brace that is never closed ends the work, and the rest of the text stays as
        // it is.
        if (end == std::string::npos) break;
        // A view into the text itself, so it must not be used after the replace below.
        std::string_view token(text.data() + pos + 1, end - pos - 1);
        const bool percent = !token.empty() && token.back() == '%';
        if (percent) token.remove_suffix(1);
        std::optional<double> value;
        // A token with a dot, "Type.field", is read from a component in the description source;
        // one without a dot names a field of this powerup.
        if (const std::size_t dot = token.find('.'); dot != std::string_view::npos) {
            if (const rs::Entity* source = DescriptionSource()) {
                value = ReadComponentField(*source, token.substr(0, dot), token.substr(dot + 1));
            }
        } else {
            // Looks up the object's actual type, so fields that a derived powerup registers are
            // found too.
            const rs::TypeInfo* info = rs::TypeRegistry::Find(std::type_index(typeid(*this)));
            if (info && info->fromAsset) {
                value = ReadField(info, info->fromAsset(const_cast<Powerup*>(this)), token);
            }
        }
        if (!value) {
            // A token that yields no number keeps its braces, and the search goes on behind it.
            pos = end + 1;
            continue;
        }
        const std::string shown = Shown(*value, percent);
        text.replace(pos, end - pos + 1, shown);
        // Continues after the inserted number, whose length can differ from the token's.
        pos += shown.size();
    }
}

void Powerup::ApplyAndNotify(rs::Entity& target) {
    Apply(target);
    // Posted after Apply, so listeners find the target already changed.
    PostNotification(this, AppliedNotifcation);
}

}  // namespace corvid::PowerupSystem
