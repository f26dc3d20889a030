#include "game/shared/BackHandlers.h"

#include <algorithm>

namespace corvid {

std::vector<IBackHandler*>& BackHandlers::List() {
    static std::vector<IBackHandler*> list;
    return list;
}

void BackHandlers::Add(IBackHandler* handler) {
    if (!handler) return;
    std::vector<IBackHandler*>& list = List();
    if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

void BackHandlers::Remove(IBackHandler* handler) { std::erase(List(), handler); }

bool BackHandlers::HandleBack() {
    // A copy: the handler that takes the back may close (and unregister) itself or another.
    const std::vector<IBackHandler*> list = List();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->OnBackPressed()) return true;
    }
    return false;
}

}  // namespace corvid
