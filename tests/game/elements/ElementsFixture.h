#pragma once
// A small battle for the element tests: physics, movement, a pool, the enemy controller, the burn and freeze
// systems and the thunder generator with templates made here, enemies to put them on, and a log of the element
// notifications. Frames are 0.02 s long unless a test says otherwise.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestWorld.h"
#include "game/audio/SoundEffectSO.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/FreezeSystem.h"
#include "game/elements/ThunderGenerator.h"
#include "game/shared/Health.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/MoveSystem2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Harmful.h"
#include "game/world/AIComponent.h"
#include "game/world/AIController.h"
#include "game/world/TimeToLive.h"

namespace corvid::testing {

/// Writes down the element notifications: who was frozen or struck, and how many burns were applied.
class ElementLog : public rs::Component {
public:
    int burns = 0;
    std::vector<const rs::Entity*> frozen;
    std::vector<const rs::Entity*> struck;

    void Watch() {
        AddObserver(this, NotificationHandler::Bind(this, &ElementLog::OnBurn),
                    PowerupSystem::BurnSystem::InflictBurnEvent);
        AddObserver(this, NotificationHandler::Bind(this, &ElementLog::OnFreeze),
                    PowerupSystem::FreezeSystem::InflictFreezeEvent);
        AddObserver(this, NotificationHandler::Bind(this, &ElementLog::OnStrike),
                    PowerupSystem::ThunderGenerator::ThunderHitEvent);
    }
    void OnBurn(const NotificationArg& sender, const NotificationArg&) {
        if (sender.As<PowerupSystem::BurnSystem>()) ++burns;
    }
    void OnFreeze(const NotificationArg&, const NotificationArg& e) { frozen.push_back(e.As<const rs::Entity>()); }
    void OnStrike(const NotificationArg&, const NotificationArg& e) { struck.push_back(e.As<const rs::Entity>()); }

protected:
    void OnDestroy() override {
        RemoveObserver(this, NotificationHandler::Bind(this, &ElementLog::OnBurn),
                       PowerupSystem::BurnSystem::InflictBurnEvent);
        RemoveObserver(this, NotificationHandler::Bind(this, &ElementLog::OnFreeze),
                       PowerupSystem::FreezeSystem::InflictFreezeEvent);
        RemoveObserver(this, NotificationHandler::Bind(this, &ElementLog::OnStrike),
                       PowerupSystem::ThunderGenerator::ThunderHitEvent);
    }
};

/// Every change of one Health's hit points, with the scaled time it happened at.
class HPLog : public rs::Component {
public:
    struct Change {
        double time;
        int delta;
    };
    std::vector<Change> changes;
    Health* health = nullptr;
    int last = 0;

    void Watch(Health& h) {
        health = &h;
        last = h.HP;
        h.onHealthChange.AddListener(this, &HPLog::OnChange);
    }
    void OnChange(int hp) {
        changes.push_back({rs::Time::time(), last - hp});
        last = hp;
    }
};

class ElementsFixture {
public:
    static constexpr float kFrame = 0.02f;

    rs::testing::TestWorld world;
    rs::Physics2D physics;
    ObjectPooler* pool = nullptr;
    PowerupSystem::BurnSystem* burn = nullptr;
    PowerupSystem::FreezeSystem* freeze = nullptr;
    PowerupSystem::ThunderGenerator* thunder = nullptr;
    ElementLog* log = nullptr;
    rs::Entity* player = nullptr;
    Audio::SoundEffectSO freezeSound;
    Audio::SoundEffectSO thunderSound;

    ElementsFixture() {
        world.runtime().AddSystem(physics);
        world.Create("Movement")->AddComponent<MoveSystem2D>();
        pool = world.Create("Pool")->AddComponent<ObjectPooler>();
        player = world.Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition({-50, 0, 0});
        auto* ai = world.Create("AI")->AddComponent<AIController>();
        ai->followTransform = player;

        rs::Entity* systems = world.Create("Elements");
        systems->SetActive(false);
        burn = systems->AddComponent<PowerupSystem::BurnSystem>();
        burn->burnFXPrefab = EffectTemplate("effects/flame");
        burn->burnFXOPTag = "effects/flame";
        freeze = systems->AddComponent<PowerupSystem::FreezeSystem>();
        freeze->freezeFXPrefab = EffectTemplate("effects/ice");
        freeze->freezeFXLargePrefab = EffectTemplate("effects/ice_large");
        freeze->soundFX = Counted(freezeSound, "freeze");
        thunder = systems->AddComponent<PowerupSystem::ThunderGenerator>();
        thunder->thunderPrefab = StrikeTemplate();
        thunder->objectPoolTag = "effects/thunder";
        thunder->soundFX = Counted(thunderSound, "thunder");
        systems->SetActive(true);

        log = world.Create("Log")->AddComponent<ElementLog>();
        log->Watch();
        Step(1);
    }

