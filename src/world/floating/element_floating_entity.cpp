/*
 * Runs one hovering element from its record and its table row. Tick advances the settling move,
 * then the change, auto-product and click-charge timers, and ends by replacing the floater or
 * letting it produce. OnClick and Tick both reach Produce, which makes new floaters itself through
 * the layer or asks the layer to find room on the board. Counters and timers live in the shared
 * ElementInfo, so progress belongs to the record rather than to this object. A replacement goes
 * through the layer's PopSelfAndPushNew, which takes this floater out of the layer.
 */
#include "world/floating/element_floating_entity.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/common.hpp>

#include "core/assets/asset_uri.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/input/touch_system.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "design_data/tables/table_enums.h"
#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "world/core/game_world.h"
#include "world/element/actor/element_actor.h"
#include "world/element/anim/element_anim_helper.h"
#include "world/floating/element_floating_layer.h"
#include "world/map/matrix_util.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::world {

namespace {

/// How far a floating product settles from its host, on each axis.
constexpr float kProductScatter = 1.0f;

/// A whole number from min to max - 1 (min when the range is empty).
int WaitBetween(int min, int max) {
    return Random::Range(min, max);
}

// Only these two kinds replace the floater once its tap limit is reached; with any other kind
// HandleClickProduceTurn leaves it in place.
bool Changes(design_data::ClickChangeType type) {
    return type == design_data::ClickChangeType::ItemChange || type == design_data::ClickChangeType::NumChange;
}

bool Changes(design_data::AutoProductType type) {
    return type == design_data::AutoProductType::ItemChange || type == design_data::AutoProductType::NumChange;
}

}  // namespace

// The record must not be null, since it is read at once. Its place goes through the base
// SetPosition because the record already holds it and needs no writing back.
ElementFloatingEntity::ElementFloatingEntity(Ref<Node> trans, ElementFloatingLayer* layer,
                                             std::shared_ptr<ElementInfo> info)
    : WorldBaseEntity("ElementFloating", std::move(trans)), _layer(layer), Info(std::move(info)) {
    // Set before anything else: Row() looks the element up by this id, and PlayLoopAudio compares
    // it with the rain cloud's.
    ElementId = Info->ElementId;
    WorldBaseEntity::SetPosition({Info->FloatingX, Info->FloatingY});
    if (const auto* row = Row()) PlayEffectAndAudio(row->AppearEffect, row->AppearSound);
    PlayLoopAudio();
}

// Covers a floater destroyed without Dispose. After Dispose both calls find nothing left to
// release and return.
ElementFloatingEntity::~ElementFloatingEntity() {
    UnRegisterTouch();
    StopLoopAudio();
}

// Tweens such as the appear animation act on the root node, so they are killed while the transform
// can still be reached, before the base class disposes.
void ElementFloatingEntity::Dispose() {
    StopLoopAudio();
    UnRegisterTouch();
    if (const Ref<Node> root = GetTransform()) Tweens::Kill(*root);
    WorldBaseEntity::Dispose();
}

// A second call hands back the receiver already made. Without a transform the result is null,
// which the touch controller checks for.
std::shared_ptr<core::TouchEntity> ElementFloatingEntity::RegisterTouch() {
    if (_touch || !GetTransform()) return _touch;
    _touch = core::TouchSystem::Instance().RegisterToucher(GetTransform(), true, true);
    return _touch;
}

void ElementFloatingEntity::UnRegisterTouch() {
    if (!_touch) return;
    core::TouchSystem::Instance().UnregisterToucher(_touch);
    _touch.reset();
}

void ElementFloatingEntity::PlayAppearAnim() {
    const Ref<Node> root = GetTransform();
    if (!root) return;
    ElementAnimHelper::AppearAnim(root, glm::vec3(1));
}

// The effect needs a node and a packed asset, while the sound depends on neither, so a row whose
// effect is not packed is still heard.
void ElementFloatingEntity::PlayEffectAndAudio(std::string_view effectName, std::string_view soundPath) {
    if (const Ref<Node> root = GetTransform(); root && !effectName.empty()) {
        const core::AssetUri uri(ElementActor::kEffectFolder, effectName);
        if (WorldHelper::IsEffectPacked(uri)) core::SfxManager::PlayParticleSfx(root, &uri);
    }
    if (!soundPath.empty()) core::AudioManager::PlaySound(soundPath, false, 1.0f);
}

void ElementFloatingEntity::PlayLoopAudio() {
    // A handle of 0 stands for no sound playing, so a repeated call cannot start a second loop
    // over the first.
    if (ElementId != kRainCloudId || _loopAudio != 0) return;
    _loopAudio = core::AudioManager::PlaySound(&design_data::Configure::Audio::RainingCloud);
}

