#pragma once
// What the game may ask of the device it runs on, without knowing which one it is.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

class Platform {
public:
    /// True in the Android build.
    static constexpr bool IsAndroid() {
#ifdef __ANDROID__
        return true;
#else
        return false;
#endif
    }
    /// Switches the display to full screen (true) or back to a window. The owner of the window installs the
    /// handler; before that the request is only remembered and handed over when the handler arrives.
    static void SetFullScreen(bool on);
    /// Installed by the window's owner; nullptr removes it.
    static void SetFullScreenHandler(std::function<void(bool)> handler);
    /// Whether the display is full screen now, as its owner last told (false until it tells).
    static bool IsFullScreen();
    /// Told by the window's owner whenever the display goes full screen or back, whoever asked (a key, a menu).
    static void NoteFullScreen(bool on);
    /// Whether the game runs in a window that can be made full screen or put back (not on a phone).
    static constexpr bool HasWindows() { return !IsAndroid(); }

    /// Opens a web address in the system's browser. False (with a warning naming the address) when the system
    /// cannot open it.
    static bool OpenURL(std::string_view url);
    /// Replaces how addresses are opened (tests, a host that opens them itself); nullptr goes back to the system's
    /// browser.
    static void SetOpenURLHandler(std::function<bool(const std::string&)> handler);

    /// The languages the player set for the system, most wanted first, as tags of a language and maybe a
    /// country ("en", "ja", "pt_BR", "zh_CN"). Empty when the system says nothing.
    static std::vector<std::string> PreferredLanguages();
    /// Replaces where PreferredLanguages reads them (tests); nullptr goes back to the system's settings.
    static void SetPreferredLanguagesSource(std::function<std::vector<std::string>()> source);

    /// Whether a window can be opened here (a display exists). False with the reason in `why`.
    static bool HasDisplay(std::string* why);
};

}  // namespace rs
