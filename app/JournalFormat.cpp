#include "app/JournalFormat.h"

#include <SDL.h>

#include <bit>
#include <nlohmann/json.hpp>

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

std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

void PutInt(std::string& out, std::int64_t v) { JournalBytes::PutVarint(out, ZigZag(v)); }
std::int64_t GetInt(rs::JournalReader& r) { return UnZigZag(r.Varint()); }

template <class T>
T* LoadAsset(const std::string& path, const char* field, std::string* error) {
    if (path.empty()) return nullptr;
    T* asset = rs::Assets::Load<T>(path);
    if (!asset && error && error->empty()) *error = std::string("/") + field + ": no asset \"" + path + "\"";
    return asset;
}

}  // namespace

std::string GameBuild() { return std::string(kProductName) + " " + RUNESIEGE_BUILD; }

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

bool JournalStart::Apply(std::string* error) const {
    std::string why;
    using corvid::Loadout;
    Loadout::CharacterSelection = LoadAsset<corvid::Player::CharacterData>(character, "character", &why);
    Loadout::GunSelection = LoadAsset<corvid::GunData>(gun, "gun", &why);
    corvid::SelectedMap::MapData = LoadAsset<corvid::MapData>(map, "map", &why);
    Loadout::RuneSelection.clear();
    for (const Rune& r : runes) {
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
    j["clocks"] = {std::bit_cast<std::uint32_t>(clocks.deltaTime),
                   std::bit_cast<std::uint32_t>(clocks.unscaledDeltaTime),
                   std::to_string(std::bit_cast<std::uint64_t>(clocks.time)),
                   std::to_string(std::bit_cast<std::uint64_t>(clocks.unscaledTime)),
                   std::to_string(std::bit_cast<std::uint64_t>(clocks.fixedTime)),
                   std::bit_cast<std::uint32_t>(clocks.timeScale),
                   std::to_string(clocks.frameCount),
                   std::bit_cast<std::uint32_t>(fixedAccumulator)};
    j["screen"] = {screenWidth, screenHeight};
    j["mouse"] = {std::bit_cast<std::uint32_t>(mouseX), std::bit_cast<std::uint32_t>(mouseY)};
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
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) {
        if (error) *error = "header: " + why;
        return std::nullopt;
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (!j.contains("version") || !j["version"].is_number_integer()) return fail("/version: expected a whole number");
    if (j["version"].get<int>() != kVersion) {
        return fail("/version: " + j["version"].dump() + " is not the version this game reads (" +
                    std::to_string(kVersion) + ")");
    }
    JournalStart s;
    try {
        s.build = j.at("build").get<std::string>();
        s.random.seed = std::stoull(j.at("seed").get<std::string>());
        const nlohmann::json& words = j.at("random");
        if (!words.is_array() || words.size() != 4) return fail("/random: expected 4 words");
        for (std::size_t i = 0; i < 4; ++i) s.random.words[i] = std::stoull(words[i].get<std::string>());
        const nlohmann::json& c = j.at("clocks");
        if (!c.is_array() || c.size() != 8) return fail("/clocks: expected 8 values");
        s.clocks.deltaTime = std::bit_cast<float>(c[0].get<std::uint32_t>());
        s.clocks.unscaledDeltaTime = std::bit_cast<float>(c[1].get<std::uint32_t>());
        s.clocks.time = std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(c[2].get<std::string>())));
        s.clocks.unscaledTime = std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(c[3].get<std::string>())));
        s.clocks.fixedTime = std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(c[4].get<std::string>())));
        s.clocks.timeScale = std::bit_cast<float>(c[5].get<std::uint32_t>());
        s.clocks.frameCount = std::stoull(c[6].get<std::string>());
        s.fixedAccumulator = std::bit_cast<float>(c[7].get<std::uint32_t>());
        const nlohmann::json& screen = j.at("screen");
        if (!screen.is_array() || screen.size() != 2) return fail("/screen: expected width and height");
        s.screenWidth = screen[0].get<float>();
        s.screenHeight = screen[1].get<float>();
        if (!(s.screenWidth >= 1 && s.screenHeight >= 1 && s.screenWidth <= 16384 && s.screenHeight <= 16384)) {
            return fail("/screen: " + screen.dump() + " is no screen size");
        }
        const nlohmann::json& mouse = j.at("mouse");
        if (!mouse.is_array() || mouse.size() != 2) return fail("/mouse: expected x and y");
        s.mouseX = std::bit_cast<float>(mouse[0].get<std::uint32_t>());
        s.mouseY = std::bit_cast<float>(mouse[1].get<std::uint32_t>());
        s.gamepad = j.at("gamepad").get<bool>();
        s.character = j.at("character").get<std::string>();
        s.gun = j.at("gun").get<std::string>();
        s.map = j.at("map").get<std::string>();
        for (const nlohmann::json& r : j.at("runes"))
            s.runes.push_back({r.at("path").get<std::string>(), r.at("level").get<int>()});
        s.points = j.at("points").get<int>();
        s.language = j.at("language").get<int>();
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

