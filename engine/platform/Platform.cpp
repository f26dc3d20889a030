#include "engine/platform/Platform.h"

#include <optional>

namespace rs {
namespace {
struct State {
    std::function<void(bool)> handler;
    std::optional<bool> pending;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Platform::SetFullScreen(bool on) {
    if (S().handler) S().handler(on);
    else S().pending = on;
}

void Platform::SetFullScreenHandler(std::function<void(bool)> handler) {
    S().handler = std::move(handler);
    if (S().handler && S().pending) {
        S().handler(*S().pending);
        S().pending.reset();
    }
}

}  // namespace rs
