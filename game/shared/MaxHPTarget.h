#pragma once
// What the spawners need of an enemy's hit points: setting the maximum before the enemy is activated (the
// activation then refills the hit points). The enemies' health component implements it.
namespace corvid {

class MaxHPTarget {
public:
    virtual ~MaxHPTarget() = default;
    /// Sets the maximum hit points, as writing the health's maxHP does.
    virtual void SetMaxHP(int maxHP) = 0;
};

}  // namespace corvid
