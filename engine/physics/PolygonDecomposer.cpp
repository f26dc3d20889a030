/*
 * Tests and cuts polygons using the sign of a cross product, positive for a left turn. Triangulate
 * orders the corners counter-clockwise as indices in `scratch`, then clips one ear at a time until
 * three corners remain.
 */
#include "engine/physics/PolygonDecomposer.h"

namespace rs {
namespace {
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on the border count as inside so no ear swallows a touching vertex.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

float PolygonDecomposer::SignedArea2(std::span<const Vec2> points) {
    float area = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

bool PolygonDecomposer::IsConvex(std::span<const Vec2> points) {
    const std::size_t n = points.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        // A straight run has no turn, so it neither sets nor breaks the sign; points all on one
        // line leave it 0 and count as not convex.
        if (c == 0) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

bool PolygonDecomposer::Triangulate(std::span<const Vec2> points, std::vector<Triangle>& out,
                                    std::vector<int>& scratch) {
    const int n = static_cast<int>(points.size());
    if (n < 3) return false;
    scratch.clear();
    const bool ccw = SignedArea2(points) > 0;
    // Four clockwise points are listed as 3, 2, 1, 0, so the tests below can take a positive cross
    // product as a convex corner.
    for (int i = 0; i < n; ++i) scratch.push_back(ccw ? i : n - 1 - i);

    int guard = 0;
    std::size_t i = 0;
    while (scratch.size() > 3) {
        const std::size_t m = scratch.size();
        const Vec2 a = points[static_cast<std::size_t>(scratch[(i + m - 1) % m])];
        const Vec2 b = points[static_cast<std::size_t>(scratch[i % m])];
        const Vec2 c = points[static_cast<std::size_t>(scratch[(i + 1) % m])];
        bool ear = Cross(a, b, c) > 0;
        for (std::size_t k = 0; ear && k < m; ++k) {
            const std::size_t prev = (i + m - 1) % m, next = (i + 1) % m;
            if (k == prev || k == i % m || k == next) continue;
            const Vec2 p = points[static_cast<std::size_t>(scratch[k])];
            // Compared by value, so another corner at the same place as one of the ear's own does
            // not block it.
            if (p == a || p == b || p == c) continue;
            if (InTriangle(p, a, b, c)) ear = false;
        }
        if (ear) {
            out.push_back({a, b, c});
            scratch.erase(scratch.begin() + static_cast<std::ptrdiff_t>(i % m));
            guard = 0;
            // After the erase `i` already names the following corner; it wraps only when the last
            // one was cut.
            if (i >= scratch.size()) i = 0;
        } else {
            i = (i + 1) % m;
            // Counts failures since the last cut; more than `m` means each remaining corner was
            // tried without success.
            if (++guard > static_cast<int>(m)) return false;  // no ear: self-crossing or degenerate
        }
    }
    const Vec2 a = points[static_cast<std::size_t>(scratch[0])];
    const Vec2 b = points[static_cast<std::size_t>(scratch[1])];
    const Vec2 c = points[static_cast<std::size_t>(scratch[2])];
    // Three corners left on a line add no triangle, yet the result is still true.
    if (Cross(a, b, c) > 0) out.push_back({a, b, c});
    return true;
}

}  // namespace rs
