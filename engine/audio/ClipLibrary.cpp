/*
 * Loads sound clips on first request and hands the same shared object to later callers from one
 * process-wide map.
 */
#include "engine/audio/ClipLibrary.h"

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/platform/Resources.h"

namespace rs {
namespace {
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Clips() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}
}  // namespace

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
    auto& clips = Clips();
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    // The name becomes part of a file path, so it is checked before the path is built.
    if (!Assets::IsSafeRelativePath(name)) {
        Log::Error("Sound clip \"" + std::string(name) + "\": not a clip name.");
    } else {
        const auto path = Resources::BakedRoot() / "sound" / (std::string(name) + ".wav");
        clip = AudioClip::Load(path);  // says why when it cannot
    }
    // A refused name is stored as null too, so its error is logged once, until Clear.
    clips.emplace(std::string(name), clip);
    return clip;
}

void ClipLibrary::Clear() { Clips().clear(); }

}  // namespace rs
