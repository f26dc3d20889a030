/*
 * Sets up the battle that the crowd benchmarks run and times its bare Box2D counterpart.
 * StartBattle comes first: the other battle helpers look for the pickup area and the player in the
 * running game, and do nothing when these are absent. CrowdRing uses no random numbers, so equal
 * counts give equal crowds.
 */
#include "support/BattleCrowd.h"

#include <chrono>
#include <cmath>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "support/BareCrowd.h"

namespace bench {
namespace {
constexpr float kChaserSpeed = 2.2f, kChaserRadius = 0.35f;
}  // namespace

std::unique_ptr<app::AutoplayBot> StartBattle(app::GameHost& host) {
    host.LoadContent();
    host.runtime().LoadSceneNow("Battle");
    auto bot = std::make_unique<app::AutoplayBot>(host);
    for (int i = 0; i < 120; ++i) host.runtime().Tick(1.0f / 60.0f);
    return bot;
}

void NoPickups(app::GameHost& host) {
    if (rs::Entity* area = host.runtime().activeScene()->Find("Player/Pickupper")) area->SetActive(false);
}

std::vector<rs::Vec2> CrowdRing(int n) {
    std::vector<rs::Vec2> out;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        // Multiplying by 7919 scatters neighbouring radii without a random generator: i = 0, 1, 2
        // give remainders 0, 919, 838 and so radii 5, 16.03, 15.06.
        const float r = 5.0f + 12.0f * static_cast<float>((i * 7919) % 1000) / 1000.0f;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

void KeepPlayerInvincible() {
    if (auto* p = corvid::Player::PlayerController::Instance.get()) {
        if (Health* h = p->GetComponent<Health>()) h->isInvincible = true;
    }
}

double BareCrowdStepMs(int bodies, int warmup, int measured) {
    BareCrowd crowd(CrowdRing(bodies), {.radius = kChaserRadius,
                                        .steer =
                                            [](rs::Vec2 p) {
                                                const float l = p.Length();
                                                // Close to the origin the division by `l` would blow
                                                // up, so the body gets the tiny velocity -p instead
                                                // of full chaser speed.
                                                return l > 1e-3f ? p * (-kChaserSpeed / l) : -p;
                                            },
                                        .bodyAtOrigin = true});
    constexpr float kStep = rs::Time::kFixedDeltaTime;
    for (int i = 0; i < warmup; ++i) crowd.Step(kStep);
    // The clock starts after the warm-up, so only the measured steps count; `measured` must be
    // above 0 because it divides the elapsed time.
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < measured; ++i) crowd.Step(kStep);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / measured;
}

}  // namespace bench
