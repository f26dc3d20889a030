#pragma once
// Starts the battle's map before its first update: the pools are sized from the horde schedule
// (SchedulePoolSizer), the schedule goes to the horde spawner, the boss arrivals to the boss spawner and the
// battle's length to the run timer; the enemies' controller makes room for every enemy copy then pooled. The map
// is the one selected for the battle, or the scene's default map.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid {

struct MapData;
class HordeSpawner;
class BossSpawner;

class MapInitializer : public rs::Component {
public:
    /// Scene-set.
    rs::Ref<HordeSpawner> hordeSpawner;
    rs::Ref<BossSpawner> bossSpawner;
    /// The map played when none was selected (scene-set).
    MapData* defaultMap = nullptr;
    /// The run timer (scene-set): a component that takes the battle's length (a TimeLimitTarget).
    rs::Ref<rs::Component> gameTimer;

    /// The map this battle plays: the selected one, else the default one (nullptr when neither is set).
    MapData* CurrentMap() const;

protected:
    void Start() override;

private:
    void ReserveCrowd();
};

}  // namespace corvid
