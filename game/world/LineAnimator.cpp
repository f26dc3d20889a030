#include "game/world/LineAnimator.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteField.h"

namespace corvid {
namespace {
const rs::Reflect<LineAnimator> kLineAnimator = rs::Reflect<LineAnimator>("LineAnimator")
                                                    .Field("lineRenderer", &LineAnimator::lineRenderer)
                                                    .Field("textures", &LineAnimator::textures)
                                                    .Field("secPerFrame", &LineAnimator::secPerFrame)
                                                    .Field("loop", &LineAnimator::loop);
}  // namespace

void LineAnimator::Start() {
    if (!lineRenderer.get()) {
        rs::Log::Error("LineAnimator on \"" + entity().Path() + "\": no line to animate (lineRenderer).");
        return;
    }
    _started = true;
    StartCoroutine(AnimateCR());
}

void LineAnimator::OnEnable() {
    // The routine stopped when the laser was put away; the first activation waits for Start instead.
    if (_started) StartCoroutine(AnimateCR());
}

void LineAnimator::Show(int index) {
    _frame = index;
    rs::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    // The line shows its first frame when it has no rate of its own; this component is the one that changes it.
    line->frameRate = 0;
    if (line->frames.size() != 1) line->frames.resize(1);
    line->frames[0] = textures[static_cast<std::size_t>(index)];
}

rs::Coroutine LineAnimator::AnimateCR() {
    if (textures.empty()) co_return;
    for (;;) {
        for (int i = 0; i < static_cast<int>(textures.size()); ++i) {
            Show(i);
            co_await rs::WaitForSeconds{secPerFrame};
        }
        if (!loop) co_return;
    }
}

}  // namespace corvid
