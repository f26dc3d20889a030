/*
 * Serves copies of templates by tag and grows each tag's list to fit the horde. Registration makes
 * the copies, stores them with a ring cursor, and ties each one to a slot in the tag's free set,
 * which GetPooledObject searches instead of the whole list. Needs may arrive before the tag or the
 * horde limits are known: they are stored, and MeetNeeds is tried again when either turns up.
 * Needs asked ahead are worked off by Update within a budget per frame, unless Need marks them
 * taken first.
 */
#include "game/shared/ObjectPooler.h"

#include <algorithm>

#include "engine/data/Reflect.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"

namespace corvid {
namespace {
const rs::Reflect<ObjectPoolItem> kObjectPoolItem = rs::Reflect<ObjectPoolItem>("ObjectPoolItem")
                                                        .Field("tag", &ObjectPoolItem::tag)
                                                        .Field("objectToPool", &ObjectPoolItem::objectToPool)
                                                        .Field("amountToPool", &ObjectPoolItem::amountToPool, 0, 100000)
                                                        .Field("shouldExpand", &ObjectPoolItem::shouldExpand);
const rs::Reflect<ObjectPooler> kObjectPooler =
    rs::Reflect<ObjectPooler>("ObjectPooler").Field("itemsToPool", &ObjectPooler::itemsToPool);
// Effects that ride on a pooled entity at once: a burn's flame and a freeze's ice.
constexpr std::size_t kRidingEffects = 2;
}  // namespace

void ObjectPooler::Awake() {
    SharedInstance = this;
    itemDictionary.clear();
    pooledObjectsDictionary.clear();
    positions.clear();
    // Only the free sets are emptied; needs already asked stay recorded for SetHordeLimits.
    _sets.free.clear();
    pooledObjects = nullptr;
    for (std::size_t i = 0; i < itemsToPool.size(); ++i) {
        const ObjectPoolItem& item = itemsToPool[i];
        if (itemDictionary.contains(item.tag)) {
            rs::Log::Warning("ObjectPooler on \"" + entity().Path() + "\": itemsToPool[" + std::to_string(i) +
                             "] repeats the tag \"" + item.tag + "\"; it is ignored.");
            continue;
        }
        ObjectPoolItemToPooledObject(static_cast<int>(i));
        itemDictionary.emplace(item.tag, item);
    }
}

void ObjectPooler::OnDestroy() {
    // Another pool's Awake may have taken over SharedInstance by now, and its pointer must not be
    // wiped.
    if (SharedInstance == this) SharedInstance = nullptr;
    // The free sets go with the pool; copies that outlive it are watched no longer.
    for (auto& [tag, copies] : pooledObjectsDictionary) {
        for (rs::Ref<rs::Entity>& e : copies) {
            if (rs::Entity* copy = e.get()) copy->SetActivationWatcher(nullptr);
        }
    }
}

void ObjectPooler::Watch(std::string_view tag, std::size_t index) {
    auto list = pooledObjectsDictionary.find(tag);
    if (list == pooledObjectsDictionary.end() || index >= list->second.size()) return;
    auto set = _sets.free.find(tag);
    if (set == _sets.free.end()) set = _sets.free.emplace(std::string(tag), PoolFreeSlots{}).first;
    PoolFreeSlots& slots = set->second;
    // The list may just have grown, so the set is resized first to have a slot for this index.
    slots.Resize(list->second.size());
    rs::Entity* copy = list->second[index].get();
    if (!copy) return;
    copy->SetActivationWatcher(&slots, static_cast<std::uint32_t>(index));
    // The watcher reports changes of activity, so the state the copy is in now has to be entered
    // by hand.
    slots.Set(index, !copy->activeInHierarchy());
}

rs::Entity* ObjectPooler::MakeCopy(const rs::Entity& source) {
    rs::Entity* copy = rs::Runtime::Current().Instantiate(source);
    // Read before SetActive(false) below, after which every copy would look as if it had never
    // been enabled.
    const bool neverEnabled = !copy->activeSelf();  // an inactive template: its copy has not started anything
    copy->SetActive(false);
    copy->SetParent(&entity());
    // Room for what play puts on a copy for a while (the flame of a burn and the ice of a freeze ride on the
    // enemy they hold), so that its first burn or freeze in battle does not grow its list of children.
    copy->ReserveChildren(copy->children().size() + kRidingEffects);
    if (neverEnabled) {
        std::vector<rs::Animator*> animators;
        copy->GetComponentsInChildren<rs::Animator>(animators, true);
        for (rs::Animator* animator : animators) animator->Prepare();
    }
    return copy;
}

void ObjectPooler::ObjectPoolItemToPooledObject(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= itemsToPool.size()) return;
    // Taken by value, because itemsToPool may be reallocated if something registers an item while
    // the copies are being made.
    const ObjectPoolItem item = itemsToPool[static_cast<std::size_t>(index)];
    std::vector<rs::Ref<rs::Entity>> list;
    const rs::Entity* source = item.objectToPool.get();
    if (!source) {
        rs::Log::Error("ObjectPooler on \"" + entity().Path() + "\": itemsToPool[" + std::to_string(index) +
                       "] (tag \"" + item.tag + "\") has no template (objectToPool); no copies are made.");
    } else {
        list.reserve(static_cast<std::size_t>(std::max(item.amountToPool, 0)));
        for (int i = 0; i < item.amountToPool; ++i) list.emplace_back(MakeCopy(*source));
    }
    auto& stored = pooledObjectsDictionary[item.tag];
    stored = std::move(list);
    // An unordered_map does not move its values when it rehashes, so this pointer stays good as
    // further tags are added.
    pooledObjects = &stored;
    positions[item.tag] = 0;
    // The set must start empty and be in place before Watch hands its address to the copies.
    _sets.free[item.tag] = PoolFreeSlots{};
    for (std::size_t i = 0; i < stored.size(); ++i) Watch(item.tag, i);
}

