#include "engine/ui/TextLayout.h"

namespace rs {

namespace {
std::uint32_t DecodeAt(std::string_view s, std::uint32_t i, std::uint32_t& length) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = c;
    length = 1;
    if (c >= 0xF0) {
        length = 4;
        cp = c & 0x07;
    } else if (c >= 0xE0) {
        length = 3;
        cp = c & 0x0F;
    } else if (c >= 0xC0) {
        length = 2;
        cp = c & 0x1F;
    }
    if (i + length > s.size()) {
        length = 1;
        return c;
    }
    for (std::uint32_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Scripts written without spaces between words: a line may break before any of their characters.
bool BreaksAnywhere(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Closing punctuation of those scripts stays with the character before it.
bool NoBreakBefore(std::uint32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0x30FC:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x3063:
        case 0x30C3:
        case 0x3083:
        case 0x30E3: return true;
        default: return false;
    }
}
}  // namespace

void TextLayout::Build(const RichText& text, int maxWidth, const Measure& measure) {
    lines.clear();
    segments.clear();
    _pieces.clear();
    const std::string_view s = text.plain;

    // 1. Pieces: words, single spaces, single CJK characters, newlines; also cut at colour changes.
    for (std::uint32_t r = 0; r < text.runs.size(); ++r) {
        const RichTextRun& run = text.runs[r];
        std::uint32_t i = run.begin;
        bool startOfRun = true;
        while (i < run.end) {
            std::uint32_t len = 0;
            const std::uint32_t cp = DecodeAt(s, i, len);
            Piece p{i, i + len, r, 0, false, false, true};
            if (cp == '\n') {
                p.newline = true;
            } else if (cp == ' ' || cp == '\t') {
                p.space = true;
            } else if (BreaksAnywhere(cp)) {
                p.breakBefore = !NoBreakBefore(cp);
            } else {
                std::uint32_t j = i + len;
                while (j < run.end) {
                    std::uint32_t l2 = 0;
                    const std::uint32_t c2 = DecodeAt(s, j, l2);
                    if (c2 == '\n' || c2 == ' ' || c2 == '\t' || BreaksAnywhere(c2)) break;
                    j += l2;
                }
                p.end = j;
            }
            // A word that continues across a colour change is still one word.
            if (startOfRun && !_pieces.empty() && !p.space && !p.newline && !_pieces.back().space &&
                !_pieces.back().newline && !BreaksAnywhere(cp)) {
                p.breakBefore = false;
            }
            p.width = p.newline ? 0 : measure(s.substr(p.begin, p.end - p.begin));
            _pieces.push_back(p);
            i = p.end;
            startOfRun = false;
        }
    }

    // 2. Greedy lines over groups of pieces that must stay together.
    const bool wrap = maxWidth > 0;
    std::uint32_t lineStart = 0;  // first piece of the current line
    int x = 0;                    // width of the current line including trailing spaces
    bool softBreak = false;       // the current line began where the text was wrapped
    // Each line is recorded as a range of pieces; breaks are marked by setting newline-like boundaries.
    struct LineRange {
        std::uint32_t begin, end;
    };
    std::vector<LineRange> ranges;
    ranges.reserve(8);
    std::uint32_t k = 0;
    while (k < _pieces.size()) {
        Piece& p = _pieces[k];
        if (p.newline) {
            ranges.push_back({lineStart, k});
            lineStart = k + 1;
            x = 0;
            softBreak = false;
            ++k;
            continue;
        }
        if (p.space) {
            if (k == lineStart && softBreak) {  // a wrapped line does not start with a space
                ++lineStart;
                ++k;
                continue;
            }
            x += p.width;
            ++k;
            continue;
        }
        std::uint32_t g = k + 1;
        int groupWidth = p.width;
        while (g < _pieces.size() && !_pieces[g].space && !_pieces[g].newline && !_pieces[g].breakBefore) {
            groupWidth += _pieces[g].width;
            ++g;
        }
        if (wrap && x + groupWidth > maxWidth && k > lineStart) {
            ranges.push_back({lineStart, k});
            lineStart = k;
            x = 0;
            softBreak = true;
            continue;  // place the group again on the fresh line
        }
        if (wrap && groupWidth > maxWidth && k == lineStart && g - k == 1 && p.end - p.begin > 1) {
            // One word wider than the line: cut it between characters where it stops fitting.
            std::uint32_t cut = p.begin;
            int fitted = 0;
            for (std::uint32_t i = p.begin; i < p.end;) {
                std::uint32_t len = 0;
                DecodeAt(s, i, len);
                const int w = measure(s.substr(p.begin, i + len - p.begin));
                if (w > maxWidth && i > p.begin) break;
                fitted = w;
                cut = i + len;
                i += len;
            }
            if (cut < p.end) {
                Piece rest = p;
                rest.begin = cut;
                rest.breakBefore = true;
                rest.width = measure(s.substr(rest.begin, rest.end - rest.begin));
                p.end = cut;
                p.width = fitted;
                _pieces.insert(_pieces.begin() + k + 1, rest);
                ranges.push_back({lineStart, k + 1});
                lineStart = k + 1;
                x = 0;
                softBreak = true;
                k = k + 1;
                continue;
            }
        }
        x += groupWidth;
        k = g;
    }
    ranges.push_back({lineStart, static_cast<std::uint32_t>(_pieces.size())});

    // 3. Segments: consecutive pieces of one run on a line; trailing spaces dropped.
    for (const LineRange& lr : ranges) {
        TextLine line;
        line.firstSegment = static_cast<std::uint32_t>(segments.size());
        std::uint32_t end = lr.end;
        while (end > lr.begin && _pieces[end - 1].space) --end;
        int lx = 0;
        std::uint32_t i = lr.begin;
        while (i < end) {
            std::uint32_t j = i + 1;
            while (j < end && _pieces[j].run == _pieces[i].run && _pieces[j].begin == _pieces[j - 1].end) ++j;
            TextSegment seg;
            seg.begin = _pieces[i].begin;
            seg.end = _pieces[j - 1].end;
            seg.x = lx;
            seg.width = measure(s.substr(seg.begin, seg.end - seg.begin));
            seg.colored = text.runs[_pieces[i].run].colored;
            seg.color = text.runs[_pieces[i].run].color;
            segments.push_back(seg);
            lx += seg.width;
            i = j;
        }
        line.segmentCount = static_cast<std::uint32_t>(segments.size()) - line.firstSegment;
        line.width = lx;
        lines.push_back(line);
    }
}

}  // namespace rs
