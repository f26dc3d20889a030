#pragma once
// Hands the host's messages to the game, on the main thread at the start of every frame (with the input):
// each message goes to the top-level entity of its target name (entities kept across loads first, then the
// loaded scene), to the first enabled component there with a bindable operation of the message's name that
// takes a string or nothing. A message nobody can take (no such entity or operation, an argument that is not
// plain text of a sensible length) is logged, naming what was wrong, and dropped; it changes nothing.
#include <cstddef>
#include <string_view>

#include "engine/core/Runtime.h"

namespace rs {

struct HostMessage;

class HostMessageDispatch : public EngineSystem {
public:
    /// Longest argument taken, in bytes; the host's flags and ad kinds are a few characters.
    static constexpr std::size_t kMaxArgumentBytes = 256;

    explicit HostMessageDispatch(Runtime& runtime) : _runtime(runtime) {}
    /// Advances the host's clock and delivers what it sent.
    void OnInput() override;
    /// Delivers one message now. False (logged) when it was dropped.
    bool Deliver(const HostMessage& message);

private:
    Runtime& _runtime;
};

}  // namespace rs