void ObjectPooler::AddObject(std::string tag, rs::Entity* GO, int amt, bool exp) {
    itemsToPool.emplace_back(tag, GO, amt, exp);
    if (itemDictionary.contains(tag)) return;
    ObjectPoolItemToPooledObject(static_cast<int>(itemsToPool.size()) - 1);
    // The item has to be in the dictionary before MeetNeeds, since Reserve looks it up there and
    // makes nothing for an unknown tag. The key is read back from the map because tag has been
    // moved from.
    auto added = itemDictionary.emplace(std::move(tag), itemsToPool.back()).first;
    MeetNeeds(added->first);
}

int ObjectPooler::SetHordeLimits(const HordeLimits& limits) {
    _sets.horde = limits;
    // Set before the loops, as MeetNeeds makes nothing while the horde is unknown.
    _sets.hordeKnown = true;
    int made = 0;
    // By index and with the tag copied: a copy made here may ask for a need of its own.
    for (std::size_t i = 0; i < _sets.needs.size(); ++i) {
        const std::string tag = _sets.needs[i].first;
        made += MeetNeeds(tag);
    }
    for (std::size_t i = 0; i < _sets.ahead.size(); ++i) {
        // Needs not yet taken are left to Update, which spreads their copies over frames.
        if (!_sets.ahead[i].taken) continue;
        const std::string tag = _sets.ahead[i].tag;
        made += MeetNeeds(tag);
    }
    return made;
}

void ObjectPooler::Need(std::string_view tag, const PoolNeed& need) {
    for (const auto& [t, n] : _sets.needs) {
        if (t == tag && n == need) return;
    }
    auto ahead = std::find_if(_sets.ahead.begin(), _sets.ahead.end(),
                              [&](const FreeSets::Ahead& a) { return a.tag == tag && a.need == need; });
    if (ahead != _sets.ahead.end()) {
        if (ahead->taken) return;
        // From here on MeetNeeds counts this entry, so the copies still short are made at once
        // rather than over the coming frames.
        ahead->taken = true;
    } else {
        _sets.needs.emplace_back(std::string(tag), need);
    }
    MeetNeeds(tag);
}

void ObjectPooler::NeedAhead(std::string_view tag, const PoolNeed& need) {
    for (const FreeSets::Ahead& a : _sets.ahead) {
        if (a.tag == tag && a.need == need) return;
    }
    _sets.ahead.push_back({std::string(tag), need});
}

void ObjectPooler::Update() {
    // Without limits every need would come to 0 copies, and the loop would step past all of them
    // for good.
    if (!_sets.hordeKnown) return;
    int budget = kAheadCopiesPerFrame;
    while (budget > 0 && _sets.aheadNext < _sets.ahead.size()) {
        // Copied: a copy made here may ask for needs of its own.
        const std::string tag = _sets.ahead[_sets.aheadNext].tag;
        const int wanted = _sets.ahead[_sets.aheadNext].need.CopiesFor(_sets.horde);
        const int have = static_cast<int>(GetAllPooledObjects(tag).size());
        // Reserve takes a total, not an increase. With 10 copies and 50 wanted, this frame asks
        // for 34 and makes 24; the next makes the remaining 16 and has 8 left for the following
        // need.
        const int made = have < wanted ? Reserve(tag, std::min(wanted, have + budget)) : 0;
        budget -= made;
        // Met (by this, or by a need asked when taken), or a tag that cannot grow: on to the next.
        if (made == 0 || have + made >= wanted) ++_sets.aheadNext;
    }
}

