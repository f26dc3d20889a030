#pragma once
// An afterimage trail (dashes, a speed powerup): while switched on, every `mTrailTime` / `mTrailSegments`
// seconds a copy of the leading sprite is left behind where the trail is, and fades out over `mTrailTime`
// seconds. The copies are made once, before the first update (`mTrailSegments` + 1 of them, children of the
// trail), and are reused; when all are showing, that interval's afterimage is skipped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class Entity;
class SpriteRenderer;
}  // namespace rs

namespace corvid {

/// What a sprite trail keeps while it runs; a copy has no afterimages of its own yet.
struct SpriteTrailRunTime {
    float mSpawnInterval = 0;
    float mSpawnTimer = 0;
    bool mbEnabled = false;
    std::vector<rs::Ref<rs::Entity>> mTrailObjectsInUse;
    /// Free afterimages, the next one first.
    std::vector<rs::Ref<rs::Entity>> mTrailObjectsNotInUse;
};

class SpriteTrail : public rs::Component, public rs::RuntimeState<SpriteTrailRunTime> {
public:
    SpriteTrail() = default;

    /// The sprite the afterimages copy (the player's sprite).
    rs::Ref<rs::SpriteRenderer> mLeadingSprite;
    /// Afterimages per `mTrailTime`.
    int mTrailSegments = 4;
    /// Seconds of scaled time each afterimage fades over.
    float mTrailTime = 0.2f;
    /// The afterimage template; it carries a SpriteTrailObject.
    rs::Ref<rs::Entity> mTrailObject;

    /// Switches the afterimages on (the first comes with the next frame) or off (those showing fade out as
    /// usual). This is the trail's own switch; the component's switch is rs::Component::SetEnabled.
    void SetEnabled(bool enabled);
    /// Gives a faded afterimage back to the free ones.
    void RemoveTrailObject(rs::Entity* obj);

protected:
    void Start() override;

private:
    void Update() override;
};

}  // namespace corvid
