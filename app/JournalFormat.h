#pragma once
// What a run journal holds. Its header (JSON text) names the game build and everything the battle starts from:
// the random seed, the clocks, the loadout with each rune's level, the points, the language, the settings and
// the screen. Its records are the inputs that reached the game, frame by frame, and the state hashes:
//
//   Frames    varint count, f32 frame seconds      that many frames of that length were run
//   Pointer   u8 phase, varint finger+1, f32 x, y  a finger or the mouse on the interface, before the frame
//   Touch     u8 phase, varint finger, f32 x, y    a finger on the touch screen, before the frame
//   Press     text path                            a button pressed by its path in the scene, before the frame
//   Sdl       varint type, fields                  a window, key, mouse, gamepad or finger event of the frame
//   Host      text target, method, argument        a message of the host application in the frame
//   Network   u8 reachable                         the host's answer to "is the network there?"
//   Hash      varint frame, u64 hash, f64 time     the state after that many frames of the battle
//   Handover  varint frame                         a replay handed the game back to the player here
//
// Events come before the Frames record of the frame they belong to.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

union SDL_Event;

namespace app {

enum class JournalKind : std::uint8_t {
    Frames = 1,
    Pointer = 2,
    Touch = 3,
    Press = 4,
    Sdl = 5,
    Host = 6,
    Network = 7,
    Hash = 8,
    Handover = 9,
};

enum class PointerPhase : std::uint8_t { Down = 0, Move = 1, Up = 2 };

/// Everything a battle starts from, besides its scene.
struct JournalStart {
    /// The version of this header's layout.
    static constexpr int kVersion = 1;
    std::string build;         ///< the game build that recorded it
    rs::Random::State random;  ///< the seed and where the generator stood
    rs::FrameClock::Clocks clocks;
    float fixedAccumulator = 0;
    float screenWidth = 1280;
    float screenHeight = 720;
    float mouseX = 0, mouseY = 0;  ///< where the mouse was (the cursor aims there with a mouse)
    bool gamepad = false;          ///< whether a gamepad was connected
    std::string character;         ///< asset paths; empty: the battle scene's own
    std::string gun;
    std::string map;
    struct Rune {
        std::string path;
        int level = 0;
    };
    std::vector<Rune> runes;
    int points = 0;
    int language = 0;
    std::string preferences;  ///< the settings store as JSON text
    bool host = false;        ///< whether a host application was there
    bool hostCreated = false;

    /// The game's state now (at the start of a battle).
    static JournalStart Capture();
    /// Puts the game back into this state (before the battle scene is built). False with `error` when an asset
    /// it names is missing.
    bool Apply(std::string* error) const;
    std::string ToJson() const;
    /// Nothing, with `error` naming the field, when the text is not a header of this version.
    static std::optional<JournalStart> FromJson(std::string_view text, std::string* error);
};

/// This build of the game, as the header names it.
std::string GameBuild();

/// An SDL event as a record payload and back; nothing for events the game does not take (those are not kept).
std::optional<std::string> EncodeSdlEvent(const SDL_Event& event);
bool DecodeSdlEvent(std::string_view payload, SDL_Event& event);

}  // namespace app
