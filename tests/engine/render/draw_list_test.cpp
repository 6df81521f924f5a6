#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <array>

namespace torv {
namespace {

/// A quad over the unit square, whose texture coordinate tells which one it was. All of them
/// overlap, so none may be drawn out of its sorted place.
std::array<Vertex, 4> Tagged(float tag, glm::vec2 at = {0, 0}) {
    std::array<Vertex, 4> q{};
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) q[i] = Vertex{at + corners[i], {tag, 0}, {}};
    return q;
}

std::vector<float> Tags(const DrawList& list) {
    std::vector<float> tags;
    const auto v = list.Vertices();
    for (std::size_t i = 0; i < v.size(); i += 4) tags.push_back(v[i].uv.x);
    return tags;
}

const Texture* const kPageA = reinterpret_cast<const Texture*>(0x10);
const Texture* const kPageB = reinterpret_cast<const Texture*>(0x20);

TEST(DrawList, SortsByOrderThenDepthThenTreeKeepingInsertionForTies) {
    DrawList list;
    list.AddQuad({5, 0, 0}, kPageA, Material::Default, Tagged(1));
    list.AddQuad({-3, 0, 1}, kPageA, Material::Default, Tagged(2));
    list.AddQuad({5, 2.0f, 2}, kPageA, Material::Default, Tagged(3));  // farther: before tag 1
    list.AddQuad({5, 0, 0}, kPageB, Material::Default, Tagged(4));     // ties with tag 1: stays after it
    list.AddQuad({0, -1.0f, 7}, kPageA, Material::Default, Tagged(5));
    list.AddQuad({0, -1.0f, 6}, kPageA, Material::Default, Tagged(6));
    list.Sort();
    EXPECT_EQ(Tags(list), (std::vector<float>{2, 6, 5, 3, 1, 4}));
}

/// The renderer's walk hands quads over in tree order; the sort then only groups by order and depth.
TEST(DrawList, SortsAWalksQuadsByOrderAndDepthKeepingTreeOrder) {
    DrawList list;
    const struct {
        int order;
        float depth;
    } quads[] = {{5, 0}, {-3, 0}, {5, 2}, {5, 0}, {0, 0}, {-3, 0}, {0, 1}};
    for (std::uint32_t i = 0; i < std::size(quads); ++i)
        list.AddQuad({quads[i].order, quads[i].depth, i}, i % 2 ? kPageA : kPageB, Material::Default, Tagged(i));
    list.Sort();
    EXPECT_EQ(Tags(list), (std::vector<float>{1, 5, 6, 4, 2, 0, 3}));
}

TEST(DrawList, MergesNeighboursThatShareTextureMaterialAndClip) {
    DrawList list;
    for (int i = 0; i < 50; ++i)
        list.AddQuad({0, 0, static_cast<std::uint32_t>(i)}, kPageA, Material::Default, Tagged(i));
    list.AddQuad({1, 0, 50}, kPageA, Material::HsvShift, Tagged(50));
    list.PushClip({{0, 0}, {1, 1}});
    list.AddQuad({2, 0, 51}, kPageA, Material::HsvShift, Tagged(51));
    list.PopClip();
    list.AddQuad({3, 0, 52}, kPageB, Material::HsvShift, Tagged(52));
    list.Sort();
    ASSERT_EQ(list.Batches().size(), 4u);
    EXPECT_EQ(list.Batches()[0].vertexCount, 200u);
    EXPECT_NE(list.Batches()[1].clip, list.Batches()[2].clip);
}

/// Grey is the default material with its vertices marked: grey and coloured pictures of a page
/// alternating along a row are one call, each quad keeping its own look.
TEST(DrawList, GreyQuadsJoinTheDefaultCallMarkedInTheirVertices) {
    DrawList list;
    for (std::uint32_t i = 0; i < 6; ++i)
        list.AddQuad({0, 0, i}, kPageA, i % 2 ? Material::Grey : Material::Default, Tagged(static_cast<float>(i)));
    list.Sort();
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].material, Material::Default);
    const auto v = list.Vertices();
    ASSERT_EQ(v.size(), 24u);
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].param[3], (i / 4) % 2 ? 255 : 0) << "vertex " << i;
}

