/*
 * Splits marked-up text into plain characters and the colour runs that cover them, in one pass
 * from left to right. Parse hands literal stretches and unrecognised tags to a single append step,
 * which gives them the colour on top of a small stack. Run bounds are byte offsets into the plain
 * text, not character counts.
 */
#include "engine/ui/RichText.h"

namespace rs {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = s[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool RichText::ParseHexColor(std::string_view t, Color& out) {
    if (t.empty() || t[0] != '#' || (t.size() != 7 && t.size() != 9)) return false;
    float ch[4] = {1, 1, 1, 1};
    // Each turn reads one pair of digits, which the length check above guarantees to exist.
    // "#FF8000" gives 1, 128/255 and 0, and alpha keeps its preset 1. `out` is written only after
    // every digit has passed.
    for (std::size_t i = 0; i + 1 < t.size(); i += 2) {
        const int hi = HexDigit(t[i + 1]), lo = HexDigit(t[i + 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

void RichText::Parse(std::string_view src, bool markup, RichText& out) {
    out.plain.clear();
    out.runs.clear();
    // Colours of the open <color> tags; the innermost wins. Fixed depth keeps parsing allocation-free.
    constexpr int kMaxDepth = 16;
    Color stack[kMaxDepth];
    int depth = 0;

    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        const auto begin = static_cast<std::uint32_t>(out.plain.size());
        out.plain.append(piece);
        const auto end = static_cast<std::uint32_t>(out.plain.size());
        const bool colored = depth > 0;
        const Color c = colored ? stack[depth - 1] : Color::White();
        // Joins pieces of the same colour: "a<b>c" is appended in three pieces but yields one run
        // [0, 5). Comparing `colored` too keeps text tagged white apart from text without a tag.
        if (!out.runs.empty() && out.runs.back().colored == colored && out.runs.back().color == c &&
            out.runs.back().end == begin) {
            out.runs.back().end = end;
        } else {
            out.runs.push_back({begin, end, colored, c});
        }
    };

    std::size_t i = 0;
    while (i < src.size()) {
        if (!markup || src[i] != '<') {
            std::size_t next = markup ? src.find('<', i) : std::string_view::npos;
            if (next == std::string_view::npos) next = src.size();
            append(src.substr(i, next - i));
            i = next;
            continue;
        }
        const std::size_t close = src.find('>', i);
        if (close == std::string_view::npos) {
            append(src.substr(i));
            break;
        }
        // When no further '<' exists, `again` is npos, the largest value, and the test fails. In
        // "a < <br>" the first '<' is followed by another before the '>', so "< " becomes text and
        // parsing resumes at the tag.
        if (const std::size_t again = src.find('<', i + 1); again < close) {
            append(src.substr(i, again - i));  // a lone '<' is text
            i = again;
            continue;
        }
        const std::string_view tag = src.substr(i, close - i + 1);
        Color c;
        // The substr below drops the seven characters of "<color=" and the final '>'. An opening
        // tag met when the stack is full falls through to the last branch and stays as text.
        if (StartsWithNoCase(tag, "<br>") && tag.size() == 4) {
            append("\n");
        } else if (StartsWithNoCase(tag, "<color=") && depth < kMaxDepth &&
                   ParseHexColor(tag.substr(7, tag.size() - 8), c)) {
            stack[depth++] = c;
        } else if (StartsWithNoCase(tag, "</color>") && tag.size() == 8 && depth > 0) {
            --depth;
        } else {
            append(tag);
        }
        i = close + 1;
    }
}

}  // namespace rs