    void Step(int frames = 1) { world.Step(frames, kFrame); }
    void StepSeconds(float seconds) { world.StepSeconds(seconds, kFrame); }

    /// A sprite-only effect template.
    rs::Entity* EffectTemplate(const std::string& name) {
        rs::Entity* t = world.runtime().BeginTemplate(name);
        t->AddComponent<rs::SpriteRenderer>();
        return t;
    }
    /// The strike: a kinematic body that ends itself, and a damaging child with a sprite.
    rs::Entity* StrikeTemplate() {
        rs::Entity* t = world.runtime().BeginTemplate("effects/thunder");
        t->AddComponent<rs::Rigidbody2D>()->bodyType = rs::RigidbodyType2D::Kinematic;
        t->AddComponent<TimeToLive>()->lifetime = 0.3f;
        rs::Entity* bolt = world.runtime().BeginTemplate("Bolt", t);
        bolt->AddComponent<rs::CircleCollider2D>()->radius = 0.5f;
        bolt->AddComponent<Harmful>()->hitTag = "Enemy";
        bolt->AddComponent<rs::SpriteRenderer>();
        return t;
    }
    /// A sound whose play count is its playIndex (16 variants played in order).
    static Audio::SoundEffectSO* Counted(Audio::SoundEffectSO& fx, const std::string& name) {
        fx.name = name;
        fx.playOrder = Audio::SoundClipPlayOrder::in_order;
        for (int i = 0; i < 16; ++i) {
            fx.clips.push_back(rs::AudioClip::FromSamples(name, std::vector<float>(10, 0.0f), 1, 1000));
        }
        return &fx;
    }

    /// A standing enemy (it never accelerates) with a body, an animator and `hp` hit points.
    rs::Entity* Enemy(const std::string& name, rs::Vec2 at = {0, 0}, int hp = 100, const std::string& tag = "Enemy") {
        rs::Entity* e = world.Create(name);
        e->SetActive(false);
        e->SetTag(tag);
        e->SetLayer(2);
        e->transform().SetPosition({at.x, at.y, 0});
        auto* rb = e->AddComponent<rs::Rigidbody2D>();
        e->AddComponent<rs::CircleCollider2D>()->radius = 0.3f;
        auto* move = e->AddComponent<MoveComponent2D>();
        move->Rb = rb;
        e->AddComponent<Health>()->_maxHP = hp;
        auto* ai = e->AddComponent<AIComponent>();
        ai->moveComponent = move;
        ai->maxMoveSpeed = 0;
        ai->acceleration = 0;
        e->AddComponent<rs::Animator>();
        e->SetActive(true);
        return e;
    }

    /// Copies of a pool tag active in play now.
    int ActiveCount(const std::string& tag) const {
        int n = 0;
        for (const auto& e : pool->GetAllPooledObjects(tag)) n += e && e->activeInHierarchy() ? 1 : 0;
        return n;
    }
    /// Whether every copy of the tag is back under the pool and inactive.
    bool AllHome(const std::string& tag) const {
        for (const auto& e : pool->GetAllPooledObjects(tag)) {
            if (!e || e->activeSelf() || e->parent() != &pool->entity()) return false;
        }
        return true;
    }
    /// The copy of a pool tag that is a child of `target`, or nullptr.
    rs::Entity* EffectOn(const rs::Entity& target, const std::string& tag) const {
        for (const auto& e : pool->GetAllPooledObjects(tag)) {
            if (e && e->parent() == &target) return e.get();
        }
        return nullptr;
    }
};

}  // namespace corvid::testing