void ElementFloatingEntity::StopLoopAudio() {
    if (_loopAudio == 0) return;
    // The handle is zeroed as it is passed on, so the destructor's call after Dispose does not
    // stop the same sound twice.
    core::AudioManager::StopAudio(std::exchange(_loopAudio, 0u));
}

const design_data::ConfElement* ElementFloatingEntity::Row() const {
    return design_data::ConfElement::Get(ElementId);
}

void ElementFloatingEntity::SetFloatingPosition(glm::vec2 position) {
    Info->FloatingX = position.x;
    Info->FloatingY = position.y;
    WorldBaseEntity::SetPosition(position);
}

// Starts from wherever the floater is now, so a call during a move bends it without a jump. The
// record keeps the old place until Tick finishes the move.
void ElementFloatingEntity::MoveTo(glm::vec2 target) {
    _moveFrom = GetPosition();
    _moveTo = target;
    _moveTime = 0;
}

bool ElementFloatingEntity::CanClickProduce() const {
    const auto* row = Row();
    return row && row->isClick && Info->ClickProduceRemainCount > 0;
}

// A limit below 1 means no limit. With a limit of 3, counts 0, 1 and 2 may still produce and 3 may
// not.
bool ElementFloatingEntity::CanAutoProduce() const {
    const auto* row = Row();
    return row && row->isAutoProduct && row->AutoProduct != 0 &&
           (row->AutoProductLimit < 1 || Info->AutoProduceCount < row->AutoProductLimit) && Info->AutoProduceTimer <= 0;
}

bool ElementFloatingEntity::CanAutoChange() const {
    const auto* row = Row();
    return row && row->isAutoChange && Info->AutoChangeTimer <= 0;
}

void ElementFloatingEntity::Tick(float deltaTime) {
    if (_moveTime >= 0) {
        _moveTime += deltaTime;
        const float t = std::min(_moveTime / kMoveSeconds, 1.0f);
        // Fast at first and slow at the end: after 0.15 of the 0.3 seconds t is 0.5 and eased is
        // 0.75, so three quarters of the way is already covered.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        WorldBaseEntity::SetPosition(glm::mix(_moveFrom, _moveTo, eased));
        if (t >= 1.0f) {
            _moveTime = -1;
            // Lands on the exact target and writes it to the record; the steps before it moved
            // only the node.
            SetFloatingPosition(_moveTo);
        }
    }
    const auto* row = Row();
    if (!row) return;
    // Both countdowns stop at exactly 0, which is what CanAutoChange and CanAutoProduce wait for.
    if (row->isAutoChange && Info->AutoChangeTimer > 0)
        Info->AutoChangeTimer = std::max(Info->AutoChangeTimer - deltaTime, 0.0f);
    if (row->isAutoProduct && Info->AutoProduceTimer > 0)
        Info->AutoProduceTimer = std::max(Info->AutoProduceTimer - deltaTime, 0.0f);
    // Charges come back one at a time, and the timer runs only while some are missing. At
    // ClickCountMax it stands still until a tap spends one.
    if (row->isClick && Info->ClickProduceRemainCount < row->ClickCountMax) {
        Info->ClickProduceTimer -= deltaTime;
        if (Info->ClickProduceTimer <= 0) {
            // With 2 charges of 5 this gives 3. The outer max lifts a negative count from the
            // record to 0.
            Info->ClickProduceRemainCount =
                std::max(std::min(Info->ClickProduceRemainCount + 1, row->ClickCountMax), 0);
            const int wait = WaitBetween(row->ClickResumeTimeMin, row->ClickResumeTimeMax);
            Info->ClickProduceInterval = static_cast<float>(wait);
            Info->ClickProduceTimer = static_cast<float>(wait);
        }
    }
    // A due change comes before production. Tick returns right after it because the floater has
    // then left its layer.
    if (CanAutoChange()) {
        AutoChange();
        return;
    }
    if (CanAutoProduce() && AutoProduce())
        if (const auto* row = Row()) PlayEffectAndAudio(row->AutoProductEffect, row->AutoProductSound);
}

void ElementFloatingEntity::OnClick() {
    if (CanClickProduce() && ClickProduce())
        if (const auto* row = Row()) PlayEffectAndAudio(row->ClickEffect, row->ClickSound);
}