/// Pictures of two pages alternating along a row: those that overlap nothing drawn in between join
/// the earlier call of their page; one that overlaps keeps its place.
TEST(DrawList, GathersPagesAcrossBatchesThatDoNotOverlap) {
    DrawList list;
    const struct {
        const Texture* page;
        glm::vec2 at;
    } quads[] = {{kPageA, {0, 0}}, {kPageB, {2, 0}},       {kPageA, {4, 0}},
                 {kPageB, {6, 0}}, {kPageA, {6.5f, 0.5f}},  // over the last B: stays after it
                 {kPageB, {9, 0}}};
    for (std::uint32_t i = 0; i < std::size(quads); ++i)
        list.AddQuad({0, 0, i}, quads[i].page, Material::Default, Tagged(static_cast<float>(i), quads[i].at));
    list.Sort();
    EXPECT_EQ(Tags(list), (std::vector<float>{0, 2, 1, 3, 5, 4}));
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[0].texture, kPageA);
    EXPECT_EQ(list.Batches()[1].vertexCount, 12u);
    EXPECT_EQ(list.Batches()[2].texture, kPageA);
}

/// A call may gather a later quad of its page that overlaps nothing in between, and then holds
/// the keys of both; a barrier keeps quads above it out of calls opened at or below it.
TEST(DrawList, ABarrierKeepsLaterQuadsOutOfCallsBelowIt) {
    const std::uint64_t none = ~std::uint64_t{0};
    const struct {
        std::uint64_t barrier;
        std::vector<float> tags;
        std::size_t batches;
    } cases[] = {{none, {0, 2, 1}, 2}, {PrimaryKey({0, 0, 0}), {0, 1, 2}, 3}};
    for (const auto& [barrier, tags, batches] : cases) {
        DrawList list;
        list.SetBarrier(barrier);
        list.AddQuad({0, 0, 0}, kPageA, Material::Default, Tagged(0, {0, 0}));
        list.AddQuad({1, 0, 1}, kPageB, Material::Default, Tagged(1, {2, 0}));
        list.AddQuad({2, 0, 2}, kPageA, Material::Default, Tagged(2, {4, 0}));
        list.Sort();
        EXPECT_EQ(Tags(list), tags) << batches;
        ASSERT_EQ(list.Batches().size(), batches);
        ASSERT_EQ(list.BatchKeys().size(), batches);
        EXPECT_EQ(list.BatchKeys()[0].first, PrimaryKey({0, 0, 0}));
        EXPECT_EQ(list.BatchKeys()[0].last, PrimaryKey({batches == 2 ? 2 : 0, 0, 0}));
        EXPECT_EQ(list.BatchKeys().back().first, PrimaryKey({batches == 2 ? 1 : 2, 0, 0}));
    }
}

TEST(DrawList, NestedClipsShowOnlyWhatBothShow) {
    DrawList list;
    list.PushClip({{0, 0}, {4, 4}});
    list.PushClip({{2, -1}, {6, 3}});
    list.AddQuad({}, kPageA, Material::Default, Tagged(0));
    list.PopClip();
    list.AddQuad({}, kPageA, Material::Default, Tagged(1));
    const ClipRect inner = list.Clips()[list.Batches()[0].clip];
    EXPECT_EQ(inner.min, glm::vec2(2, 0));
    EXPECT_EQ(inner.max, glm::vec2(4, 3));
    EXPECT_EQ(list.Clips()[list.Batches()[1].clip].max, glm::vec2(4, 4));
}

TEST(DrawList, ClearKeepsCapacitySoAStillFrameAllocatesNothing) {
    DrawList list;
    const auto fill = [&] {
        list.Clear();
        for (int i = 0; i < 300; ++i)
            list.AddQuad({300 - i, 0, static_cast<std::uint32_t>(i)}, i % 2 ? kPageA : kPageB, Material::Default,
                         Tagged(i));
        list.Sort();
    };
    fill();
    const Vertex* before = list.Vertices().data();
    fill();
    fill();  // the sort swaps two buffers: after an even number of frames the first is back
    EXPECT_EQ(list.Vertices().data(), before);
}

TEST(Colors, HexAndBytes) {
    const struct {
        const char* hex;
        Color32 expected;
    } cases[] = {{"#ff7552", {255, 117, 82, 255}},
                 {"3a2350cc", {58, 35, 80, 204}},
                 {"#12345", {255, 255, 255, 255}},
                 {"#zz0000", {255, 255, 255, 255}}};
    for (const auto& [hex, expected] : cases) EXPECT_EQ(ToColor32(ColorFromHex(hex)), expected) << hex;
    EXPECT_EQ(ToColor32({2.0f, -1.0f, 0.5f, 1}), (Color32{255, 0, 128, 255}));
}

}  // namespace
}  // namespace torv
