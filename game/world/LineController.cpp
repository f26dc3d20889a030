/*
 * Copies the targets' positions into the points of a line renderer, matching them by index. Start
 * sizes the point list and runs one Update at once, so the points are placed as soon as they
 * exist. Later updates only move points and do not resize the list.
 */
#include "game/world/LineController.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/LineRenderer.h"

namespace corvid {
namespace {
const rs::Reflect<LineController> kLineController = rs::Reflect<LineController>("LineController")
                                                        .Field("lineRenderer", &LineController::lineRenderer)
                                                        .Field("targets", &LineController::targets);
}  // namespace

void LineController::Start() {
    rs::LineRenderer* line = lineRenderer.get();
    if (!line) {
        rs::Log::Error("LineController on \"" + entity().Path() + "\": no line to move (lineRenderer).");
        return;
    }
    line->points.resize(targets.size());
    Update();
}

void LineController::Update() {
    rs::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    const rs::Transform& own = line->transform();
    for (std::size_t i = 0; i < targets.size() && i < line->points.size(); ++i) {
        const rs::Entity* target = targets[i].get();
        // A target that is gone leaves its point at the last position written.
        if (!target) continue;
        const rs::Vec3 world = target->transform().position();
        // A line that does not use world space needs the position in its own transform's space.
        line->SetPosition(i, line->useWorldSpace ? world : own.InverseTransformPoint(world));
    }
}

}  // namespace corvid
