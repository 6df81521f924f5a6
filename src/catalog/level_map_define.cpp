/*
 * Builds the layout table of the map segments and looks segments up by key. Build lays out the
 * numbers from 0 to 162 except 35 by rule, then AddMeasured replaces the ones whose layout is
 * known exactly. The rule takes node counts and base node flags from the lists here and its
 * variation from Scatter. The table is a static filled on first use and constant afterwards, so
 * pointers from Find stay valid while it lives.
 */
#include "catalog/level_map_define.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace torv::catalog {
namespace {

using Point = LevelMapDefine::LevelMapPoint;
using Template = LevelMapDefine::LevelMapTemplate;

constexpr int kLastSegment = 162;
constexpr int kMissingSegment = 35;  // never drawn; its number stays free
constexpr std::string_view kKeyPrefix = "prefab";

// A segment in neither this list nor the next gets one node, except 0, which gets none. The lists
// steer only the rule; measured segments carry their own points.
constexpr std::array kTwoPointSegments = {1,   6,   12,  14,  16,  21,  25,  34,  37,  41,  43,
                                          47,  50,  55,  58,  63,  78,  85,  93,  100, 105, 107,
                                          110, 113, 117, 121, 127, 135, 147, 153, 155, 157, 160};
constexpr std::array kThreePointSegments = {31, 68, 81, 91, 96, 124, 132, 138, 142, 150};

/// Points without a base node: (segment, point index).
constexpr std::array<std::array<int, 2>, 12> kNoBaseNode = {
    {{14, 0}, {51, 0}, {62, 0}, {105, 0}, {154, 0}, {68, 1}, {93, 1}, {142, 1}, {157, 1}, {81, 2}, {96, 2}, {124, 2}}};

constexpr float kMinHeight = 271.0f;
constexpr float kMaxHeight = 995.5135f;
constexpr float kMinX = -173.75f;
constexpr float kMaxX = 184.0f;
constexpr float kEdgeMargin = 70.0f;  // keeps nodes off the seams between segments
/// The drawn extremes: the shortest segment (one node) and the tallest (three).
constexpr int kShortestSegment = 99;
constexpr int kTallestSegment = 150;

int PointCount(int segment) {
    if (segment == 0) return 0;  // the camp entrance
    if (std::ranges::find(kTwoPointSegments, segment) != kTwoPointSegments.end()) return 2;
    if (std::ranges::find(kThreePointSegments, segment) != kThreePointSegments.end()) return 3;
    return 1;
}

bool HasBaseNode(int segment, int index) {
    return std::ranges::find(kNoBaseNode, std::array{segment, index}) == kNoBaseNode.end();
}

/// A fixed scatter in [0, 1) per segment and slot, so the path winds the same way every run.
float Scatter(int segment, int slot) {
    // Unsigned products wrap by definition, where int would overflow. The last remainder is at
    // most 9999, so the result tops out at 0.9999. Changing a constant here moves the rule-made
    // nodes.
    uint32_t h = static_cast<uint32_t>(segment) * 2654435761u ^ static_cast<uint32_t>(slot) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h % 10000u) / 10000.0f;
}

Point MakePoint(glm::vec2 position, glm::vec2 challenge, bool hasBaseNode) {
    // The challenge argument is ignored here, so callers may pass an empty one: segment 14's first
    // node keeps one position for both kinds of level.
    if (!hasBaseNode) return Point(position, position, false, {0, 0});
    return Point(position, challenge, true, challenge);
}

/// The drawn segments whose layout was measured from their artwork.
void AddMeasured(std::unordered_map<std::string, Template>& table) {
    table.insert_or_assign("prefab0", Template(856.4999f, {}));
    table.insert_or_assign("prefab1", Template(879.9939f, {MakePoint({6, -240}, {11.00009f, -217}, true),
                                                           MakePoint({129.1f, 54.00012f}, {125.0001f, 56}, true)}));
    table.insert_or_assign("prefab2", Template(309.4404f, {MakePoint({-1.999893f, 13.75024f}, {0, 24.75002f}, true)}));
    table.insert_or_assign("prefab14", Template(662.3498f, {MakePoint({-84.99999f, -118.6799f}, {}, false),
                                                            MakePoint({57.5f, 87}, {57.5f, 91.67f}, true)}));
    table.insert_or_assign("prefab31", Template(791.0059f, {MakePoint({105, -154}, {109.5f, -155.802f}, true),
                                                            MakePoint({-94, 3}, {-94, 34.5f}, true),
                                                            MakePoint({86, 198}, {86, 229.5f}, true)}));
    table.insert_or_assign("prefab36", Template(274.9744f, {MakePoint({-6, -3}, {-1.700073f, 36.30005f}, true)}));
    table.insert_or_assign("prefab162",
                           Template(338.6797f, {MakePoint({-16.69995f, 15.35986f}, {0, 18.15967f}, true)}));
}

/// A segment laid out by rule: taller with more nodes, nodes evenly up its height, swinging
/// from side to side, the challenge node a little above and beside the normal one.
Template MakeSegment(int segment) {
    const int count = PointCount(segment);
    const float base = count == 3 ? 720.0f : count == 2 ? 560.0f : kMinHeight;
    // The two extremes skip the scatter to hit their limits exactly. The others start at base and
    // gain less than 260, so a two-node segment lies between 560 and 820.
    const float height = segment == kShortestSegment  ? kMinHeight
                         : segment == kTallestSegment ? kMaxHeight
                                                      : std::min(kMaxHeight, base + Scatter(segment, 0) * 260.0f);
    std::vector<Point> points;
    const float usable = height - 2 * kEdgeMargin;
    for (int i = 0; i < count; ++i) {
        // Each node sits in the middle of its equal share of the usable height, with 0 at the
        // centre. Segment 99 has 271 - 140 = 131 usable, so its node lands at -65.5 + 65.5 = 0.
        const float y = -usable / 2 + usable * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float side = (segment + i) % 2 == 0 ? -1.0f : 1.0f;
        const float x = std::clamp(side * (40.0f + Scatter(segment, i + 1) * 110.0f), kMinX, kMaxX);
        // Slots 0, 1 to 3, 10 to 12 and 20 to 22 keep the draws for height, x and the two offsets
        // apart; more than nine nodes would make them overlap.
        const glm::vec2 offset{-18.0f + Scatter(segment, i + 10) * 38.0f, 5.0f + Scatter(segment, i + 20) * 25.0f};
        points.push_back(MakePoint({x, y}, glm::vec2{x, y} + offset, HasBaseNode(segment, i)));
    }
    return Template(height, std::move(points));
}

std::unordered_map<std::string, Template> Build() {
    std::unordered_map<std::string, Template> table;
    for (int segment = 0; segment <= kLastSegment; ++segment) {
        if (segment == kMissingSegment) continue;
        table.insert_or_assign(std::string(kKeyPrefix) + std::to_string(segment), MakeSegment(segment));
    }
    // Must follow the loop: insert_or_assign overwrites, so the rule would otherwise replace the
    // measured layouts.
    AddMeasured(table);
    return table;
}

}  // namespace

const std::unordered_map<std::string, LevelMapDefine::LevelMapTemplate>& LevelMapDefine::LevelMapTemplates() {
    static const std::unordered_map<std::string, LevelMapTemplate> table = Build();
    return table;
}

const LevelMapDefine::LevelMapTemplate* LevelMapDefine::Find(std::string_view key) {
    const auto& table = LevelMapTemplates();
    // The match is exact, letter case included: "prefab35" and "Prefab1" both give null.
    const auto it = table.find(std::string(key));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace torv::catalog
