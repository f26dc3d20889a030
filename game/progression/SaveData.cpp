#include "game/progression/SaveData.h"

#include <cstdint>

namespace corvid {
namespace {
using Json = nlohmann::ordered_json;

template <class T>
Json Record(const std::optional<std::vector<T>>& unlocks) {
    Json j = Json::object();
    if (unlocks) j["unlocks"] = *unlocks;
    return j;
}

// Reads {"unlocks": [...]} into `out`; false with `error` naming the field when it is not of that shape.
template <class T, class Check>
bool ReadRecord(const Json& j, const char* field, std::optional<std::vector<T>>& out, Check isElement,
                std::string& error) {
    if (!j.is_object()) {
        error = std::string("/") + field + ": expected an object with \"unlocks\"";
        return false;
    }
    const auto it = j.find("unlocks");
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string("/") + field + "/unlocks: expected a list";
        return false;
    }
    std::vector<T> values;
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!isElement((*it)[i])) {
            error = std::string("/") + field + "/unlocks/" + std::to_string(i) + ": not a valid entry";
            return false;
        }
        values.push_back((*it)[i].template get<T>());
    }
    out = std::move(values);
    return true;
}

bool IsInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
    return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
}

void Warn(std::vector<std::string>* warnings, std::string text) {
    if (warnings) warnings->push_back(std::move(text));
}

// Values below `least` mean nothing to the game (a negative balance or rune level, a selection below -1):
// each is said and replaced by `least`.
void KeepAtLeast(std::vector<int>& values, int least, const std::string& field, std::vector<std::string>* warnings) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] >= least) continue;
        Warn(warnings, field + "/" + std::to_string(i) + ": " + std::to_string(values[i]) + " is below " +
                           std::to_string(least) + "; " + std::to_string(least) + " is used");
        values[i] = least;
    }
}

bool ReadSelections(const Json& j, const char* field, std::optional<std::vector<int>>& out, std::string& error) {
    if (!j.is_array()) {
        error = std::string("/") + field + ": expected a list of numbers";
        return false;
    }
    std::vector<int> values;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!IsInt(j[i])) {
            error = std::string("/") + field + "/" + std::to_string(i) + ": expected a whole number";
            return false;
        }
        values.push_back(j[i].get<int>());
    }
    out = std::move(values);
    return true;
}
}  // namespace

std::string SaveData::ToJson() const {
    Json j = Json::object();
    j["points"] = points;
    if (characterUnlocks) j["characterUnlocks"] = Record(characterUnlocks->unlocks);
    if (gunUnlocks) j["gunUnlocks"] = Record(gunUnlocks->unlocks);
    if (runeUnlocks) j["runeUnlocks"] = Record(runeUnlocks->unlocks);
    if (swordRuneSelections) j["swordRuneSelections"] = *swordRuneSelections;
    if (shieldRuneSelections) j["shieldRuneSelections"] = *shieldRuneSelections;
    return j.dump();
}

std::optional<SaveData> SaveData::FromJson(const std::string& text, std::string& error,
                                           std::vector<std::string>* warnings) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers beyond what a double holds (1e999).
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "/: expected an object";
        return std::nullopt;
    }
    SaveData data;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (v.is_null()) continue;
        bool ok = true;
        if (key == "points") {
            ok = IsInt(v);
            if (ok) data.points = v.get<int>();
            else error = "/points: expected a whole number";
            if (ok && data.points < 0) {
                Warn(warnings, "/points: a balance of " + std::to_string(data.points) + " is below 0; 0 is used");
                data.points = 0;
            }
        } else if (key == "characterUnlocks" || key == "gunUnlocks") {
            UnlockData record;
            ok = ReadRecord<bool>(v, key.c_str(), record.unlocks, [](const Json& e) { return e.is_boolean(); }, error);
            (key == "characterUnlocks" ? data.characterUnlocks : data.gunUnlocks) = record;
        } else if (key == "runeUnlocks") {
            TieredUnlockData record;
            ok = ReadRecord<int>(v, key.c_str(), record.unlocks, IsInt, error);
            if (ok && record.unlocks) KeepAtLeast(*record.unlocks, 0, "/runeUnlocks/unlocks", warnings);
            data.runeUnlocks = record;
        } else if (key == "swordRuneSelections" || key == "shieldRuneSelections") {
            auto& selections = key == "swordRuneSelections" ? data.swordRuneSelections : data.shieldRuneSelections;
            ok = ReadSelections(v, key.c_str(), selections, error);
            if (ok && selections) KeepAtLeast(*selections, -1, "/" + key, warnings);
        } else {
            // A key of a later version of the game: said, and passed over.
            Warn(warnings, "/" + key + ": not a field of this version's save file (ignored)");
        }
        if (!ok) return std::nullopt;
    }
    return data;
}

}  // namespace corvid
