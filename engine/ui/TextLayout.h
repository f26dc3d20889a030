#pragma once
// Breaks rich text into lines that fit a width, and each line into segments of one colour. Lines break at
// newlines, after spaces, and between any two characters of Chinese or Japanese (which use no spaces); a word
// wider than the whole line is broken between characters. Spaces at the end of a line take no room.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace rs {

/// One piece of a line drawn in one colour: bytes [begin, end) of the plain text at `x` pixels from the line's
/// start, `width` pixels wide.
struct TextSegment {
    std::uint32_t begin = 0, end = 0;
    int x = 0;
    int width = 0;
    bool colored = false;
    Color color = Color::White();
};

struct TextLine {
    std::uint32_t firstSegment = 0, segmentCount = 0;
    int width = 0;
};

class TextLayout {
public:
    /// Width in pixels of a piece of UTF-8 text.
    using Measure = std::function<int(std::string_view)>;

    std::vector<TextLine> lines;
    std::vector<TextSegment> segments;

    /// Lays out `text` in lines of at most `maxWidth` pixels (0 or less: no wrapping).
    void Build(const RichText& text, int maxWidth, const Measure& measure);
    /// The text of one segment.
    static std::string_view SegmentText(const RichText& text, const TextSegment& s) {
        return std::string_view(text.plain).substr(s.begin, s.end - s.begin);
    }

private:
    struct Piece {
        std::uint32_t begin, end;
        std::uint32_t run;
        int width;
        bool space, newline, breakBefore;
    };
    std::vector<Piece> _pieces;
};

}  // namespace rs
