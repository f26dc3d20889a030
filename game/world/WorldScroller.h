#pragma once
// The endless ground: four square tiles that always form a 2x2 block around the player. When the player
// crosses into another quarter of the tile it stands on, the three other tiles move so that the block's centre
// is that quarter's corner. Nothing else in the world moves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace corvid {

class WorldScroller : public rs::Component {
public:
    /// A quarter of a tile.
    enum class Quadrant : int { TopLeft = 0, TopRight = 1, BotLeft = 2, BotRight = 3 };

    /// Side of a square tile, world units.
    float tileSize = 32;
    /// Whose position is followed (scene-set).
    rs::Ref<rs::Entity> player;
    /// The four ground tiles (scene-set); a tile's position is its centre. Their order decides which tile goes
    /// where.
    std::vector<rs::Ref<rs::Entity>> tiles;

    /// Whether the player is strictly inside the tile (on an edge it is on neither tile).
    bool IsPlayerOnTile(const rs::Entity& tile) const;
    /// The first tile of the list the player is on; when it is on none, logs "Player is not on any current tile"
    /// and returns the first tile (nullptr only when the list is empty).
    rs::Entity* GetCurrentTile() const;
    /// The quarter of the tile the player is in.
    Quadrant GetQuadrant(const rs::Entity& tile) const;

    /// The tile the player was last found on.
    rs::Entity* currentTile() const { return _currentTile.get(); }
    /// The quarter the player was last seen in.
    Quadrant currentQuadrant() const { return _currentQuadrant; }

protected:
    void Start() override;

private:
    void FixedUpdate() override;
    rs::Vec3 PlayerPosition() const;

    Quadrant _currentQuadrant = Quadrant::TopLeft;
    rs::Ref<rs::Entity> _currentTile;
};

}  // namespace corvid
