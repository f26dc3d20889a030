#pragma once
// Overlays that answer the back button (the phone's back, Escape, Start) before the screen under them: the
// message box of a video request is closed by it instead of the battle pausing or the title going back a
// screen beneath the box. An overlay registers while it is enabled; the flows ask HandleBack first.
#include <vector>

namespace corvid {

class IBackHandler {
public:
    /// Takes the back when the overlay is open (and closes it); false lets the screen under it have it.
    virtual bool OnBackPressed() = 0;

protected:
    ~IBackHandler() = default;
};

class BackHandlers {
public:
    static void Add(IBackHandler* handler);
    static void Remove(IBackHandler* handler);
    /// Offers the back to the overlays, the newest registered first; true when one took it.
    static bool HandleBack();

private:
    static std::vector<IBackHandler*>& List();
};

}  // namespace corvid
