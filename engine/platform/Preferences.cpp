/*
 * Keeps the settings in one JSON object shared by the whole process and mirrors it to a file.
 * Reads and writes reach it through Loaded, which reads the file on first use. Setters go through
 * Put, which skips values already held; a real change reaches Changed, which marks the store and,
 * with autosave on, calls Save. Save clears the mark only when the write succeeds.
 */
#include "engine/platform/Preferences.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/TextFile.h"

namespace rs {
namespace {

constexpr const char* kFileName = "prefs.json";

struct Store {
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    bool autoSave = true;
    bool changed = false;  // since the last write
};

Store& State() {
    static Store store;
    return store;
}

void LoadFile(Store& s) {
    s.values = nlohmann::json::object();
    // Set before the file is read, so a missing or unreadable file also counts as loaded and is
    // not tried again at every lookup.
    s.loaded = true;
    std::filesystem::path path = Preferences::FilePath();
    TextFile::RemoveStaleTemporaries(path);  // left by a write that the system cut short
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string error;
    std::optional<std::string> text = TextFile::Read(path, &error);
    nlohmann::json parsed;
    if (text) {
        // With exceptions turned off, bad text comes back as a discarded value, which is tested
        // next.
        parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded()) error = "not valid JSON";
        else if (!parsed.is_object()) error = "expected a JSON object at /";
    }
    if (!error.empty()) {
        // Once moved aside, the unreadable file is not overwritten by the next Save.
        std::filesystem::path aside = TextFile::KeepAside(path);
        Log::Warning("Preferences: " + path.string() + " is unreadable (" + error + "); " +
                     (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside.string()) +
                     ", using the defaults");
        return;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const nlohmann::json& v = it.value();
        // Booleans, nulls, arrays and nested objects are left out of the store, so the next write
        // drops them from the file too.
        if (v.is_number() || v.is_string()) {
            s.values[it.key()] = v;
        } else {
            Log::Warning("Preferences: " + path.string() + ": /" + it.key() +
                         ": expected an integer, a float or a string; the entry is ignored");
        }
    }
}

Store& Loaded() {
    Store& s = State();
    if (!s.loaded) LoadFile(s);
    return s;
}

// Returns a pointer into the store, or nullptr when the key is absent. It must be used before the
// entry is erased or the store is replaced, as the getters do.
const nlohmann::json* Find(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(std::string(key));
    return it == s.values.end() ? nullptr : &*it;
}

void Changed() {
    // Marked before saving, because Save skips the write when nothing is marked and the file
    // exists.
    State().changed = true;
    if (State().autoSave) Preferences::Save();
}

// Stores `value` under `key`; the file is written only when that changes what it holds.
void Put(std::string_view key, nlohmann::json value) {
    nlohmann::json& values = Loaded().values;
    auto it = values.find(std::string(key));
    // An integer read back from the file may be unsigned; a float and an integer of the same value differ.
    if (it != values.end() && *it == value && it->is_number_float() == value.is_number_float()) return;
    // A stored integer 1 set to 1.0f gets here although the two compare equal; GetInt then returns
    // its fallback, since the value is now a float.
    values[std::string(key)] = std::move(value);
    Changed();
}

void OutOfRange(std::string_view key, const nlohmann::json& v, const char* kind) {
    Log::Warning("Preferences: " + Preferences::FilePath().string() + ": /" + std::string(key) + ": " + v.dump() +
                 " is out of range for " + kind + "; the default is used");
}

}  // namespace

std::filesystem::path Preferences::FilePath() { return DataFolder::File(kFileName); }

int Preferences::GetInt(std::string_view key, int fallback) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number_integer()) return fallback;
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and seem to fit.
    const bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                              : v->get<std::int64_t>() >= INT_MIN && v->get<std::int64_t>() <= INT_MAX;
    if (!fits) {
        OutOfRange(key, *v, "a whole number");
        return fallback;
    }
    return v->get<int>();
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number()) return fallback;
    const double d = v->get<double>();
    // Written as a negated comparison so that NaN is refused as well. A stored 1e39 is beyond the
    // largest float, about 3.4e38, and gives the fallback.
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        OutOfRange(key, *v, "a number");
        return fallback;
    }
    return static_cast<float>(d);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; such a value would make the whole file unreadable.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refused a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    // Stored as a double that reads back as exactly the same float.
    Put(key, static_cast<double>(value));
}

void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
    // Deleting an absent key erases nothing and so causes no write.
    if (Loaded().values.erase(std::string(key)) > 0) Changed();
}

void Preferences::DeleteAll() {
    // Loading first matters: were the store still unloaded, the Save that follows would read the
    // file and bring the old entries back.
    Loaded().values = nlohmann::json::object();
    Changed();
}

bool Preferences::Save() {
    Store& s = Loaded();
    if (!DataFolder::Writable()) return false;  // said once by the data folder; the values stay in memory
    std::filesystem::path path = FilePath();
    std::error_code ec;
    if (!s.changed && std::filesystem::exists(path, ec)) return true;  // the file already holds every value
    std::string error;
    if (!TextFile::WriteAtomic(path, s.values.dump(2) + "\n", &error)) {
        Log::Error("Preferences: could not save " + path.string() + ": " + error);
        return false;
    }
    // After a failed write the mark stays, so the next Save tries again.
    s.changed = false;
    return true;
}

// Turning autosave on writes nothing by itself; earlier changes wait for the next change or Save.
void Preferences::SetAutoSave(bool on) { State().autoSave = on; }

std::string Preferences::ToJsonText() { return Loaded().values.dump(); }

bool Preferences::ReplaceInMemory(std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    // Every entry is checked before the store is touched, so one bad value leaves all the old ones
    // in place.
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it.value().is_number() && !it.value().is_string()) return false;
    }
    Store& s = Loaded();
    if (s.values == parsed) return true;
    s.values = std::move(parsed);
    Changed();
    return true;
}

// Drops changes not yet saved. The file is read at the next access, not here, so a new data folder
// can still be set in between.
void Preferences::Reload() {
    Store& s = State();
    s.loaded = false;
    s.changed = false;
    s.values = nlohmann::json::object();
}

}  // namespace rs
