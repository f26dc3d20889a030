#pragma once
// The contact sheet: every baked sprite with its name on the game's dark ground, and a listing of every clip.

#include <filesystem>
#include <ostream>
#include <string>

namespace runesiege::tools {

/// Draws every sprite of `bakedDir`/art/atlas.json into one PNG at `outFile`, grouped by folder. Each sprite is
/// shown at game scale (16 pixels per world unit) and enlarged beside it. Below them, and also in
/// `<outFile stem>_scene.png`, strips of each ground tile across its seams and a small night scene at game scale.
/// Returns the number of sprites drawn.
/// Throws std::runtime_error naming the file that cannot be read.
/// With a non-empty `only`, draws just the sprites whose names start with it, and no scene.
int DrawContactSheet(const std::filesystem::path& bakedDir, const std::filesystem::path& outFile,
                     const std::string& only = {});

/// Writes one line per clip of `bakedDir`/sound/clips.json: name, length in seconds, sample rate, peak level in
/// dBFS, samples at full scale (clipping), and for music the jump between the last and first sample.
/// Returns the number of clips whose file is missing, unreadable, or has a length that disagrees with the index.
int ListClips(const std::filesystem::path& bakedDir, std::ostream& out);

}  // namespace runesiege::tools
