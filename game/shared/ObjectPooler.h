#pragma once
// The battle's object pool. For each tag it keeps copies of a template as inactive children of its own entity;
// a caller asks for a copy, places and activates it, and gives it back by deactivating it. Copies are never
// destroyed by the pool; the lists only grow. Copies of an inactive template (an enemy's) have their animators
// prepared when they are made, so that taking one into the battle allocates nothing.
//
// There is one per battle scene, reached through ObjectPooler::SharedInstance, which is set when the pool's
// entity is created (Awake); users take it before their first update.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/shared/HordeLimits.h"
#include "game/shared/ObjectPoolItem.h"
#include "game/shared/PoolFreeSlots.h"

namespace corvid {

class ObjectPooler : public rs::Component {
public:
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using TagMap = std::unordered_map<std::string, V, TagHash, std::equal_to<>>;

    /// The single instance of the scene, or nullptr.
    static inline ObjectPooler* SharedInstance = nullptr;

    /// The items made on creation (scene-set); AddObject appends to it.
    std::vector<ObjectPoolItem> itemsToPool;
    /// The item of each registered tag.
    TagMap<ObjectPoolItem> itemDictionary;
    /// Every copy of each tag, in creation order.
    TagMap<std::vector<rs::Ref<rs::Entity>>> pooledObjectsDictionary;
    /// The list made by the most recent registration.
    std::vector<rs::Ref<rs::Entity>>* pooledObjects = nullptr;
    /// Per tag, the index of the copy handed out last.
    TagMap<int> positions;

    /// A free copy of the tag (not active in the hierarchy), still inactive, or nullptr when every copy is in
    /// use and the tag may not expand: the first free one in ring order starting after the one handed out last.
    /// Takes the same few steps however many copies the tag has (each copy tells the tag's free set when its
    /// activity changes); allocates nothing unless it expands. An unknown tag is the caller's error: logged,
    /// nullptr.
    rs::Entity* GetPooledObject(std::string_view tag);
    /// The tag's own list of copies (active and inactive); empty for an unknown tag.
    const std::vector<rs::Ref<rs::Entity>>& GetAllPooledObjects(std::string_view tag) const;
    /// Which copies of the tag's list are free, kept as they change (a reader that looks only at the copies in
    /// use walks its NextInUseFrom instead of every copy); nullptr for an unknown tag. It lives as long as the
    /// pool and keeps its address when tags are added.
    const PoolFreeSlots* FreeSlots(std::string_view tag) const;
    /// Registers a tag at run time with at least 2 copies; a tag already registered keeps its first template,
    /// amount and expansion.
    void AddObject(std::string tag, rs::Entity* GO, int amt = 3, bool exp = true);
    /// Grows the list of a tag that may expand until it holds `copies` (made now, inactive, so that a battle
    /// does not make them while it is played); returns how many were made. A tag that may not expand keeps its
    /// size, and an unknown tag is ignored.
    int Reserve(std::string_view tag, int copies);
    /// Makes the copies of item `index` of itemsToPool.
    void ObjectPoolItemToPooledObject(int index);
    /// The map's horde limits, given when the map starts: every need asked so far is met now, later ones at once;
    /// returns the copies made for the needs met now.
    int SetHordeLimits(const HordeLimits& limits);
    /// Grows the tag's pool to what `need` asks of the horde, as soon as both the tag is registered and the
    /// limits are known (so the order of the battle's start-up does not matter); a tag is grown to the largest
    /// of the needs asked of it, and asking the same need again changes nothing.
    void Need(std::string_view tag, const PoolNeed& need);
    /// Asks `need` ahead of its use (what a powerup on offer will need once taken): its copies are made a few a
    /// frame, from the first frame after the horde is known on, so that neither the start of the battle nor the
    /// frame the powerup is taken makes them. Asking the same need with Need meets the rest of it at once, so
    /// nothing is short when it is taken early.
    void NeedAhead(std::string_view tag, const PoolNeed& need);
    /// The horde the pools are sized for, or nullptr before the map has started.
    const HordeLimits* Horde() const { return _sets.hordeKnown ? &_sets.horde : nullptr; }
    /// Whether copies asked ahead are still to be made.
    bool MakingAhead() const { return _sets.aheadNext < _sets.ahead.size(); }

    /// Copies asked ahead that are made in one frame at most.
    static constexpr int kAheadCopiesPerFrame = 24;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    rs::Entity* MakeCopy(const rs::Entity& source);
    /// Enters copy `index` of the tag's list in the tag's free set.
    void Watch(std::string_view tag, std::size_t index);

    /// Grows the tag to the largest of its needs, when the limits are known; returns the copies made.
    int MeetNeeds(std::string_view tag);

    struct FreeSets {
        /// Per tag, which copies are free; the copies' entities point at these (the map never moves them).
        TagMap<PoolFreeSlots> free;
        /// The horde the pools are sized for, once the map has started.
        HordeLimits horde;
        bool hordeKnown = false;
        /// Every need asked, in the order asked.
        std::vector<std::pair<std::string, PoolNeed>> needs;
        /// Every need asked ahead, in the order asked; those before `aheadNext` have had their copies made.
        /// One asked again with Need is marked `taken` and counts from then on as a need asked now (so taking
        /// a powerup adds no entry).
        struct Ahead {
            std::string tag;
            PoolNeed need;
            bool taken = false;
        };
        std::vector<Ahead> ahead;
        std::size_t aheadNext = 0;
    };
    rs::RuntimeState<FreeSets> _sets;
};

}  // namespace corvid
