/*
 * Each fixed step takes the tile under the player, works out which quarter of it the player is in,
 * and goes no further unless that quarter differs from the stored one. On a change the other
 * listed tiles are set down around the current tile, which itself stays put. The stored tile and
 * quarter carry over from step to step, and the list is searched again only once the stored tile
 * is gone or no longer holds the player.
 */
#include "game/world/WorldScroller.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

namespace corvid {
namespace {
// The comma operator drops the result of ReflectEnum and yields true, so the names are registered
// while this constant is initialised.
const bool kQuadrant =
    (rs::ReflectEnum<WorldScroller::Quadrant>("Quadrant", {{"TopLeft", WorldScroller::Quadrant::TopLeft},
                                                           {"TopRight", WorldScroller::Quadrant::TopRight},
                                                           {"BotLeft", WorldScroller::Quadrant::BotLeft},
                                                           {"BotRight", WorldScroller::Quadrant::BotRight}}),
     true);
const rs::Reflect<WorldScroller> kWorldScroller = rs::Reflect<WorldScroller>("WorldScroller")
                                                      .Field("tileSize", &WorldScroller::tileSize)
                                                      .Field("player", &WorldScroller::player)
                                                      .Field("tiles", &WorldScroller::tiles);
}  // namespace

rs::Vec3 WorldScroller::PlayerPosition() const {
    const rs::Entity* p = player.get();
    return p ? p->transform().position() : rs::Vec3{};
}

bool WorldScroller::IsPlayerOnTile(const rs::Entity& tile) const {
    const rs::Vec3 p = PlayerPosition();
    const rs::Vec3 c = tile.transform().position();
    const float h = tileSize / 2;
    return c.x - h < p.x && p.x < c.x + h && c.y - h < p.y && p.y < c.y + h;
}

rs::Entity* WorldScroller::GetCurrentTile() const {
    for (const rs::Ref<rs::Entity>& ref : tiles) {
        rs::Entity* tile = ref.get();
        if (tile && IsPlayerOnTile(*tile)) return tile;
    }
    rs::Log::Error("Player is not on any current tile");
    return tiles.empty() ? nullptr : tiles.front().get();
}

WorldScroller::Quadrant WorldScroller::GetQuadrant(const rs::Entity& tile) const {
    const rs::Vec3 p = PlayerPosition();
    const rs::Vec3 c = tile.transform().position();
    // A player exactly on a centre line counts as top or right: at the tile's very centre the
    // result is TopRight.
    if (p.y >= c.y) return p.x < c.x ? Quadrant::TopLeft : Quadrant::TopRight;
    return p.x < c.x ? Quadrant::BotLeft : Quadrant::BotRight;
}

void WorldScroller::Start() { _currentTile = GetCurrentTile(); }

void WorldScroller::FixedUpdate() {
    rs::Entity* current = _currentTile.get();
    if (!current || !IsPlayerOnTile(*current)) {
        current = GetCurrentTile();
        _currentTile = current;
    }
    if (!current) return;
    const Quadrant q = GetQuadrant(*current);
    if (q == _currentQuadrant) return;
    _currentQuadrant = q;

    const rs::Vec3 c = current->transform().position();
    const float s = tileSize;
    // With the tile at (0, 0), a side of 32 and the player in BotLeft, dx and dy are both -32,
    // giving (-32, 0), (0, -32) and (-32, -32).
    const float dx = (q == Quadrant::TopLeft || q == Quadrant::BotLeft) ? -s : s;
    const float dy = (q == Quadrant::TopLeft || q == Quadrant::TopRight) ? s : -s;
    // The other three tiles, in list order: beside, above or below, and diagonal.
    const rs::Vec3 places[3] = {{c.x + dx, c.y, 0}, {c.x, c.y + dy, 0}, {c.x + dx, c.y + dy, 0}};
    int next = 0;
    for (const rs::Ref<rs::Entity>& ref : tiles) {
        rs::Entity* tile = ref.get();
        if (!tile || tile == current) continue;
        // There are three places, so a longer list must stop here before next runs past the array.
        if (next == 3) break;
        tile->transform().SetPosition(places[next++]);
    }
}

}  // namespace corvid
