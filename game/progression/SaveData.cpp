/*
 * Writes the player's progress as JSON text and reads it back with checks. ToJson emits the fields
 * in a fixed order, while FromJson accepts them in any order and sends each key to its reader. Two
 * degrees of strictness apply: a malformed balance, unlock record or selection list rejects the
 * whole text through `error`, while trouble in a codex field ends up in `warnings` and loses just
 * that entry or field. Numbers of the right kind but below their minimum are raised to it, except
 * in the run history, where they cost the run.
 */
#include "game/progression/SaveData.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace corvid {
namespace {
using Json = nlohmann::ordered_json;

// An unset list gives {} and an empty one gives {"unlocks":[]}, so the two stay distinct when read
// back.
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
    // A missing or null list is accepted and leaves `out` as it was.
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string("/") + field + "/unlocks: expected a list";
        return false;
    }
    // Entries are gathered aside and moved out at the end, so a bad entry never leaves `out` half
    // filled.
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

// True for whole numbers that fit 32 bits. Unsigned values are compared as unsigned first, because
// reading 18446744073709551615 as a signed 64-bit number would give -1 and pass the range test. A
// number written as 5.0 is stored as floating point and is refused.
bool IsInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
    return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
}

// Callers may pass null when they do not want the warnings.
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
        // The value is replaced in its place and not removed, because the position in the list
        // tells which rune or row it belongs to.
        values[i] = least;
    }
}

// A list of names of the codex; anything else is said and the field is passed over (entries that are not
// names are passed over one by one).
std::vector<std::string> ReadNames(const Json& j, const std::string& field, std::vector<std::string>* warnings) {
    std::vector<std::string> names;
    if (!j.is_array()) {
        Warn(warnings, "/" + field + ": expected a list of names (ignored)");
        return names;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string() || j[i].get<std::string>().empty()) {
            Warn(warnings, "/" + field + "/" + std::to_string(i) + ": expected a name (ignored)");
            continue;
        }
        // Discover drops repeats without a warning and keeps the first place of each name: a, b, a
        // gives a, b.
        SaveData::Discover(names, j[i].get<std::string>());
    }
    return names;
}

// Every member is written, even when it is empty or 0, unlike the optional fields of the save
// itself.
Json RunToJson(const RunRecord& run) {
    Json j = Json::object();
    j["character"] = run.character;
    j["gun"] = run.gun;
    j["runes"] = run.runes;
    j["seconds"] = run.seconds;
    j["score"] = run.score;
    j["kills"] = run.kills;
    j["level"] = run.level;
    j["survived"] = run.survived;
    j["cause"] = run.cause;
    return j;
}

// One run of the history; nothing when a member is missing or of the wrong kind (`error` names it).
std::optional<RunRecord> ReadRun(const Json& j, const std::string& place, std::string& error) {
    if (!j.is_object()) {
        error = place + ": expected an object";
        return std::nullopt;
    }
    RunRecord run;
    for (const char* key : {"character", "gun", "cause"}) {
        const auto it = j.find(key);
        // An absent member keeps RunRecord's default, while one that is present with the wrong
        // type, null included, rejects the run.
        if (it == j.end()) continue;
        if (!it->is_string()) {
            error = place + "/" + key + ": expected a name";
            return std::nullopt;
        }
        (std::string_view(key) == "character" ? run.character
         : std::string_view(key) == "gun"     ? run.gun
                                              : run.cause) = it->get<std::string>();
    }
    if (const auto it = j.find("runes"); it != j.end()) {
        if (!it->is_array()) {
            error = place + "/runes: expected a list of names";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) {
                error = place + "/runes/" + std::to_string(i) + ": expected a name";
                return std::nullopt;
            }
            run.runes.push_back((*it)[i].get<std::string>());
        }
    }
    // Ties each key to the member it fills and to its smallest allowed value, so one loop checks
    // all four numbers.
    struct Count {
        const char* key;
        std::int32_t* value;
        std::int32_t least;
    };
    for (const Count& c : {Count{"seconds", &run.seconds, 0}, Count{"score", &run.score, 0},
                           Count{"kills", &run.kills, 0}, Count{"level", &run.level, 1}}) {
        const auto it = j.find(c.key);
        if (it == j.end()) continue;
        // IsInt has to come first: it makes sure the value is a number that fits before it is read
        // and compared. A level of 0 fails here, since its minimum is 1.
        if (!IsInt(*it) || it->get<std::int64_t>() < c.least) {
            error = place + "/" + c.key + ": expected a whole number of at least " + std::to_string(c.least);
            return std::nullopt;
        }
        *c.value = it->get<std::int32_t>();
    }
    if (const auto it = j.find("survived"); it != j.end()) {
        if (!it->is_boolean()) {
            error = place + "/survived: expected true or false";
            return std::nullopt;
        }
        run.survived = it->get<bool>();
    }
    return run;
}

