/*
 * Turns a controller's names into index tables once and then plays by index, so an ordinary
 * advance compares no strings; only a finished clip looks up its successor by name. An advance
 * restarts if the controller was exchanged, takes at most one transition, works out the frame from
 * the time spent in the state, and hands the renderer a sprite only when it differs from the last.
 * Entering a state reads the bound controller, so binding has to come first.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace rs {

void Animator::Warn(std::string_view what, std::string_view name) {
    // The kind is part of the key, so one name can be warned about once as a trigger and once as a
    // state.
    std::string key = std::string(what) + ":" + std::string(name);
    if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return;
    _warned.push_back(key);
    Log::Warning("Animator on \"" + entity().name() + "\": " + std::string(what) + " \"" + std::string(name) +
                 "\" is not in controller \"" + (controller ? controller->name : std::string()) + "\".");
}

int Animator::StateIndex(std::string_view state) const {
    if (!_bound) return -1;
    for (std::size_t i = 0; i < _bound->states.size(); ++i) {
        if (_bound->states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

int Animator::TriggerIndex(std::string_view trigger) const {
    for (std::size_t i = 0; i < _triggers.size(); ++i) {
        if (_triggers[i] == trigger) return static_cast<int>(i);
    }
    return -1;
}

void Animator::Bind() {
    // A pooled entity enables its animator on every use: with the same controller the tables stay as they are,
    // so taking a copy from the pool allocates nothing.
    if (_bound && _bound == controller.get() && _frames.size() == _bound->states.size()) {
        std::fill(_triggerSet.begin(), _triggerSet.end(), 0);
        _state = -1;
        // Forgetting the last sprite makes the next Show set it on the renderer again, even when
        // it is the same one.
        _shown = nullptr;
        _shownState = -1;
        return;
    }
    _bound = controller.get();
    _frames.clear();
    _triggers.clear();
    _transitionFrom.clear();
    _transitionTo.clear();
    _transitionTrigger.clear();
    _state = -1;
    _shown = nullptr;
    _shownState = -1;
    if (!_bound) return;
    RenderSystem* system = RenderSystem::Current();
    for (const AnimatorState& s : _bound->states) {
        auto& frames = _frames.emplace_back();
        // Without a render system the entries are null, which still keeps frame numbers in step
        // with the controller's lists.
        for (const std::string& name : s.frames) frames.push_back(system ? system->FindSprite(name) : nullptr);
    }
    for (const AnimatorTransition& t : _bound->transitions) {
        const int to = StateIndex(t.to);
        // Here -1 means either "any state" or "not found". The check of `t.from` below separates
        // them; without it a misspelt source would match every state.
        const int from = t.from.empty() ? -1 : StateIndex(t.from);
        if (to < 0) {
            Warn("transition target", t.to);
            continue;
        }
        if (!t.from.empty() && from < 0) {
            Warn("transition source", t.from);
            continue;
        }
        // Transitions naming the same trigger share one slot, so taking one of them consumes it
        // for the others too. A trigger whose transitions were all dropped above gets no slot and
        // is unknown to SetTrigger.
        int trigger = TriggerIndex(t.trigger);
        if (trigger < 0) {
            trigger = static_cast<int>(_triggers.size());
            _triggers.push_back(t.trigger);
        }
        // The three lists grow together: entry i of each describes the same transition, and
        // dropped ones leave no gap.
        _transitionFrom.push_back(from);
        _transitionTo.push_back(to);
        _transitionTrigger.push_back(trigger);
    }
    _triggerSet.assign(_triggers.size(), 0);
}

void Animator::OnEnable() { Restart(); }

void Animator::Restart() {
    Bind();
    if (!_bound || _bound->states.empty()) return;
    int first = _bound->defaultState.empty() ? 0 : StateIndex(_bound->defaultState);
    if (first < 0) {
        Warn("default state", _bound->defaultState);
        first = 0;
    }
    Enter(first);
}

void Animator::SetTrigger(std::string_view trigger) {
    if (controller.get() != _bound) Bind();
    const int i = TriggerIndex(trigger);
    if (i < 0) {
        Warn("trigger", trigger);
        return;
    }
    _triggerSet[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view trigger) {
    const int i = TriggerIndex(trigger);
    if (i >= 0) _triggerSet[static_cast<std::size_t>(i)] = 0;
}

bool Animator::GetTrigger(std::string_view trigger) const {
    const int i = TriggerIndex(trigger);
    return i >= 0 && _triggerSet[static_cast<std::size_t>(i)] != 0;
}

void Animator::Play(std::string_view state) {
    // The name has to be looked up in the controller set now; an index from a replaced one could
    // mean a different state.
    if (controller.get() != _bound) Bind();
    const int i = StateIndex(state);
    if (i < 0) {
        Warn("state", state);
        return;
    }
    Enter(i);
}

std::string_view Animator::currentState() const {
    return _bound && _state >= 0 ? std::string_view(_bound->states[static_cast<std::size_t>(_state)].name)
                                 : std::string_view();
}

void Animator::Enter(int state) {
    // Entering the state that is already current starts it over from frame 0.
    _state = state;
    _frame = 0;
    _time = 0;
    _finished = false;
    const AnimatorState& s = _bound->states[static_cast<std::size_t>(state)];
    _frameCount = static_cast<int>(s.frames.size());
    // The lower bound keeps Advance from dividing by zero when a state has no frame time.
    _frameTime = s.frameTime > 1e-6f ? s.frameTime : 1e-6f;
    _loop = s.loop;
    _hasNext = !s.next.empty();
    Show();
}

void Animator::Show() {
    if (_state < 0) return;
    if (_state == _shownState && _frame == _shownFrame) return;
    _shownState = _state;
    _shownFrame = _frame;
    const auto& frames = _frames[static_cast<std::size_t>(_state)];
    // A state without frames leaves the previous sprite on the renderer.
    if (frames.empty()) return;
    const Sprite* s = frames[static_cast<std::size_t>(std::min<int>(_frame, static_cast<int>(frames.size()) - 1))];
    // Different frames, or frames of two states, may use the same sprite; the component lookup is
    // then skipped.
    if (s == _shown) return;
    _shown = s;
    if (auto* r = GetComponent<SpriteRenderer>()) r->sprite = s;
}

void Animator::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Advance(float seconds) {
    if (controller.get() != _bound) {
        Restart();
    }
    // A frozen animator keeps its frame and its set triggers until it runs again.
    if (_state < 0 || speed <= 0 || seconds <= 0) return;
    // List order decides between several set triggers, and the loop stops after one, so the others
    // stay set for a later advance. A trigger whose source state does not match also stays set.
    for (std::size_t i = 0; i < _transitionTrigger.size(); ++i) {
        const auto trigger = static_cast<std::size_t>(_transitionTrigger[i]);
        if (!_triggerSet[trigger] || (_transitionFrom[i] >= 0 && _transitionFrom[i] != _state)) continue;
        _triggerSet[trigger] = 0;
        Enter(_transitionTo[i]);
        break;
    }
    const int count = _frameCount;
    // Without frames no time is counted, so such a state never finishes and its `next` is not
    // taken.
    if (count == 0) return;
    _time += seconds * speed;
    const float frameTime = _frameTime;
    // The frame comes from the total time, so long steps skip frames rather than fall behind: 0.35
    // s at 0.1 s a frame is step 3. The slack keeps a sum that lands just under a boundary, such
    // as 2.99999, from showing the old frame once more.
    const auto steps = static_cast<long long>(std::floor(_time / frameTime + 1e-4f));
    if (_loop) {
        // With 4 frames, step 5 shows frame 1.
        _frame = static_cast<int>(steps % count);
    } else {
        _frame = static_cast<int>(std::min<long long>(steps, count - 1));
        // With 4 frames the last one, index 3, appears at step 3, but the clip is finished only at
        // step 4, once that frame has had its full time.
        _finished = steps >= count;
        if (_finished && _hasNext) {
            const AnimatorState& state = _bound->states[static_cast<std::size_t>(_state)];
            for (std::size_t s = 0; s < _bound->states.size(); ++s) {
                if (_bound->states[s].name != state.next) continue;
                // The next state starts at time 0; what ran past the end of this clip is dropped.
                // If no state has the name, the last frame stays.
                Enter(static_cast<int>(s));
                break;
            }
        }
    }
    Show();
}

}  // namespace rs
