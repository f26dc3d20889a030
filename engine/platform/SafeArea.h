#pragma once
// The part of the screen a player can see and touch: a phone's display cut-outs (the notch, a camera hole)
// and rounded corners take strips off its edges. The platform reports those strips as insets in pixels
// (on Android the activity reads its window insets and reports them from its own thread); the interface keeps
// the canvases that ask for it inside what is left (Canvas::safeArea). Without a report the insets are zero.
namespace rs {

/// Pixels taken off each edge of the screen.
struct SafeInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

class SafeArea {
public:
    /// Reports the insets of the display. Any thread; negative values count as zero.
    static void Report(SafeInsets insets);
    /// The insets reported last (zero when none was).
    static SafeInsets Current();
};

}  // namespace rs
