/*
 * Gathers shared questions about the current world and the one-shot effects played on it. The
 * world checks work from the current world's name, and ReportedOrigin builds on them to say where
 * an item came from. Most effect methods only choose an asset and pass through
 * PlayElementParticleSfx, which picks the layer and checks that the asset is there. The merge
 * burst and the move effect call SfxManager themselves but make the same check.
 */
#include "world/query/world_helper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include "catalog/npc_uri.h"
#include "catalog/res_define.h"
#include "core/assets/asset_pack_pool.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/core/fault.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "live_events/activity/activity_manager.h"
#include "sdk/abtest/data_ab_test_manager.h"
#include "ui/core/ui_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/factory/world_factory.h"
#include "world/records/item_from.h"

namespace torv::world {

using design_data::IDType;

namespace {

/// The merge burst's own clip.
constexpr std::string_view kMergeAnimation = "EffectElement_AppearNormal";
/// The longest a spark of life waits before it flies.
constexpr float kFlyMaxWait = 0.5f;
constexpr int kFullTurnDegrees = 360;
constexpr std::string_view kLevelMapScreen = "LevelMapUi";

/// Effects come from bundles; one that is not packed (or a run with no content) is not played.
bool CanPlayEffect(const core::AssetUri& uri) {
    // The pool is asked first, so no asset is looked up before it has been initialized.
    return core::AssetPackPool::GetInstance().IsInitialized() &&
           WorldFactory::HasAsset(uri.AssetPackName(), uri.AssetName());
}

}  // namespace

bool WorldHelper::IsCampWorld() {
    return WorldManager::GetCurrentWorldName() == design_data::Configure::Map::CampMapName;
}

bool WorldHelper::IsWorld() {
    return !WorldManager::GetCurrentWorldName().empty();
}

bool WorldHelper::IsActivityWorld() {
    const std::string name = WorldManager::GetCurrentWorldName();
    // Without this, a table row with an empty Map would match when there is no current world.
    if (name.empty()) return false;
    return std::ranges::any_of(design_data::ConfEvent::Data.Rows(),
                               [&](const design_data::ConfEvent& row) { return row.Map == name; });
}

bool WorldHelper::IsLevelWorld() {
    // A level is known only by what it is not: a named world that is neither the camp nor the Map
    // of a ConfEvent row. A new kind of world would count as a level until it is ruled out here.
    return WorldManager::HasWorld() && IsWorld() && !IsCampWorld() && !IsActivityWorld();
}

std::string WorldHelper::GetCurrentMapName() {
    auto* world = WorldManager::GetWorld();
    return world ? world->WorldName : std::string();
}

std::pair<std::uint8_t, std::string> WorldHelper::ReportedOrigin(std::uint8_t from, std::string fromDetail) {
    std::pair<std::uint8_t, std::string> origin{from, std::move(fromDetail)};
    // At most one of the two checks holds, since IsLevelWorld rules out activity worlds, so their
    // order does not matter. When neither does, as in a camp that no event uses, the caller's
    // origin goes back unchanged.
    if (IsLevelWorld()) origin = {static_cast<std::uint8_t>(ItemFrom::Level), GetCurrentMapName()};
    if (IsActivityWorld())
        origin = {static_cast<std::uint8_t>(ItemFrom::EventReward),
                  std::to_string(live_events::ActivityManager::GetCurrentActivityId())};
    return origin;
}

bool WorldHelper::IsLevelMap() {
    // Asks about a screen, not about the world: IsLevelWorld is the check for being inside a
    // level.
    return static_cast<bool>(ui::UIManager::FindUI(kLevelMapScreen));
}

core::AssetUri WorldHelper::GetABTestMapUri(std::string_view testName, std::string_view groupName, int index) {
    // The index is padded to five digits, so 7 gives "map00007.ld".
    return core::AssetUri(sdk::ABTestConfigure::FormatAssetUriPath(testName, groupName),
                          fmt::format("map{:05}.ld", index));
}

int WorldHelper::GetMergeListNewElementCount(int mergeElementId, std::span<const int> mergeResultList) {
    // For element 12 and the results {12, 12, 13} the count is 1. Repeats of another id are each
    // counted.
    return static_cast<int>(std::ranges::count_if(mergeResultList, [&](int id) { return id != mergeElementId; }));
}

void WorldHelper::PlayElementParticleSfx(glm::vec2 pos, bool isFront, const core::AssetUri& uri, bool isLoop,
                                         std::function<void()> finished,
                                         std::function<void(std::shared_ptr<core::ParticleSfx>)> callback) {
    const Ref<Node> layer =
        WorldManager::GetMapLayer(isFront ? WorldLayerType::ElementFront : WorldLayerType::ElementBack);
    // An effect that cannot play counts as finished at once, so a step waiting on `finished` still
    // goes on. `callback` is not called then, as there is no effect to hand over.
    if (!layer || !CanPlayEffect(uri)) {
        if (finished) finished();
        return;
    }
    core::SfxManager::PlayParticleSfxAsync(layer, &uri, std::move(callback), isLoop, pos, std::move(finished));
}

void WorldHelper::PlayDeliverBlessingFillAnimation(glm::vec2 pos, std::function<void()> finished) {
    PlayElementParticleSfx(pos, true, catalog::ResDefine::SfxWorld::EffCureBlock.Uri(), false, std::move(finished));
}

void WorldHelper::PlayDeliverBlessingUnlockAnimation(glm::vec2 pos) {
    // One effect goes on the front layer and the other on the back layer, both at the same point.
    PlayElementParticleSfx(pos, true, catalog::ResDefine::SfxWorld::EffDeadlyCureU1.Uri());
    PlayElementParticleSfx(pos, false, catalog::ResDefine::SfxWorld::EffDeadlyCureU2.Uri());
}

void WorldHelper::PlayUnlockStoneAnimation(glm::vec2 pos, std::function<void()> finished) {
    PlayElementParticleSfx(pos, true, catalog::ResDefine::SfxWorld::EffHomeUnlock.Uri(), false, std::move(finished));
}

void WorldHelper::PlayOpenOrbAnimation(glm::vec2 pos, std::function<void()> finished) {
    PlayElementParticleSfx(pos, true, catalog::ResDefine::SfxWorld::EffCommonBootyopen.Uri(), false,
                           std::move(finished));
}

void WorldHelper::PlayGenerateBlessingAnimation(glm::vec2 pos, std::function<void()> finished) {
    // Shares its asset with PlayOpenOrbAnimation, so a change to that asset shows in both.
    PlayElementParticleSfx(pos, true, catalog::ResDefine::SfxWorld::EffCommonBootyopen.Uri(), false,
                           std::move(finished));
}

void WorldHelper::PlaySellAnimation(glm::vec2 pos, std::function<void()> finished) {
    PlayElementParticleSfx(pos, true, catalog::ResDefine::SfxWorld::EffHomeSell.Uri(), false, std::move(finished));
}

void WorldHelper::PlayBoxOpenAnimation(glm::vec2 pos, std::function<void()> finished) {
    PlayElementParticleSfx(pos, true, catalog::ResDefine::SfxWorld::EffCommonBoxopen.Uri(), false, std::move(finished));
}

void WorldHelper::PlayElementCureAnimation(glm::vec2 pos, std::function<void()> finished) {
    PlayElementParticleSfx(pos, true, catalog::ResDefine::SfxWorld::EffectElementTapSuperHealer.Uri(), false,
                           std::move(finished));
}

void WorldHelper::PlayDeliverBlessingFlyAnimation(glm::vec2 beginPos, glm::vec2 endPos, float scale, float time,
                                                  std::function<void()> finished) {
    // Runs once the spark has been made. The spark loops, so the end of the flight, not the end of
    // the effect, has to call `finished`. The lambda is mutable because it moves `finished` on
    // into the sequence, which makes it good for one run.
    auto fly = [endPos, scale, time, finished](const std::shared_ptr<core::ParticleSfx>& spark) mutable {
        const Ref<Node> node = spark ? spark->GetTransform() : Ref<Node>();
        if (!node) {
            if (finished) finished();
            return;
        }
        node->SetLocalScale(glm::vec3(scale, scale, 1));
        // The random wait spreads out sparks that are sent together: with a time of 0.8, they
        // arrive between 0.8 and 1.3 after the start.
        Sequence::Create(node->GetLifeline())
            .AppendInterval(Random::Range(0.0f, kFlyMaxWait))
            .Append(Tween::MoveLocal(node, glm::vec3(endPos, 0), time))
            .AppendCallback([spark, finished = std::move(finished)] {
                // The captured handle keeps the spark until this point, where it must be stopped
                // by hand because it loops.
                if (finished) finished();
                core::SfxManager::StopSfx(spark, true);
            });
    };
    PlayElementParticleSfx(beginPos, true, catalog::ResDefine::SfxWorld::EffLifePower.Uri(), true, {}, std::move(fly));
}

void WorldHelper::PlayMergeAnimation(glm::vec2 pos, std::function<void()> finished) {
    const Ref<Node> layer = WorldManager::GetMapLayer(WorldLayerType::ElementFront);
    // This is a skeleton effect with a named clip, so it cannot go through PlayElementParticleSfx
    // and repeats its check, with `finished` called at once on failure.
    if (!layer || !CanPlayEffect(catalog::ResDefine::SfxWorld::EffCommonMerge.Uri())) {
        if (finished) finished();
        return;
    }
    core::SfxManager::PlaySkeletonSfxAsync(layer, &catalog::ResDefine::SfxWorld::EffCommonMerge.Uri(), {}, false, pos,
                                           std::string(kMergeAnimation), std::move(finished));
}

core::AssetUri WorldHelper::GetNpcAttackUri(int race) {
    // Race 3 gives "npc_3_attack".
    return core::AssetUri(catalog::ResDefine::SfxCombat::Bundle, fmt::format("npc_{}_attack", race));
}

bool WorldHelper::GetNpcUiActorUri(int npcId, core::AssetUri& uri) {
    const auto* row = design_data::ConfNpc::Get(npcId);
    if (!row || row->AssetPack.empty()) return false;
    // `uri` is written before the check, so it can hold a new value even when the result is false.
    // It is left alone only when the creature has no row or no pack.
    uri = GetNpcUIActorUri(row->AssetPack);
    return CanPlayEffect(uri);
}

bool WorldHelper::IsEffectPacked(const core::AssetUri& uri) {
    return CanPlayEffect(uri);
}

void WorldHelper::PlayMoveEffect(core::Tile tilePos) {
    auto* world = WorldManager::GetWorld();
    if (!world) return;
    const Ref<Node> layer = world->GetMapLayer(WorldLayerType::Element);
    if (layer && CanPlayEffect(catalog::ResDefine::SfxWorld::EffTransferItem.Uri()))
        core::SfxManager::PlayParticleSfx(layer, &catalog::ResDefine::SfxWorld::EffTransferItem.Uri(), false,
                                          world->GetTileWorldPosWithIndex(tilePos));
    // The sound does not depend on the effect: it plays even when the layer or the asset is
    // missing, but not without a world.
    core::AudioManager::PlaySound(&design_data::Configure::Audio::World::ElementClickMoveUri);
}

glm::vec2 WorldHelper::RandCircle(float minRadius, float maxRadius) {
    // Turning (0, 1) by the angle gives (-sin, cos): a length of 2 at 90 degrees lands at (-2, 0),
    // to the left. The length is drawn directly and not by area, so for an even draw the points
    // lie closer together near the inner radius.
    const float length = Random::Range(minRadius, maxRadius);
    const float angle = glm::radians(static_cast<float>(Random::Range(0, kFullTurnDegrees)));
    // "Up" turned about the view axis.
    return {-std::sin(angle) * length, std::cos(angle) * length};
}

}  // namespace torv::world