std::optional<std::string> EncodeSdlEvent(const SDL_Event& e) {
    std::string out;
    JournalBytes::PutVarint(out, e.type);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            PutInt(out, e.key.keysym.scancode);
            PutInt(out, e.key.keysym.sym);
            PutInt(out, e.key.keysym.mod);
            PutInt(out, e.key.repeat);
            break;
        case SDL_MOUSEMOTION:
            PutInt(out, e.motion.x);
            PutInt(out, e.motion.y);
            PutInt(out, e.motion.xrel);
            PutInt(out, e.motion.yrel);
            PutInt(out, e.motion.state);
            PutInt(out, e.motion.which);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            PutInt(out, e.button.button);
            PutInt(out, e.button.clicks);
            PutInt(out, e.button.x);
            PutInt(out, e.button.y);
            PutInt(out, e.button.which);
            break;
        case SDL_MOUSEWHEEL:
            PutInt(out, e.wheel.x);
            PutInt(out, e.wheel.y);
            PutInt(out, e.wheel.direction);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            PutInt(out, e.cdevice.which);
            // What opening or closing the pad led to: a replay has no pad to open.
            PutInt(out, rs::InputSystem::Current() && rs::InputSystem::Current()->state().gamepadConnected ? 1 : 0);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PutInt(out, e.cbutton.which);
            PutInt(out, e.cbutton.button);
            break;
        case SDL_CONTROLLERAXISMOTION:
            PutInt(out, e.caxis.which);
            PutInt(out, e.caxis.axis);
            PutInt(out, e.caxis.value);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            PutInt(out, e.tfinger.touchId);
            PutInt(out, e.tfinger.fingerId);
            JournalBytes::PutFloat(out, e.tfinger.x);
            JournalBytes::PutFloat(out, e.tfinger.y);
            JournalBytes::PutFloat(out, e.tfinger.dx);
            JournalBytes::PutFloat(out, e.tfinger.dy);
            JournalBytes::PutFloat(out, e.tfinger.pressure);
            break;
        case SDL_WINDOWEVENT:
            PutInt(out, e.window.event);
            PutInt(out, e.window.data1);
            PutInt(out, e.window.data2);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_APP_TERMINATING: break;
        default: return std::nullopt;
    }
    return out;
}

bool DecodeSdlEvent(std::string_view payload, SDL_Event& e) {
    rs::JournalReader r(payload);
    e = SDL_Event{};
    e.type = static_cast<Uint32>(r.Varint());
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.key.keysym.scancode = static_cast<SDL_Scancode>(GetInt(r));
            e.key.keysym.sym = static_cast<SDL_Keycode>(GetInt(r));
            e.key.keysym.mod = static_cast<Uint16>(GetInt(r));
            e.key.repeat = static_cast<Uint8>(GetInt(r));
            e.key.state = e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            break;
        case SDL_MOUSEMOTION:
            e.motion.x = static_cast<Sint32>(GetInt(r));
            e.motion.y = static_cast<Sint32>(GetInt(r));
            e.motion.xrel = static_cast<Sint32>(GetInt(r));
            e.motion.yrel = static_cast<Sint32>(GetInt(r));
            e.motion.state = static_cast<Uint32>(GetInt(r));
            e.motion.which = static_cast<Uint32>(GetInt(r));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.button.button = static_cast<Uint8>(GetInt(r));
            e.button.clicks = static_cast<Uint8>(GetInt(r));
            e.button.x = static_cast<Sint32>(GetInt(r));
            e.button.y = static_cast<Sint32>(GetInt(r));
            e.button.which = static_cast<Uint32>(GetInt(r));
            e.button.state = e.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            break;
        case SDL_MOUSEWHEEL:
            e.wheel.x = static_cast<Sint32>(GetInt(r));
            e.wheel.y = static_cast<Sint32>(GetInt(r));
            e.wheel.direction = static_cast<Uint32>(GetInt(r));
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            e.cdevice.which = static_cast<Sint32>(GetInt(r));
            // The pad's connection after the event rides in the otherwise unused timestamp.
            e.cdevice.timestamp = static_cast<Uint32>(GetInt(r));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.cbutton.which = static_cast<SDL_JoystickID>(GetInt(r));
            e.cbutton.button = static_cast<Uint8>(GetInt(r));
            e.cbutton.state = e.type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            break;
        case SDL_CONTROLLERAXISMOTION:
            e.caxis.which = static_cast<SDL_JoystickID>(GetInt(r));
            e.caxis.axis = static_cast<Uint8>(GetInt(r));
            e.caxis.value = static_cast<Sint16>(GetInt(r));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            e.tfinger.touchId = static_cast<SDL_TouchID>(GetInt(r));
            e.tfinger.fingerId = static_cast<SDL_FingerID>(GetInt(r));
            e.tfinger.x = r.Float();
            e.tfinger.y = r.Float();
            e.tfinger.dx = r.Float();
            e.tfinger.dy = r.Float();
            e.tfinger.pressure = r.Float();
            break;
        case SDL_WINDOWEVENT:
            e.window.event = static_cast<Uint8>(GetInt(r));
            e.window.data1 = static_cast<Sint32>(GetInt(r));
            e.window.data2 = static_cast<Sint32>(GetInt(r));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_APP_TERMINATING: break;
        default: return false;
    }
    return r.ok() && r.atEnd();
}

}  // namespace app
