/*
 * Finds a cheap convex polygon around the pixels of a frame that show, so that less empty area is
 * drawn. `TraceOutline` takes the outermost non-transparent pixels of each row, `Hull` wraps their
 * corners, and `Simplify` cuts edges away while weighing area against the number of quads. The
 * work is done in pixels with y up from the frame's bottom left; the result is stored as fractions
 * of the frame. `Quad` then hands the polygon out as a fan of quads.
 */
#include "engine/render/sprite_outline.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace torv {

namespace {

using Point = glm::dvec2;

/// What one more quad costs, as a share of the frame's rectangle: a triangle's set-up against the
/// pixels it saves.
constexpr double kQuadCost = 0.04;
constexpr std::uint8_t kFullAlpha = 255;
constexpr double kInside = 1e-6;  // slack for corners that land on the rectangle's edge

// Positive when v turns counter-clockwise from u, with y up.
double Cross(Point u, Point v) {
    return u.x * v.y - u.y * v.x;
}

/// Andrew's monotone chain: the convex hull, counter-clockwise, without collinear points.
std::vector<Point> Hull(std::vector<Point> points) {
    // The sort also brings equal points together for `unique`; neighbouring rows often share
    // corners.
    std::sort(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Point> hull(points.size() * 2);
    std::size_t k = 0;
    // The lower chain, left to right: a corner that doesn't turn left is dropped.
    for (const Point& p : points) {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0) --k;
        hull[k++] = p;
    }
    // The upper chain comes back from the last point but one; `lower` keeps it from popping the
    // finished lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, which is already first.
    hull.resize(k - 1);
    return hull;
}

// The shoelace sum, positive for counter-clockwise corners.
double Area(const std::vector<Point>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) twice += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return twice / 2;
}

/// Cutting the edge from corner i to i + 1 away, by extending its neighbours until they meet: where
/// they meet and the area that adds. False when they part, or meet outside the frame.
bool CutEdge(const std::vector<Point>& p, std::size_t i, Point size, Point& meet, double& added) {
    const std::size_t n = p.size();
    const Point a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n], d = p[(i + 2) % n];
    const Point forward = b - a, backward = c - d;
    const double den = Cross(forward, backward);
    // The neighbours are parallel and never meet.
    if (std::abs(den) < 1e-12) return false;
    const Point gap = c - b;
    // Solves b + t * forward = c + s * backward. With a (4, 0), b (4, 3), c (3, 4), d (0, 4), both
    // are 1/3: they meet at (4, 4), adding a triangle of 0.5.
    const double t = Cross(gap, backward) / den, s = Cross(gap, forward) / den;
    if (t <= 0 || s <= 0) return false;
    meet = b + t * forward;
    if (meet.x < -kInside || meet.y < -kInside || meet.x > size.x + kInside || meet.y > size.y + kInside) return false;
    meet = glm::clamp(meet, Point(0), size);
    added = std::abs(Cross(c - b, meet - b)) / 2;
    return true;
}

/// The cheapest polygon of at most kMaxPoints corners around `hull`, or an empty one when the
/// rectangle is as cheap.
std::vector<Point> Simplify(std::vector<Point> polygon, Point size) {
    const double rectangle = size.x * size.y;
    const auto cost = [&](const std::vector<Point>& p, double area) {
        // A fan of n corners has n - 2 triangles, two to a quad, rounded up: 4 corners take 1
        // quad, 5 or 6 take 2.
        const std::size_t quads = p.size() < 3 ? 1 : (p.size() - 1) / 2;
        return area / rectangle + kQuadCost * static_cast<double>(quads);
    };
    std::vector<Point> best;
    // The plain rectangle's cost, 1.04. Six corners over 0.97 of it cost 1.05 and lose; four over
    // 0.9 cost 0.94 and win.
    double bestCost = 1 + kQuadCost;
    double area = Area(polygon);
    // Each round removes one corner and only adds area, so the polygon still holds the whole hull.
    // The best is remembered, as later rounds may cost more.
    while (polygon.size() >= 3) {
        if (polygon.size() <= SpriteOutline::kMaxPoints && cost(polygon, area) < bestCost) {
            best = polygon;
            bestCost = cost(polygon, area);
        }
        if (polygon.size() == 3) break;
        std::size_t cheapest = polygon.size();
        Point cheapestMeet{0};
        double cheapestAdded = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            Point meet;
            double added = 0;
            if (CutEdge(polygon, i, size, meet, added) && (cheapest == polygon.size() || added < cheapestAdded)) {
                cheapest = i;
                cheapestMeet = meet;
                cheapestAdded = added;
            }
        }
        if (cheapest == polygon.size()) break;
        // The meeting point replaces corner i and corner i + 1 goes; the modulo makes that corner
        // 0 when i is the last.
        polygon[cheapest] = cheapestMeet;
        polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>((cheapest + 1) % polygon.size()));
        area += cheapestAdded;
    }
    return best;
}

}  // namespace

