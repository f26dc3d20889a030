#pragma once
// The markup of interface text: `<color=#RRGGBB>` (or #RRGGBBAA) ... `</color>` colours a run and may nest,
// `<br>` and a newline character break the line. Anything else that looks like a tag, a colour that does not
// parse, or a closing tag without an opening one is kept as text, so a translator's typo shows on screen rather
// than eating words.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace rs {

/// A stretch of the plain text [begin, end) drawn in one colour.
struct RichTextRun {
    std::uint32_t begin = 0, end = 0;
    /// False: the text's own colour.
    bool colored = false;
    Color color = Color::White();
};

class RichText {
public:
    /// The text without its tags; line breaks are '\n'.
    std::string plain;
    /// Runs covering `plain` in order, without gaps; empty when `plain` is empty.
    std::vector<RichTextRun> runs;

    /// Parses `source` into `out` (reusing its storage). With `markup` false the source is taken literally.
    static void Parse(std::string_view source, bool markup, RichText& out);
    /// Parses "#RRGGBB" or "#RRGGBBAA"; false when it is neither.
    static bool ParseHexColor(std::string_view text, Color& out);
};

}  // namespace rs
