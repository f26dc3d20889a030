#pragma once
// What this battle adds to the codex: the powerups shown in any offer (level-up, reroll, chest, devil deal) and
// those taken, the runes carried, the kinds of enemy met, and one line of the run history (the loadout, the time,
// the score, the level and what ended the run). It collects during the battle and writes into the save record
// when the run ends, before the end-of-run save, so a run that is left halfway adds nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"

namespace rs {
class DataAsset;
}

namespace corvid {

struct SaveData;
namespace Player {
class PlayerController;
}
namespace PowerupSystem {
class Powerup;
}

class CodexRecorder : public rs::Component {
public:
    CodexRecorder() = default;
    /// A copy has recorded nothing.
    CodexRecorder(const CodexRecorder& other) : rs::Component(other), player(other.player) {}
    CodexRecorder& operator=(const CodexRecorder&) = delete;

    /// The battle's recorder, set on creation.
    static inline rs::Ref<CodexRecorder> SharedInstance;

    /// The player (scene-set): its character and gun.
    rs::Ref<Player::PlayerController> player;

    /// Powerups offered so far, in the order first shown (data assets live as long as the program).
    const std::vector<const rs::DataAsset*>& offered() const { return _offered; }
    /// Powerups taken so far.
    const std::vector<const rs::DataAsset*>& taken() const { return _taken; }

    /// The player gave the run up: its history says so instead of naming an enemy.
    void GaveUp() { _gaveUp = true; }

    /// Text key of the history's cause for a run given up.
    static constexpr const char* kGaveUp = "codex_gave_up";

    /// Adds the battle's discoveries and its line of history to `data`. Once per battle; later calls do nothing.
    void WriteInto(SaveData& data);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnOffered(PowerupSystem::Powerup* powerup);
    void OnApplied(const NotificationArg& sender, const NotificationArg& e);

    // The assets themselves, named only when the save is written: an offer in the night copies no text.
    std::vector<const rs::DataAsset*> _offered;
    std::vector<const rs::DataAsset*> _taken;
    bool _written = false;
    bool _gaveUp = false;
};

}  // namespace corvid
