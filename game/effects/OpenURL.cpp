/*
 * Hands the configured address to the platform layer, unchanged and unchecked, each time the bound
 * event calls it.
 */
#include "game/effects/OpenURL.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Platform.h"

namespace corvid {
namespace {
const rs::Reflect<OpenURL> kOpenURL =
    rs::Reflect<OpenURL>("OpenURL").Field("url", &OpenURL::url).Method("GoToURL", &OpenURL::GoToURL);
}  // namespace

void OpenURL::GoToURL() { rs::Platform::OpenURL(url); }

}  // namespace corvid