int ObjectPooler::MeetNeeds(std::string_view tag) {
    if (!_sets.hordeKnown) return 0;
    int copies = 0;
    for (const auto& [t, n] : _sets.needs) {
        // The largest need wins; they are not summed. One copy per death lasting 3 s, with 100
        // enemies alive and 2 arriving a second, asks for 100 + 6 = 106; beside a need of 60 the
        // result is 106.
        if (t == tag) copies = std::max(copies, n.CopiesFor(_sets.horde));
    }
    for (const FreeSets::Ahead& a : _sets.ahead) {
        if (a.taken && a.tag == tag) copies = std::max(copies, a.need.CopiesFor(_sets.horde));
    }
    // For a tag not registered yet Reserve returns 0; the need stays stored and AddObject tries it
    // again.
    return copies > 0 ? Reserve(tag, copies) : 0;
}

rs::Entity* ObjectPooler::GetPooledObject(std::string_view tag) {
    auto list = pooledObjectsDictionary.find(tag);
    auto item = itemDictionary.find(tag);
    if (list == pooledObjectsDictionary.end() || item == itemDictionary.end()) {
        rs::Log::Error("ObjectPooler: no pool has the tag \"" + std::string(tag) + "\".");
        return nullptr;
    }
    auto& copies = list->second;
    // Registration fills positions and the free set together with the list, so these two lookups
    // need no check once the list is found.
    int& cursor = positions.find(tag)->second;
    PoolFreeSlots& slots = _sets.free.find(tag)->second;
    // The free set agrees with the copies' activity; a copy destroyed by someone else is dropped from it.
    for (std::size_t i = slots.NextAfter(static_cast<std::size_t>(cursor)); i != PoolFreeSlots::kNone;
         i = slots.NextAfter(static_cast<std::size_t>(cursor))) {
        rs::Entity* e = copies[i].get();
        if (e && !e->activeInHierarchy()) {
            // The copy is not claimed here: it leaves the free set only when it becomes active, so
            // a caller should activate it before asking for the tag again.
            cursor = static_cast<int>(i);
            return e;
        }
        // Dropping the slot also ends the search, since each pass either returns or leaves one
        // free slot fewer.
        slots.Set(i, false);
    }
    const ObjectPoolItem& it = item->second;
    const rs::Entity* source = it.objectToPool.get();
    if (!it.shouldExpand || !source) return nullptr;
    rs::Entity* copy = MakeCopy(*source);
    copies.emplace_back(copy);
    // Watch finds the copy through the tag's list, so it must have been appended first.
    Watch(tag, copies.size() - 1);
    return copy;
}

int ObjectPooler::Reserve(std::string_view tag, int copies) {
    auto list = pooledObjectsDictionary.find(tag);
    auto item = itemDictionary.find(tag);
    if (list == pooledObjectsDictionary.end() || item == itemDictionary.end()) return 0;
    const rs::Entity* source = item->second.objectToPool.get();
    auto& all = list->second;
    // The size asked for is a total: a list of 10 with copies = 16 gains 6, and a list of 16 or
    // more is left alone.
    if (!item->second.shouldExpand || !source || copies <= static_cast<int>(all.size())) return 0;
    const int made = copies - static_cast<int>(all.size());
    all.reserve(static_cast<std::size_t>(copies));
    while (static_cast<int>(all.size()) < copies) {
        all.emplace_back(MakeCopy(*source));
        Watch(tag, all.size() - 1);
    }
    return made;
}

const std::vector<rs::Ref<rs::Entity>>& ObjectPooler::GetAllPooledObjects(std::string_view tag) const {
    // A static list, so that the reference returned for an unknown tag stays valid after the call.
    static const std::vector<rs::Ref<rs::Entity>> kNone;
    auto list = pooledObjectsDictionary.find(tag);
    return list == pooledObjectsDictionary.end() ? kNone : list->second;
}

const PoolFreeSlots* ObjectPooler::FreeSlots(std::string_view tag) const {
    auto set = _sets.free.find(tag);
    return set == _sets.free.end() ? nullptr : &set->second;
}

}  // namespace corvid
