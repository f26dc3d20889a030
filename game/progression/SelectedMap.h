#pragma once
// The map chosen for the next battle. It is static, so it outlives the change of scene; nothing in the title
// flow offers a map choice yet, so it stays empty and the battle plays its scene's default map.
namespace corvid {

struct MapData;

struct SelectedMap {
    /// The chosen map, or none (the battle's default map is played).
    static inline ::corvid::MapData* MapData = nullptr;
};

}  // namespace corvid