std::vector<RunRecord> ReadHistory(const Json& j, std::vector<std::string>* warnings) {
    std::vector<RunRecord> runs;
    if (!j.is_array()) {
        Warn(warnings, "/runHistory: expected a list of runs (ignored)");
        return runs;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string error;
        std::optional<RunRecord> run = ReadRun(j[i], "/runHistory/" + std::to_string(i), error);
        if (!run) {
            Warn(warnings, error + "; that run is left out");
            continue;
        }
        // Tested after the run has been read, so bad runs do not use up places: 21 entries with
        // one bad give 20 runs and no warning about the length. The list is latest first, so
        // stopping here drops the oldest.
        if (runs.size() == SaveData::kRunHistoryLength) {
            Warn(warnings, "/runHistory: more than " + std::to_string(SaveData::kRunHistoryLength) +
                               " runs; the oldest are left out");
            break;
        }
        runs.push_back(std::move(*run));
    }
    return runs;
}

// Stricter than ReadNames: one bad entry fails the list, and with it the load. Skipping it would
// shift the later rows onto the wrong selection.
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
    // The ordered JSON type keeps the order of insertion, so the order of these statements is the
    // order in the file.
    Json j = Json::object();
    j["points"] = points;
    if (characterUnlocks) j["characterUnlocks"] = Record(characterUnlocks->unlocks);
    if (gunUnlocks) j["gunUnlocks"] = Record(gunUnlocks->unlocks);
    if (runeUnlocks) j["runeUnlocks"] = Record(runeUnlocks->unlocks);
    // Tests whether the list is set, not whether it holds anything, so an empty selection list is
    // still written as [].
    if (swordRuneSelections) j["swordRuneSelections"] = *swordRuneSelections;
    if (shieldRuneSelections) j["shieldRuneSelections"] = *shieldRuneSelections;
    if (!discoveredPowerups.empty()) j["discoveredPowerups"] = discoveredPowerups;
    if (!takenPowerups.empty()) j["takenPowerups"] = takenPowerups;
    if (!discoveredRunes.empty()) j["discoveredRunes"] = discoveredRunes;
    if (!metEnemies.empty()) j["metEnemies"] = metEnemies;
    if (!runHistory.empty()) {
        Json runs = Json::array();
        for (const RunRecord& run : runHistory) runs.push_back(RunToJson(run));
        j["runHistory"] = std::move(runs);
    }
    return j.dump();
}

void SaveData::AddRun(RunRecord run) {
    runHistory.insert(runHistory.begin(), std::move(run));
    // A full history of 20 grows to 21 with the insertion, and the resize cuts off the last, which
    // is the oldest.
    if (runHistory.size() > kRunHistoryLength) runHistory.resize(kRunHistoryLength);
}

bool SaveData::Discover(std::vector<std::string>& list, const std::string& name) {
    // An empty name is refused in the same way as a known one, so false does not prove that the
    // name is in the list.
    if (name.empty() || std::find(list.begin(), list.end(), name) != list.end()) return false;
    list.push_back(name);
    return true;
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
        // A null field counts as absent and keeps its default, without a warning.
        if (v.is_null()) continue;
        bool ok = true;
        if (key == "points") {
            ok = IsInt(v);
            if (ok) data.points = v.get<int>();
            else error = "/points: expected a whole number";
            // Only a value that passed IsInt is corrected. -5 becomes 0 with a warning, while "5"
            // or 2.5 fails the load.
            if (ok && data.points < 0) {
                Warn(warnings, "/points: a balance of " + std::to_string(data.points) + " is below 0; 0 is used");
                data.points = 0;
            }
        } else if (key == "characterUnlocks" || key == "gunUnlocks") {
            // The record is stored even when it has no list, so a present but empty record is
            // written again as {}.
            UnlockData record;
            ok = ReadRecord<bool>(
                v, key.c_str(), record.unlocks, [](const Json& e) { return e.is_boolean(); }, error);
            (key == "characterUnlocks" ? data.characterUnlocks : data.gunUnlocks) = record;
        } else if (key == "runeUnlocks") {
            TieredUnlockData record;
            ok = ReadRecord<int>(v, key.c_str(), record.unlocks, IsInt, error);
            // The minimum is 0 for levels, but -1 for the selections below, where -1 means that
            // the row has none.
            if (ok && record.unlocks) KeepAtLeast(*record.unlocks, 0, "/runeUnlocks/unlocks", warnings);
            data.runeUnlocks = record;
        } else if (key == "swordRuneSelections" || key == "shieldRuneSelections") {
            auto& selections = key == "swordRuneSelections" ? data.swordRuneSelections : data.shieldRuneSelections;
            ok = ReadSelections(v, key.c_str(), selections, error);
            if (ok && selections) KeepAtLeast(*selections, -1, "/" + key, warnings);
        } else if (key == "discoveredPowerups") {
            data.discoveredPowerups = ReadNames(v, key, warnings);
        } else if (key == "takenPowerups") {
            data.takenPowerups = ReadNames(v, key, warnings);
        } else if (key == "discoveredRunes") {
            data.discoveredRunes = ReadNames(v, key, warnings);
        } else if (key == "metEnemies") {
            data.metEnemies = ReadNames(v, key, warnings);
        } else if (key == "runHistory") {
            data.runHistory = ReadHistory(v, warnings);
        } else {
            // A key of a later version of the game: said, and passed over.
            Warn(warnings, "/" + key + ": not a field of this version's save file (ignored)");
        }
        // The reader that failed has already filled `error`. The codex branches leave `ok` true,
        // so they cannot end the load here.
        if (!ok) return std::nullopt;
    }
    return data;
}

}  // namespace corvid
