/*
 * Turns the state a run starts from, and the SDL events that follow, into journal data and back.
 * Capture gathers the start from the game's global state, ToJson and FromJson carry it as the JSON
 * header, and Apply puts it back into those globals. EncodeSdlEvent and DecodeSdlEvent do the same
 * for one event in a compact binary form, both walking the field list in EventFields. Random
 * words, clocks and the mouse position keep their exact bits, so a replay starts from the same
 * values.
 */
#include "app/JournalFormat.h"

#include <SDL.h>

#include <bit>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "app/Product.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/JournalFile.h"
#include "engine/platform/Preferences.h"
#include "game/battle/PointsTracker.h"
#include "game/localization/LocalizationSystem.h"
#include "game/player/CharacterData.h"
#include "game/progression/Loadout.h"
#include "game/progression/RuneData.h"
#include "game/progression/SelectedMap.h"
#include "game/weapons/GunData.h"
#include "game/world/MapData.h"

#ifndef RUNESIEGE_BUILD
#define RUNESIEGE_BUILD "unknown"
#endif

namespace app {
namespace {

using rs::JournalBytes;

// Folds the sign into the lowest bit, so small negative numbers stay short as varints: 0, -1, 1,
// -2 become 0, 1, 2, 3. Without it -1 would have all 64 bits set.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The low bit says whether to flip the rest: 3 gives 1 ^ -1 = -2, and 2 gives 1 ^ 0 = 1.
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

void PutInt(std::string& out, std::int64_t v) { JournalBytes::PutVarint(out, ZigZag(v)); }
std::int64_t GetInt(rs::JournalReader& r) { return UnZigZag(r.Varint()); }

// One field of an event, written and read back in its own type: floats to the bit, whole numbers and enums as
// signed varints.
template <class T>
void Put(std::string& out, T field) {
    if constexpr (std::is_floating_point_v<T>) {
        JournalBytes::PutFloat(out, field);
    } else {
        PutInt(out, static_cast<std::int64_t>(field));
    }
}
template <class T>
void Get(rs::JournalReader& r, T& field) {
    if constexpr (std::is_floating_point_v<T>) {
        field = r.Float();
    } else {
        field = static_cast<T>(GetInt(r));
    }
}

// The header keeps numbers to the last bit: a float's bits as a number, a double's or a 64-bit count's as a
// decimal string (whatever reads the JSON, all 64 bits survive).
template <class T>
nlohmann::json ToBits(T value) {
    // The size is tested first, so a 4-byte value becomes a JSON number, which even a reader that
    // keeps numbers as doubles holds exactly: 1.0f is written as 1065353216.
    if constexpr (sizeof(T) == 4) {
        return std::bit_cast<std::uint32_t>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::to_string(std::bit_cast<std::uint64_t>(value));
    } else {
        return std::to_string(value);
    }
}
template <class T>
T FromBits(const nlohmann::json& j) {
    // The branches must match those of ToBits, and the caller must name the type that was written:
    // the JSON does not say which it was.
    if constexpr (sizeof(T) == 4) {
        return std::bit_cast<T>(j.get<std::uint32_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        // stoull throws on text that is no number or does not fit; FromJson catches that and
        // reports it.
        return std::bit_cast<T>(static_cast<std::uint64_t>(std::stoull(j.get<std::string>())));
    } else {
        return static_cast<T>(std::stoull(j.get<std::string>()));
    }
}

// Hands each of `fields` to `field`, in their order.
template <class Field, class... T>
bool Each(Field& field, T&... fields) {
    (field(fields), ...);
    // The constant result lets EventFields answer "kept" in the same statement that walks the
    // fields.
    return true;
}

// The fields a journal keeps of each kind of event, in their order: the one list that both the writer and the
// reader walk. The pad's events keep, in the otherwise unused timestamp, whether a pad is connected after them.
// False for a kind the journal does not keep.
template <class Field>
bool EventFields(SDL_Event& e, Field&& field) {
    // The payload holds no field names or tags, so the order here is the format. Adding, dropping
    // or moving a field makes journals already written decode wrongly, unless kVersion changes
    // with it and FromJson turns them away.
    switch (e.type) {
        case SDL_KEYDOWN:
        // Pressed or released is not stored for keys and buttons, since the event type already
        // tells; DecodeSdlEvent fills it in.
        case SDL_KEYUP: return Each(field, e.key.keysym.scancode, e.key.keysym.sym, e.key.keysym.mod, e.key.repeat);
        case SDL_MOUSEMOTION:
            return Each(field, e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel, e.motion.state, e.motion.which);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return Each(field, e.button.button, e.button.clicks, e.button.x, e.button.y, e.button.which);
        case SDL_MOUSEWHEEL: return Each(field, e.wheel.x, e.wheel.y, e.wheel.direction);
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: return Each(field, e.cdevice.which, e.cdevice.timestamp);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return Each(field, e.cbutton.which, e.cbutton.button);
        case SDL_CONTROLLERAXISMOTION: return Each(field, e.caxis.which, e.caxis.axis, e.caxis.value);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return Each(field, e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, e.tfinger.dx,
                        e.tfinger.dy, e.tfinger.pressure);
        case SDL_WINDOWEVENT: return Each(field, e.window.event, e.window.data1, e.window.data2);
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        // These have no fields to keep; the type alone is the whole payload.
        case SDL_APP_TERMINATING: return true;
        default: return false;
    }
}

// An empty path means that nothing was chosen: it gives nullptr without an error. A path that does
// not load also gives nullptr, but fills in the error, and only if that is still empty, so the
// first failure is the one reported.
template <class T>
T* LoadAsset(const std::string& path, const char* field, std::string* error) {
    if (path.empty()) return nullptr;
    T* asset = rs::Assets::Load<T>(path);
    if (!asset && error && error->empty()) *error = std::string("/") + field + ": no asset \"" + path + "\"";
    return asset;
}

}  // namespace

std::string GameBuild() { return std::string(kProductName) + " " + RUNESIEGE_BUILD; }

// Without a runtime or an input system the fields they would fill keep their defaults, and a
// selection that is not set leaves its path empty, which Apply turns back into no selection.
JournalStart JournalStart::Capture() {
    JournalStart s;
    s.build = GameBuild();
    s.random = rs::Random::GetState();
    s.clocks = rs::FrameClock::Capture();
    if (rs::Runtime::Exists()) s.fixedAccumulator = rs::Runtime::Current().fixedAccumulator();
    if (const rs::InputSystem* input = rs::InputSystem::Current()) {
        s.screenWidth = input->screenSize().x;
        s.screenHeight = input->screenSize().y;
        s.mouseX = input->state().mousePosition.x;
        s.mouseY = input->state().mousePosition.y;
        s.gamepad = input->state().gamepadConnected;
    }
    using corvid::Loadout;
    if (Loadout::CharacterSelection) s.character = Loadout::CharacterSelection->assetPath();
    if (Loadout::GunSelection) s.gun = Loadout::GunSelection->assetPath();
    if (corvid::SelectedMap::MapData) s.map = corvid::SelectedMap::MapData->assetPath();
    for (const corvid::RuneSystem::RuneData* rune : Loadout::RuneSelection) {
        // Empty slots are skipped, so the list holds only real runes. The level is stored beside
        // the path because Apply sets it on the loaded asset.
        if (rune) s.runes.push_back({rune->assetPath(), rune->level});
    }
    s.points = corvid::PointsTracker::pts();
    s.language = static_cast<int>(corvid::UI::LocalizationSystem::language);
    s.preferences = rs::Preferences::ToJsonText();
    const rs::HostBridge* host = rs::HostBridge::Current();
    s.host = host != nullptr;
    s.hostCreated = host && host->Created();
    return s;
}

// Assets come first: if one is missing, this returns false before points, language, preferences,
// devices, random numbers and clocks are touched, though the selections have been replaced by
// then. The screen size, the build and the host flags are not applied here.
bool JournalStart::Apply(std::string* error) const {
    std::string why;
    using corvid::Loadout;
    Loadout::CharacterSelection = LoadAsset<corvid::Player::CharacterData>(character, "character", &why);
    Loadout::GunSelection = LoadAsset<corvid::GunData>(gun, "gun", &why);
    corvid::SelectedMap::MapData = LoadAsset<corvid::MapData>(map, "map", &why);
    Loadout::RuneSelection.clear();
    for (const Rune& r : runes) {
        // A rune that fails to load is left out and the loop goes on; the error noted in why still
        // makes the whole call fail below.
        if (auto* rune = LoadAsset<corvid::RuneSystem::RuneData>(r.path, "runes", &why)) {
            rune->level = r.level;
            Loadout::RuneSelection.push_back(rune);
        }
    }
    if (!why.empty()) {
        if (error) *error = why;
        return false;
    }
    corvid::PointsTracker::SetPts(points);
    corvid::UI::LocalizationSystem::language = static_cast<corvid::UI::LocalizationSystem::Language>(language);
    rs::Preferences::ReplaceInMemory(preferences);
    if (rs::InputSystem* input = rs::InputSystem::Current()) input->RestoreDevices({mouseX, mouseY}, gamepad);
    // Random numbers and clocks are restored after the loading and setting above, so that whatever
    // those steps might draw or advance does not shift the start of the replay.
    rs::Random::SetState(random);
    rs::FrameClock::Restore(clocks);
    if (rs::Runtime::Exists()) rs::Runtime::Current().SetFixedAccumulator(fixedAccumulator);
    return true;
}

std::string JournalStart::ToJson() const {
    nlohmann::json j;
    j["version"] = kVersion;
    j["build"] = build;
    // All 64 bits of each, whatever reads it.
    j["seed"] = std::to_string(random.seed);
    j["random"] = nlohmann::json::array();
    for (std::uint64_t w : random.words) j["random"].push_back(std::to_string(w));
    // The clocks to the last bit.
    j["clocks"] = {ToBits(clocks.deltaTime),    ToBits(clocks.unscaledDeltaTime), ToBits(clocks.time),
                   ToBits(clocks.unscaledTime), ToBits(clocks.fixedTime),         ToBits(clocks.timeScale),
                   ToBits(clocks.frameCount),   ToBits(fixedAccumulator)};
    j["screen"] = {screenWidth, screenHeight};
    j["mouse"] = {ToBits(mouseX), ToBits(mouseY)};
    j["gamepad"] = gamepad;
    j["character"] = character;
    j["gun"] = gun;
    j["map"] = map;
    j["runes"] = nlohmann::json::array();
    for (const Rune& r : runes) j["runes"].push_back({{"path", r.path}, {"level", r.level}});
    j["points"] = points;
    j["language"] = language;
    j["preferences"] = preferences;
    j["host"] = host;
    j["hostCreated"] = hostCreated;
    return j.dump();
}

std::optional<JournalStart> JournalStart::FromJson(std::string_view text, std::string* error) {
    // With exceptions turned off, text that does not parse comes back as a discarded value, which
    // is tested below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) {
        if (error) *error = "header: " + why;
        return std::nullopt;
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (!j.contains("version") || !j["version"].is_number_integer()) return fail("/version: expected a whole number");
    // Checked before the other fields, so that a journal of another version is reported as such
    // and not as one with a missing field.
    if (j["version"].get<int>() != kVersion) {
        return fail("/version: " + j["version"].dump() + " is not the version this game reads (" +
                    std::to_string(kVersion) + ")");
    }
    JournalStart s;
    // at() throws on a missing key, get() on a wrong type and stoull on bad digits; all of these
    // end in the one catch below, so no half-filled start is returned.
    try {
        s.build = j.at("build").get<std::string>();
        s.random.seed = std::stoull(j.at("seed").get<std::string>());
        const nlohmann::json& words = j.at("random");
        if (!words.is_array() || words.size() != 4) return fail("/random: expected 4 words");
        for (std::size_t i = 0; i < 4; ++i) s.random.words[i] = std::stoull(words[i].get<std::string>());
        const nlohmann::json& c = j.at("clocks");
        if (!c.is_array() || c.size() != 8) return fail("/clocks: expected 8 values");
        s.clocks.deltaTime = FromBits<float>(c[0]);
        s.clocks.unscaledDeltaTime = FromBits<float>(c[1]);
        s.clocks.time = FromBits<double>(c[2]);
        s.clocks.unscaledTime = FromBits<double>(c[3]);
        s.clocks.fixedTime = FromBits<double>(c[4]);
        s.clocks.timeScale = FromBits<float>(c[5]);
        // Takes its type from the field itself, so the reading follows if the counter's type
        // changes.
        s.clocks.frameCount = FromBits<decltype(s.clocks.frameCount)>(c[6]);
        s.fixedAccumulator = FromBits<float>(c[7]);
        const nlohmann::json& screen = j.at("screen");
        if (!screen.is_array() || screen.size() != 2) return fail("/screen: expected width and height");
        s.screenWidth = screen[0].get<float>();
        s.screenHeight = screen[1].get<float>();
        // Written as a negated "is in range", so that a NaN, for which every comparison is false,
        // is refused too. 0 by 720 fails; 16384 by 16384 still passes.
        if (!(s.screenWidth >= 1 && s.screenHeight >= 1 && s.screenWidth <= 16384 && s.screenHeight <= 16384)) {
            return fail("/screen: " + screen.dump() + " is no screen size");
        }
        const nlohmann::json& mouse = j.at("mouse");
        if (!mouse.is_array() || mouse.size() != 2) return fail("/mouse: expected x and y");
        s.mouseX = FromBits<float>(mouse[0]);
        s.mouseY = FromBits<float>(mouse[1]);
        s.gamepad = j.at("gamepad").get<bool>();
        s.character = j.at("character").get<std::string>();
        s.gun = j.at("gun").get<std::string>();
        s.map = j.at("map").get<std::string>();
        for (const nlohmann::json& r : j.at("runes"))
            s.runes.push_back({r.at("path").get<std::string>(), r.at("level").get<int>()});
        s.points = j.at("points").get<int>();
        s.language = j.at("language").get<int>();
        // Apply casts this number straight to the language enum, so anything outside 0 to 3 has to
        // stop here.
        if (s.language < 0 || s.language > 3)
            return fail("/language: " + std::to_string(s.language) + " is no language");
        s.preferences = j.at("preferences").get<std::string>();
        s.host = j.at("host").get<bool>();
        s.hostCreated = j.at("hostCreated").get<bool>();
    } catch (const std::exception& e) {
        return fail(std::string("a field is missing or of the wrong kind (") + e.what() + ")");
    }
    return s;
}

// Writes the type as a varint, then the fields of that kind. A kind that EventFields does not list
// gives nullopt, and the bytes begun are dropped.
std::optional<std::string> EncodeSdlEvent(const SDL_Event& e) {
    SDL_Event kept = e;
    if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // What opening or closing the pad led to: a replay has no pad to open.
        const rs::InputSystem* input = rs::InputSystem::Current();
        // Reads the pad state as it is at this moment, so the event has to be encoded after the
        // input system has handled it. The change goes into a copy; the caller's event stays as it
        // was.
        kept.cdevice.timestamp = input && input->state().gamepadConnected ? 1 : 0;
    }
    std::string out;
    JournalBytes::PutVarint(out, e.type);
    if (!EventFields(kept, [&out](auto& field) { Put(out, field); })) return std::nullopt;
    return out;
}

// Starts from a zeroed event, so whatever the journal does not keep, such as most timestamps,
// reads 0. For a pad added or removed the timestamp is 1 or 0, for connected or not. When this
// returns false, e may be partly filled and should not be used.
bool DecodeSdlEvent(std::string_view payload, SDL_Event& e) {
    rs::JournalReader r(payload);
    e = SDL_Event{};
    e.type = static_cast<Uint32>(r.Varint());
    if (!EventFields(e, [&r](auto& field) { Get(r, field); })) return false;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: e.key.state = e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: e.button.state = e.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED; break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.cbutton.state = e.type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            break;
        default: break;
    }
    // Leftover bytes count as a failure too, so a payload written with a longer field list is
    // refused and not quietly cut short.
    return r.ok() && r.atEnd();
}

}  // namespace app
