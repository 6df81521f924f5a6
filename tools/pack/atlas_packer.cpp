#include "pack/atlas_packer.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstring>

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wsign-compare"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma clang diagnostic pop

namespace torv::pack {

namespace {

int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

/// A full cell keeps power-of-two sides, so that full cells of one height share a page; the last
/// one ends where its frames do.
int SideFor(int used, bool last) {
    return last ? (used + kAtlasSideStep - 1) / kAtlasSideStep * kAtlasSideStep : PowerOfTwoAtLeast(used);
}

/// Copies the picture to (x, y) and repeats its outer rows and columns into the padding.
void Blit(AtlasPage& page, const Picture& pic, int x, int y) {
    const auto src = [&](int sx, int sy) {
        sx = std::clamp(sx, 0, pic.width - 1);
        sy = std::clamp(sy, 0, pic.height - 1);
        return &pic.rgba[(static_cast<std::size_t>(sy) * pic.width + sx) * 4];
    };
    for (int dy = -kAtlasPadding; dy < pic.height + kAtlasPadding; ++dy) {
        const int py = y + dy;
        if (py < 0 || py >= page.height) continue;
        for (int dx = -kAtlasPadding; dx < pic.width + kAtlasPadding; ++dx) {
            const int px = x + dx;
            if (px < 0 || px >= page.width) continue;
            std::memcpy(&page.rgba[(static_cast<std::size_t>(py) * page.width + px) * 4], src(dx, dy), 4);
        }
    }
}

/// Lays full cells of equal height side by side, up to `kAtlasCellsPerPage` a page. A cell's offset
/// is a multiple of its own width, itself a power of two, so every mip level's blocks stay within
/// one cell and a picture's texels at every level are those it had on a page of its own.
std::vector<AtlasPage> JoinCells(std::vector<AtlasPage> cells) {
    std::vector<AtlasPage> pages;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t end = i + 1;
        while (end < cells.size() && end - i < static_cast<std::size_t>(kAtlasCellsPerPage) &&
               cells[end].width == kAtlasPageSize && cells[end].height == cells[i].height &&
               cells[i].width == kAtlasPageSize)
            ++end;
        // Only a power-of-two count of cells keeps the page's width a power of two.
        while (end - i > 1 && (end - i) & (end - i - 1)) --end;
        if (end == i + 1) {
            pages.push_back(std::move(cells[i]));
            i = end;
            continue;
        }
        AtlasPage page;
        page.width = kAtlasPageSize * static_cast<int>(end - i);
        page.height = cells[i].height;
        page.rgba.assign(static_cast<std::size_t>(page.width) * page.height * 4, 0);
        for (std::size_t c = i; c < end; ++c) {
            const int offset = kAtlasPageSize * static_cast<int>(c - i);
            const AtlasPage& cell = cells[c];
            for (int y = 0; y < cell.height; ++y)
                std::memcpy(&page.rgba[(static_cast<std::size_t>(y) * page.width + offset) * 4],
                            &cell.rgba[static_cast<std::size_t>(y) * cell.width * 4],
                            static_cast<std::size_t>(cell.width) * 4);
            for (PlacedFrame frame : cell.frames) {
                frame.x += offset;
                page.frames.push_back(std::move(frame));
            }
        }
        std::sort(page.frames.begin(), page.frames.end(),
                  [](const PlacedFrame& a, const PlacedFrame& b) { return a.name < b.name; });
        pages.push_back(std::move(page));
        i = end;
    }
    return pages;
}

}  // namespace

std::vector<AtlasPage> PackAtlas(std::span<const AtlasSprite> sprites) {
    std::vector<const AtlasSprite*> waiting;
    for (const auto& s : sprites) waiting.push_back(&s);
    // Tall ones first pack tighter; names break ties so pages come out the same every run.
    std::sort(waiting.begin(), waiting.end(), [](const AtlasSprite* a, const AtlasSprite* b) {
        if (a->picture->height != b->picture->height) return a->picture->height > b->picture->height;
        return a->name < b->name;
    });

    std::vector<AtlasPage> pages;
    while (!waiting.empty()) {
        std::vector<stbrp_node> nodes(kAtlasPageSize);
        stbrp_context ctx;
        stbrp_init_target(&ctx, kAtlasPageSize, kAtlasPageSize, nodes.data(), static_cast<int>(nodes.size()));
        std::vector<stbrp_rect> rects(waiting.size());
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = waiting[i]->picture->width + 2 * kAtlasPadding;
            rects[i].h = waiting[i]->picture->height + 2 * kAtlasPadding;
        }
        stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));

        AtlasPage page;
        int usedW = 1, usedH = 1;
        bool last = true;
        for (const auto& r : rects) {
            if (r.was_packed) usedW = std::max(usedW, r.x + r.w), usedH = std::max(usedH, r.y + r.h);
            last = last && r.was_packed;
        }
        page.width = SideFor(usedW, last);
        page.height = SideFor(usedH, last);
        page.rgba.assign(static_cast<std::size_t>(page.width) * page.height * 4, 0);

        std::vector<const AtlasSprite*> rest;
        for (const auto& r : rects) {
            const AtlasSprite* s = waiting[static_cast<std::size_t>(r.id)];
            if (!r.was_packed) {
                rest.push_back(s);
                continue;
            }
            const int x = r.x + kAtlasPadding, y = r.y + kAtlasPadding;
            Blit(page, *s->picture, x, y);
            page.frames.push_back(
                {s->name, x, y, s->picture->width, s->picture->height, s->picture->pivot, s->picture->border});
        }
        if (page.frames.empty()) break;  // nothing fits: the stage refuses such pictures before
        std::sort(page.frames.begin(), page.frames.end(),
                  [](const PlacedFrame& a, const PlacedFrame& b) { return a.name < b.name; });
        pages.push_back(std::move(page));
        waiting = std::move(rest);
    }
    return JoinCells(std::move(pages));
}

std::string DescribeAtlas(const AtlasPage& page, std::string_view pageEntry) {
    std::string text = fmt::format("page {}\n", pageEntry);
    for (const auto& f : page.frames)
        text += fmt::format("{}\t{} {} {} {} {} {} {} {} {} {}\n", f.name, f.x, f.y, f.width, f.height, f.pivot.x,
                            f.pivot.y, f.border.x, f.border.y, f.border.z, f.border.w);
    return text;
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

}  // namespace torv::pack
