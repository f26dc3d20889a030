/*
 * Registers the specials' common base with reflection, beneath rs::DataAsset, without own fields.
 */
#include "game/world/AISpecial.h"

#include "engine/data/Reflect.h"

namespace corvid::AISpecials {
namespace {
const rs::Reflect<AISpecial> kAISpecial = rs::Reflect<AISpecial>("AISpecial").Base<rs::DataAsset>();
}  // namespace
}  // namespace corvid::AISpecials
