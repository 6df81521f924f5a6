/*
 * Drives the look of the pass rows: which graphics are active, their texts, and the particle
 * effects on rewards that can be claimed. A looping effect's handle doubles as its state: a filled
 * handle means the glow is on, so starting checks it first and stopping empties it. A reward row
 * holds a tier part and a loop part, which subscribe to pass events in Enable and unsubscribe in
 * Disable. A claim turns the glow off before its one-shot effect plays.
 */
#include "screens/pass/pass_items.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/live_event_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/canvas/slider.h"
#include "player/systems/talent_system.h"
#include "screens/battle_pass/pass_handlers.h"
#include "screens/pass/pass_pages.h"
#include "ui/helpers/ui_helper.h"
#include "world/query/world_helper.h"
#include "world/records/mission_info.h"
#include "world/talent/talent_helper.h"

namespace torv::screens {

using catalog::ResDefine;
using design_data::Lang;
using ui::UIHelper;

namespace {

constexpr std::string_view kClaimClip = "Play";

// Takes the handle by reference because emptying it is what lets a later start go ahead; stopping
// alone would leave the owner reading as glowing. An empty handle is accepted.
void StopEffect(std::shared_ptr<core::BaseSfx>& sfx) {
    if (sfx) core::SfxManager::StopSfx(sfx, true);
    sfx.reset();
}

// The clip is optional: an item without a player, or whose player lacks the clip, still gets the
// burst. The burst's handle is dropped, so nothing here can stop it once started.
void PlayClaimOn(const Ref<Node>& item) {
    if (!item) return;
    if (auto* player = item->TryGet<ClipPlayer>(); player && player->HasClip(kClaimClip)) player->Play(kClaimClip);
    core::SfxManager::PlayParticleSfx(item, &ResDefine::SfxPass::EffPassClaim.Uri(), false);
}

}  // namespace

// --- Task rows -------------------------------------------------------------------------------------

PassTaskItem::PassTaskItem(PassUITaskPage& taskPage, Ref<Node> obj, std::string name,
                           std::shared_ptr<world::MissionInfo> info)
    : GameEntity(std::move(name), std::move(obj)), _taskPage(taskPage), _info(std::move(info)) {
    if (_transform)
        UIHelper::AddClickEvent(_transform, this, [this] { OnClick(); }, &design_data::Configure::Audio::ClickUri);
}

PassTaskItem::~PassTaskItem() = default;

void PassTaskItem::StopGlow() {
    StopEffect(_claimableSfx);
}

// Can be called again after each change of the info: a row that stays done keeps its running glow
// instead of restarting it, and a row that is not done, is locked or empty, or has no info loses
// it.
void PassTaskItem::Refresh(State state) {
    _state = state;
    SetActive("NormalGraphic", state == State::Normal);
    SetActive("LockedGraphic", state == State::Locked);
    SetActive("EmptyGraphic", state == State::Empty);
    if (state == State::Locked) UIHelper::SetText(_transform, "LockedGraphic/Text", Lang::Get(kLockedKey));
    // A Normal row without info keeps its graphic active but leaves the texts and the bar as they
    // were.
    if (state != State::Normal || !_info) {
        StopGlow();
        return;
    }
    UIHelper::SetMissionUIActor(_info->Icon, FindChild("NormalGraphic/Icon"));
    UIHelper::SetText(_transform, "NormalGraphic/Text", Lang::Get(_info->Des));
    UIHelper::SetText(_transform, "NormalGraphic/Points/Text", fmt::format("{}", _info->RewardDisplay));
    UIHelper::SetText(_transform, "NormalGraphic/Progress/Text", fmt::format("{}/{}", _info->Count, _info->MaxCount));
    // The counts are cast before dividing: 3 of 4 gives 0.75, where integer division would give 0.
    // A maximum of 0 shows an empty bar instead of dividing by zero.
    if (const auto bar = GetComponent<Slider>("NormalGraphic/Progress"))
        bar->SetValue(_info->MaxCount > 0 ? static_cast<float>(_info->Count) / static_cast<float>(_info->MaxCount) : 0,
                      false);
    if (!_info->IsDone()) {
        StopGlow();
    } else if (!_claimableSfx) {
        _claimableSfx = core::SfxManager::PlayParticleSfx(_transform, &ResDefine::SfxPass::EffPassReward2.Uri(), true);
    }
}

void PassTaskItem::Dispose() {
    StopGlow();
    GameEntity::Dispose();
}

// --- Reward rows -----------------------------------------------------------------------------------

PassRewardItemNormal::PassRewardItemNormal(Ref<Node> transform) : _transform(std::move(transform)) {
    for (const std::string_view track : {"FreeRewards", "PassRewards"})
        UIHelper::SetText(_transform, fmt::format("{}/Items/ClaimButton/Text", track), Lang::Get(kClaimKey));
    const auto* click = &design_data::Configure::Audio::ClickUri;
    UIHelper::AddClickEventToChild(_transform, "SkipButton", this, [this] { OnSkipClick(); }, click);
    UIHelper::AddClickEventToChild(
        _transform, "FreeRewards/Items/ClaimButton", this, [this] { OnFreeRewardClaimClick(); }, click);
    UIHelper::AddClickEventToChild(
        _transform, "PassRewards/Items/ClaimButton", this, [this] { OnPassRewardClaimClick(); }, click);
}

// The loop over both maps ends the glows that Disable leaves running.
PassRewardItemNormal::~PassRewardItemNormal() {
    Register(false);
    for (auto* effects : {&_freeClaimSfxs, &_passClaimSfxs})
        for (auto& [index, sfx] : *effects) StopEffect(sfx);
}

// One handler list serves both directions, so an event added here is subscribed and unsubscribed
// together.
void PassRewardItemNormal::Register(bool on) {
    ToggleHandlers(_subscriptions, on, this, &PassRewardItemNormal::OnPassRewardClaimed,
                   &PassRewardItemNormal::OnActivatePassTicket, &PassRewardItemNormal::OnPassPointChange);
}

void PassRewardItemNormal::Enable() {
    UIHelper::SetActive(_transform, true);
    Register(true);
}

void PassRewardItemNormal::Disable() {
    UIHelper::SetActive(_transform, false);
    Register(false);
}

Ref<Node> PassRewardItemNormal::Item(int index, bool pass) const {
    return UIHelper::FindChild(_transform, fmt::format("{}/Items/Item{}", pass ? "PassRewards" : "FreeRewards", index));
}

// A map entry stands for a running glow, keyed by reward index within one track, so index 0 can
// glow on both tracks at once. Turning a glow on twice, or off when there is none, changes
// nothing.
void PassRewardItemNormal::SetClaimable(int index, bool pass, bool on) {
    auto& effects = pass ? _passClaimSfxs : _freeClaimSfxs;
    const auto it = effects.find(index);
    if (!on) {
        if (it != effects.end()) {
            StopEffect(it->second);
            // StopEffect empties the handle but leaves the entry; without the erase GlowCount
            // would still count it and the next start would return early.
            effects.erase(it);
        }
        return;
    }
    if (it != effects.end()) return;
    const Ref<Node> item = Item(index, pass);
    if (!item) return;
    // Stored only when an effect came back, so a failed start leaves no entry and the next call
    // tries again.
    if (auto sfx = core::SfxManager::PlayParticleSfx(item, &ResDefine::SfxPass::EffPassReward.Uri(), true))
        effects.emplace(index, std::move(sfx));
}

void PassRewardItemNormal::PlayClaim(int index, bool pass) {
    SetClaimable(index, pass, false);
    PlayClaimOn(Item(index, pass));
}

PassRewardItemLoop::PassRewardItemLoop(Ref<Node> transform) : _transform(std::move(transform)) {}

PassRewardItemLoop::~PassRewardItemLoop() {
    Register(false);
    StopEffect(_claimableSfx);
}

void PassRewardItemLoop::Register(bool on) {
    ToggleHandlers(_subscriptions, on, this, &PassRewardItemLoop::OnLoopRewardClaimed,
                   &PassRewardItemLoop::OnActivatePassTicket, &PassRewardItemLoop::OnPassPointChange);
}

void PassRewardItemLoop::Enable() {
    UIHelper::SetActive(_transform, true);
    Register(true);
}

void PassRewardItemLoop::Disable() {
    UIHelper::SetActive(_transform, false);
    Register(false);
}

// Follows the same rule as a tier's glow, with a single handle in place of the map because this
// part has one reward.
void PassRewardItemLoop::SetClaimable(bool on) {
    if (!on) {
        StopEffect(_claimableSfx);
        return;
    }
    if (_claimableSfx) return;
    if (const Ref<Node> item = UIHelper::FindChild(_transform, "Item"))
        _claimableSfx = core::SfxManager::PlayParticleSfx(item, &ResDefine::SfxPass::EffPassReward.Uri(), true);
}

void PassRewardItemLoop::PlayClaim() {
    SetClaimable(false);
    PlayClaimOn(UIHelper::FindChild(_transform, "Item"));
}

PassRewardItem::PassRewardItem(Ref<Node> obj, std::string name, int level)
    : GameEntity(std::move(name), std::move(obj), /*notDeleteAsset=*/true), _level(level) {
    // Only the row itself has taken the level so far: both parts start at 0 and get theirs from
    // ResetLevel.
    normalStatus = std::make_unique<PassRewardItemNormal>(FindChild("Normal"));
    loopStatus = std::make_unique<PassRewardItemLoop>(FindChild("Loop"));
}

PassRewardItem::~PassRewardItem() = default;

void PassRewardItem::ResetLevel(int level) {
    _level = level;
    normalStatus->SetLevel(level);
    loopStatus->SetLevel(level);
}

// Disabling both parts ends their subscriptions but not their glows, which stop when the parts are
// destroyed with the row.
void PassRewardItem::Dispose() {
    normalStatus->Disable();
    loopStatus->Disable();
    GameEntity::Dispose();
}

// The talent test comes first because the id is cast to a TalentType only when it is one. For
// other ids a value of 5 becomes "x5".
std::string PassRewardItem::RewardValueText(int id, int value) {
    if (world::WorldHelper::IsTalent(id))
        return world::TalentHelper::GetTalentValueString(static_cast<player::TalentType>(id), value);
    return fmt::format("x{}", value);
}

}  // namespace torv::screens
