// Every text key the game's files name has a text in each of the four languages: scenes, templates and data
// assets, in every field that holds a localized string (found through the reflection registry, so a new field
// or a new file is checked without being listed here). A key the table lacks would show an empty label.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/TypeRegistry.h"
#include "game/localization/LocalizationSystem.h"
#include "game/localization/LocalizedString.h"

namespace corvid::UI {
namespace {

struct NamedKey {
    std::string where;  // file and JSON pointer
    std::string key;
    bool operator<(const NamedKey& o) const { return where < o.where; }
};

using Language = LocalizationSystem::Language;
const std::type_index kKeyType = std::type_index(typeid(LocalizedString));

void CollectAnywhere(const nlohmann::json& j, const std::string& where, std::set<NamedKey>& out);

/// The keys in the fields of one object of a registered type, and in the registered structs it holds.
void CollectTyped(const nlohmann::json& object, const rs::TypeInfo& type, const std::string& where,
                  std::set<NamedKey>& out) {
    for (const auto& [name, value] : object.items()) {
        const rs::FieldInfo* field = type.FindField(name);
        if (!field) continue;
        const std::string at = where + "/" + name;
        const auto each = [&](auto&& visit) {
            if (!value.is_array()) return visit(value, at);
            for (std::size_t i = 0; i < value.size(); ++i) visit(value[i], at + "/" + std::to_string(i));
        };
        if (field->elementType == kKeyType) {
            each([&](const nlohmann::json& v, const std::string& p) {
                if (v.is_string()) out.insert({p, v.get<std::string>()});
            });
        } else if (const rs::TypeInfo* inner = rs::TypeRegistry::Find(field->elementType);
                   inner && inner->kind == rs::TypeKind::Struct) {
            each([&](const nlohmann::json& v, const std::string& p) {
                if (v.is_object()) CollectTyped(v, *inner, p, out);
            });
        }
    }
}

/// Every object with a registered "type" (a component, a data asset), anywhere in the file.
void CollectAnywhere(const nlohmann::json& j, const std::string& where, std::set<NamedKey>& out) {
    if (j.is_object()) {
        if (auto type = j.find("type"); type != j.end() && type->is_string()) {
            if (const rs::TypeInfo* info = rs::TypeRegistry::Find(type->get<std::string>())) {
                CollectTyped(j, *info, where, out);
            }
        }
        for (const auto& [name, value] : j.items()) CollectAnywhere(value, where + "/" + name, out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) CollectAnywhere(j[i], where + "/" + std::to_string(i), out);
    }
}

TEST(LocalizationKeys, EveryKeyThatAFileNamesHasATextInEveryLanguage) {
    const std::filesystem::path root = rs::Assets::Root();
    std::set<NamedKey> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(j.is_discarded()) << entry.path();
        CollectAnywhere(j, std::filesystem::relative(entry.path(), root).string() + ":", named);
    }
    // The search reaches scenes, templates and data assets alike.
    std::set<std::string> keys;
    for (const NamedKey& k : named) keys.insert(k.key);
    for (const char* known : {"hud_level", "pause_quit", "gun_pistol_name", "map_default_description",
                              "character_wick_name", "powerup_adrenaline_name"}) {
        EXPECT_TRUE(keys.count(known)) << known << " is named by a shipped file but was not found";
    }

    for (Language language : {Language::English, Language::Japanese, Language::Chinese, Language::BrazilPortuguese}) {
        LocalizationSystem::language = language;
        for (const NamedKey& k : named) {
            EXPECT_FALSE(LocalizationSystem::GetLocalizedValue(k.key).empty())
                << k.where << " names the key \"" << k.key << "\", which has no text in "
                << LocalizationSystem::Code(language) << " (assets/localization.csv)";
        }
    }
}

}  // namespace
}  // namespace corvid::UI
