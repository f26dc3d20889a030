#include "game/world/Spawn.h"