// An id without a table row makes nothing and counts as a failure, so callers can pass on a rolled
// id unchecked.
bool ElementFloatingEntity::Produce(int id, int count, bool fromClick) {
    const auto* product = design_data::ConfElement::Get(id);
    if (!product) return false;
    const std::string hostId = std::to_string(ElementId);
    const glm::vec2 host = GetPosition();
    if (product->Type == design_data::ElementType::Floating) {
        for (int i = 0; i < count; ++i) {
            auto record = std::make_shared<ElementInfo>(id, ItemFrom::Element, hostId, true);
            record->FloatingX = host.x;
            record->FloatingY = host.y;
            // Each product starts at its host and drifts up to one unit away per axis: from a host
            // at (4, 2) it settles with x between 3 and 5 and y between 1 and 3.
            const glm::vec2 settle = host + glm::vec2(Random::Range(-kProductScatter, kProductScatter),
                                                      Random::Range(-kProductScatter, kProductScatter));
            _layer->CreateElementFloatingEntity(std::move(record), settle);
        }
        return true;
    }
    const auto* row = Row();
    const int distance = fromClick ? ElementFloatingLayer::kClickSearchDistance : (row ? row->AutoProductRange : 0);
    const core::Tile base = MatrixUtil::WorldToTileIndex(host.x, host.y);
    bool made = false;
    // The push stands left of the || so that it runs for every item; with the operands swapped,
    // the first success would skip the rest.
    for (int i = 0; i < count; ++i)
        made = _layer->PushBoardElement(id, base, distance, host, hostId, fromClick) || made;
    return made;
}

bool ElementFloatingEntity::ClickProduce() {
    const auto* row = Row();
    if (!row || !row->isClick || Info->ClickProduceRemainCount <= 0) return false;
    const bool isLevel = false;  // floaters live in the camp
    bool produced = false;
    for (const auto& entry : row->ClickProductList)
        if (entry) produced = Produce(entry->Id, entry->Count, true) || produced;
    if (row->ClickProduct > 0) {
        // The upper end of Range is left out, hence the + 1: a minimum of 1 and a maximum of 3
        // give 1, 2 or 3 rolls.
        const int n = Random::Range(row->ClickProductNumMin, row->ClickProductNumMax + 1);
        for (int i = 0; i < n; ++i)
            produced = Produce(design_data::ConfigUtil::GetElementProductResult(row->ClickProduct, isLevel), 1, true) ||
                       produced;
    }
    // The by-product has a budget of its own beside the tap charges. The tap fails here only when
    // neither it nor a main product was made.
    if (row->ClickByProduct > 0 && Info->ClickExtraProduceRemainCount > 0) {
        const int id = design_data::ConfigUtil::GetElementProductResult(row->ClickByProduct, isLevel);
        if (!Produce(id, 1, true) && !produced) return false;
        --Info->ClickExtraProduceRemainCount;
    } else if (!produced) {
        return false;
    }
    // Reached only after something was made, so a tap that found no room costs no charge. The
    // count must rise before HandleClickProduceTurn compares it with the limit.
    --Info->ClickProduceRemainCount;
    ++Info->ClickProduceCount;
    HandleClickProduceTurn();
    return true;
}

// The limit comes from the record, not the row. With a limit of 3 the third successful tap swaps
// the floater for ClickChangeID. Find turns this raw pointer into the shared one the layer needs.
void ElementFloatingEntity::HandleClickProduceTurn() {
    const auto* row = Row();
    if (row && Changes(row->ClickChangeType) && Info->ClickProduceCount >= Info->ClickProduceLimit)
        _layer->PopSelfAndPushNew(_layer->Find(this), row->ClickChangeID);
}

bool ElementFloatingEntity::AutoProduce() {
    const auto* row = Row();
    if (!row || !CanAutoProduce() || row->AutoProduct <= 0) return false;
    const int n = Random::Range(row->AutoProductNumMin, row->AutoProductNumMax + 1);
    if (n <= 0) return false;
    bool produced = false;
    for (int i = 0; i < n; ++i)
        produced =
            Produce(design_data::ConfigUtil::GetElementProductResult(row->AutoProduct, false), 1, false) || produced;
    // Leaves the timer at 0 and the count untouched, so a floater with no room around it tries
    // again on the next tick.
    if (!produced) return false;
    ++Info->AutoProduceCount;
    const int wait = WaitBetween(row->AutoProductTimeMin, row->AutoProductTimeMax);
    Info->AutoProduceInterval = static_cast<float>(wait);
    Info->AutoProduceTimer = static_cast<float>(wait);
    if (Changes(row->AutoProductType) && Info->AutoProduceCount >= row->AutoProductLimit)
        _layer->PopSelfAndPushNew(_layer->Find(this), row->AutoProductNextID);
    return true;
}

bool ElementFloatingEntity::AutoChange() {
    const auto* row = Row();
    if (!CanAutoChange()) return false;
    std::vector<design_data::ConfigIdCount> choices;
    for (const auto& entry : row->AutoChangeNextProbID)
        if (entry) choices.push_back(*entry);
    // With no choices the id is 0, which makes PopSelfAndPushNew remove the floater and put
    // nothing in its place.
    const int newId = choices.empty() ? 0 : design_data::ConfigUtil::GetIdCount(choices).Id;
    _layer->PopSelfAndPushNew(_layer->Find(this), newId);
    return true;
}

}  // namespace torv::world
