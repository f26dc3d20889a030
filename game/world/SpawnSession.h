#pragma once
// One line of a map's horde schedule: which enemy, how many at a time, how often, in which window of the
// battle, and with how many hit points.
#include <string>

/// A spawn session of a map. The record lives inside the map asset, and so does its countdown: the map is
/// loaded once per run of the application, so a later battle on the same map goes on from the countdown the
/// previous battle left.
struct SpawnSession {
    /// Pool tag of the enemy template; the scene's pool list must hold it.
    std::string objectPoolTag;
    /// Maximum hit points given to each enemy of this session.
    int HP = 1;
    /// No new batch while this many enemies of the tag are active (all sessions of a tag share the count).
    int maximum = 0;
    /// Enemies per batch.
    int numPerSpawn = 0;
    /// Seconds of battle time between batches.
    float spawnCooldown = 0;
    /// Seconds after the schedule is loaded at which the session starts.
    float startTime = 0;
    /// Seconds the session runs once started.
    float duration = 0;
    /// Countdown to the next batch, seconds; its authored value delays the first batch.
    float timer = 0;
};
