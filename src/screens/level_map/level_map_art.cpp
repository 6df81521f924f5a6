#include "screens/level_map/level_map_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "engine/assets/bundles.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace torv::screens::level_map {

namespace {
constexpr std::string_view kAtlasPrefix = "atlas/", kArtPrefix = "art/";

/// The scenery that may stand beside a segment: small things of its own ground, repeated without
/// looking copied. The path, the spots, water and buildings stay as painted.
constexpr std::array<std::string_view, 11> kSideScenery{
    "levelmap/bush",     "levelmap/pine",      "levelmap/flowers",    "levelmap/rock",
    "levelmap/mushroom", "levelmap/snowdrift", "levelmap/tree_round", "levelmap/snow_pine",
    "levelmap/shell",    "levelmap/palm",      "levelmap/crystal"};
/// Only scenery this far from the centre counts as a side's, and copies keep this far inside
/// the segment's top and bottom, so none stands on a neighbour's ground.
constexpr float kSideFrom = 120, kEndMargin = 60;
/// How far up or down a copy stands from its original, by turns, and the room kept round it in
/// its band.
constexpr float kCopyRise = 130, kBandPadding = 10;
/// Where across its band a copy stands, by turns: a third in, the middle, two thirds in.
constexpr std::array<float, 3> kAcross{0.35f, 0.5f, 0.65f};
/// Names of the copies.
constexpr std::string_view kCopyPrefix = "Side";

bool IsSideScenery(const Node& child) {
    const Image* image = child.TryGet<Image>();
    return image && std::ranges::find(kSideScenery, image->GetSprite()) != kSideScenery.end();
}
}  // namespace

core::AssetUri ArtUri(const core::IAssetUri& design) {
    std::string bundle = design.AssetPackName();
    if (bundle.starts_with(kAtlasPrefix)) bundle = std::string(kArtPrefix) + bundle.substr(kAtlasPrefix.size());
    return core::AssetUri(bundle, design.AssetName());
}

core::AssetUri LevelItemIconUri(std::string_view icon) {
    return ArtUri(core::AssetUri(catalog::ResDefine::AtlasLevelmapnewItem::Bundle, icon));
}

bool PictureExists(const core::AssetUri& art) {
    const std::string& bundle = art.AssetPackName();
    if (art.AssetName().empty() || !Bundles::IsInitialized() || !Bundles::GetManifest().Find(bundle)) return false;
    const BundleResult opened = Bundles::Open(bundle);
    if (!opened.handle) return false;
    // Pictures are known by their sheet's folder and name once the sheet is open.
    const std::string folder = bundle.starts_with(kArtPrefix) ? bundle.substr(kArtPrefix.size()) : bundle;
    return Sprites::Find(folder + "/" + art.AssetName()) != nullptr;
}

core::AssetUri FirstPacked(std::initializer_list<core::AssetUri> pictures) {
    for (const core::AssetUri& picture : pictures)
        if (PictureExists(picture)) return picture;
    return pictures.size() > 0 ? *pictures.begin() : core::AssetUri();
}

void FillViewWidth(Node& segment, float viewWidth) {
    const RectTransform* own = segment.TryGet<RectTransform>();
    if (!own) return;
    const Rect box = own->GetRect();
    const float band = (viewWidth - box.size.x) / 2;
    if (band <= 0) return;
    std::vector<Node*> scenery;
    for (const auto& child : segment.Children()) {
        RectTransform* rect = child->TryGet<RectTransform>();
        if (!rect) continue;
        // The ground stretches across the segment: it reaches across the view instead.
        if (rect->GetAnchorMin().x == 0 && rect->GetAnchorMax().x == 1) {
            rect->SetSizeDelta(rect->GetSizeDelta() + glm::vec2(2 * band, 0));
            continue;
        }
        if (IsSideScenery(*child) && std::abs(child->GetLocalPosition().x) >= kSideFrom) scenery.push_back(child.get());
    }
    // What stands on the segment already, as boxes in its space: what it paints, then the copies.
    std::vector<Rect> taken;
    for (const auto& child : segment.Children())
        if (const RectTransform* rect = child->TryGet<RectTransform>();
            rect && !(rect->GetAnchorMin().x == 0 && rect->GetAnchorMax().x == 1)) {
            const Rect r = rect->GetRect();
            taken.push_back({glm::vec2(child->GetLocalPosition()) + r.min, r.size});
        }
    const auto overlaps = [&](const Rect& r) {
        return std::ranges::any_of(taken, [&](const Rect& o) {
            return r.min.x < o.Max().x && o.min.x < r.Max().x && r.min.y < o.Max().y && o.min.y < r.Max().y;
        });
    };
    const float low = box.min.y + kEndMargin, high = box.Max().y - kEndMargin;
    int turn = 0;
    for (Node* original : scenery) {
        const glm::vec3 at = original->GetLocalPosition();
        const float side = at.x < 0 ? -1.0f : 1.0f;
        const float edge = side < 0 ? box.min.x : box.Max().x;
        // Shrunk where the band is narrow; never mirrored, which would turn its light round.
        const glm::vec2 size = original->Get<RectTransform>()->GetSize();
        const float fit = std::min(1.0f, (band - 2 * kBandPadding) / std::max(size.x, 1.0f));
        const glm::vec2 shown = size * fit;
        // Wholly inside the band, neither on the painted land nor past the view's edge.
        const float in = std::clamp(band * kAcross[static_cast<std::size_t>(turn) % kAcross.size()],
                                    kBandPadding + shown.x / 2, band - kBandPadding - shown.x / 2);
        const float x = edge + side * in;
        // Above its original or below it, by turns, whichever is free; else none.
        const float rise = turn % 2 == 0 ? kCopyRise : -kCopyRise;
        std::optional<Rect> place;
        for (const float y : {at.y + rise, at.y - rise}) {
            const float clamped = std::clamp(y, low + shown.y / 2, high - shown.y / 2);
            const Rect r{glm::vec2(x, clamped) - shown / 2.0f, shown};
            if (!overlaps(r)) {
                place = r;
                break;
            }
        }
        const int index = turn++;
        if (!place) continue;
        taken.push_back(*place);
        const Ref<Node> copy = original->Clone(Ref<Node>(&segment));
        copy->SetName(fmt::format("{}{}", kCopyPrefix, index));
        copy->SetLocalPosition(glm::vec3(place->Center(), at.z));
        copy->SetLocalScale(original->GetLocalScale() * glm::vec3(fit, fit, 1));
        // Drawn where its original is, after the ground.
        copy->SetSiblingIndex(original->GetSiblingIndex());
    }
}

}  // namespace torv::screens::level_map
