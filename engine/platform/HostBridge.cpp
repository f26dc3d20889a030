/*
 * Guards the message queue with a mutex, so that threads can post while the taker swaps the whole
 * queue out at once.
 */
#include "engine/platform/HostBridge.h"

namespace rs {

HostBridge::~HostBridge() {
    if (s_current == this) s_current = nullptr;
}

void HostBridge::Post(HostMessage message) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(message));
}

std::vector<HostMessage> HostBridge::TakeMessages() {
    std::vector<HostMessage> taken;
    std::lock_guard lock(_mutex);
    taken.swap(_queue);
    return taken;
}

}  // namespace rs