std::array<glm::vec2, 4> SpriteOutline::Quad(std::size_t q) const {
    // Without a polygon the whole frame is drawn.
    if (count < 3) return {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    const auto corner = [&](std::size_t i) { return points[std::min<std::size_t>(i, count - 1u)]; };
    // Quad 1 takes corners 0, 3, 4, 5. With only five corners the last repeats, and its second
    // triangle has no area.
    return {points[0], corner(2 * q + 1), corner(2 * q + 2), corner(2 * q + 3)};
}

SpriteOutline TraceOutline(std::span<const std::uint8_t> rgba, int pageWidth, glm::ivec2 at, glm::ivec2 size,
                           int margin) {
    SpriteOutline outline;
    // A frame past the right edge would read on into the next row of the page, so the width is
    // checked as well as the buffer's size.
    if (size.x <= 0 || size.y <= 0 || at.x < 0 || at.y < 0 || at.x + size.x > pageWidth ||
        rgba.size() < static_cast<std::size_t>(pageWidth) * static_cast<std::size_t>(at.y + size.y) * 4)
        return outline;
    const auto alpha = [&](int x, int row) {
        return rgba[(static_cast<std::size_t>(at.y + row) * static_cast<std::size_t>(pageWidth) +
                     static_cast<std::size_t>(at.x + x)) *
                        4 +
                    3];
    };
    const Point frame(size);
    // Margins stop at the frame's edge, so the outline never reaches into what lies beside it on
    // the page.
    const auto clamped = [&](double x, double y) { return glm::clamp(Point(x, y), Point(0), frame); };
    std::vector<Point> points;
    bool opaque = true;
    glm::ivec2 shownMin(size), shownMax(0);  // in pixels from the frame's top left
    for (int row = 0; row < size.y; ++row) {
        int left = 0;
        while (left < size.x && alpha(left, row) == 0) ++left;
        if (left == size.x) {
            opaque = false;
            continue;
        }
        // Needs no bound: the pixel at `left` shows and stops it.
        int right = size.x - 1;
        while (alpha(right, row) == 0) --right;
        shownMin = glm::min(shownMin, glm::ivec2(left, row));
        shownMax = glm::max(shownMax, glm::ivec2(right + 1, row + 1));
        if (opaque)
            for (int x = 0; x < size.x && opaque; ++x) opaque = alpha(x, row) == kFullAlpha;
        // Rows run down the page; the outline's y runs up from the frame's bottom.
        const double y = size.y - 1 - row;
        // The hull covers all between these four corners, so gaps inside a row don't matter. In a
        // frame 10 high, row 2 has y 7; margin 1 stretches it from 6 to 9.
        points.push_back(clamped(left - margin, y - margin));
        points.push_back(clamped(left - margin, y + 1 + margin));
        points.push_back(clamped(right + 1 + margin, y - margin));
        points.push_back(clamped(right + 1 + margin, y + 1 + margin));
    }
    outline.opaque = opaque;
    // A wholly transparent frame also leaves here, with no corners and not opaque.
    if (opaque || points.empty()) return outline;
    // Turns rows into heights: in a frame 10 high, rows 2 to 5 become 0.4 to 0.8. The margin isn't
    // included.
    outline.shownMin = glm::vec2(shownMin.x, size.y - shownMax.y) / glm::vec2(size);
    outline.shownMax = glm::vec2(shownMax.x, size.y - shownMin.y) / glm::vec2(size);
    const std::vector<Point> polygon = Simplify(Hull(std::move(points)), frame);
    outline.count = static_cast<std::uint8_t>(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i) outline.points[i] = glm::vec2(polygon[i] / frame);
    return outline;
}

}  // namespace torv
