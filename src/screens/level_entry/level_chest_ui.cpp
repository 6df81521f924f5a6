/*
 * Draws the chest slots in three places: the chest dialog with its items, the gem unlock dialog,
 * and the summary on an entrance button. They are tied together by the slot index, with which each
 * asks `LevelChestDataHandler` for the current state. Buttons call the handler or open the unlock
 * dialog, and the items redraw on chest events. Running timers are followed by polling: the items
 * in `Update`, the unlock dialog in `OnTick`, and the entrance about once a second. What the items
 * cache is the last drawn state, kept to notice changes.
 */
#include "screens/level_entry/level_chest_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "screens/level_entry/level_dialog_links.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/reward_ad_helper.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Lang;
using player::LevelChestDataHandler;
using ui::UIHelper;

// The numbers repeat the depth indexes of the constructors, so change both together. The unlock
// dialog, which a slot of the chest dialog opens, has the higher one.
TORV_REGISTER_UI(LevelChestUI, ui::UIRow::Top(catalog::ResDefine::UiLevelLevelchest::LevelChestUI, 0))
TORV_REGISTER_UI(LevelChestUnlockUI, ui::UIRow::Top(catalog::ResDefine::UiLevelLevelchest::LevelChestUnlockUI, 2))

namespace {

constexpr int kSlots = save::LevelChestInfo::kSlots;
/// The entrance's nod when a chest arrives: (scale, seconds) one after the other.
constexpr float kShakeStep = 0.1f;
// The last scale is 1, so the entrance comes to rest at its normal size. Four steps of 0.1 seconds
// make the nod last 0.4 seconds.
constexpr float kShake[] = {1.2f, 0.9f, 1.05f, 1.0f};
/// Board pictures of chests leave room round the chest; in a frame it may fill more of it.
constexpr float kChestScale = 1.4f;

// A slot holds a box id, while names and pictures go by element id, so the box table translates. A
// box without a row gives 0.
int BoxElementId(int index) {
    const auto* box = design_data::ConfElementBox::Get(LevelChestDataHandler::GetBoxID(index));
    return box ? box->ElementID : 0;
}

/// The price with its digits grouped, white when the gems cover it and red when not.
void ShowPrice(const Ref<Node>& label, int price) {
    UIHelper::SetText(label, ui::MiscHelper::FormatNumber(price));
    const bool enough = player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, price);
    const glm::vec4 c = enough ? design_data::Configure::Common::CurrencyEnoughColor
                               : design_data::Configure::Common::CurrencyNotEnoughColor;
    // The configured colour is a vector and has to be rebuilt as a `Color`. A label without a
    // `Text` component still gets its number but keeps its colour.
    if (const auto text = UIHelper::GetComponent<Text>(label)) text->SetColor(Color{c.r, c.g, c.b, c.a});
}

/// An unlocking slot that the advance rule picks offers the advert.
bool AdButtonWanted(ChestSlotState shown, int index) {
    // Filled by the rule with the slot it picks. If it picks slot 1, slots 0 and 2 get no button
    // even when the rule says yes. The state is tested first, so the rule is not asked for a slot
    // that is not unlocking.
    int target = -1;
    return shown == ChestSlotState::Unlocking && ui::RewardAdHelper::CanShowAdForAdvanceLevelChest(target) &&
           target == index;
}

void ShowTimer(const Ref<Node>& slider, const Ref<Node>& label, int index, std::int64_t now) {
    // One value feeds both the text and the bar, so the two cannot disagree.
    const std::int64_t left = ChestTimeLeft(LevelChestDataHandler::GetTimeStamp(index), now);
    UIHelper::SetText(label, ui::MiscHelper::FormatDate(left));
    if (const auto bar = UIHelper::GetComponent<Slider>(slider))
        bar->SetValue(ChestUnlockShare(left, LevelChestDataHandler::GetUnlockDuration(index)), false);
}

}  // namespace

// --- The chest dialog ---------------------------------------------------------------------------

void LevelChestUI::OnOpen(const ui::UIParams&) {
    AddClickEventToChild(
        "Dialog/CloseButton", [self = Ref<ui::BaseUI>(this)] { ui::UIManager::CloseUI(self); },
        &design_data::Configure::Audio::ClickUri);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Title/Text", Lang::Get("CommonLevelBox_Alert_Title"));
    UIHelper::SetText(root, "Dialog/Content/Description", Lang::Get("CommonLevelBox_Alert_ContIntro"));
    for (int i = 0; i < kSlots; ++i) {
        const Ref<Node> node = FindChild(fmt::format("Dialog/Content/LevelChestItem{}", i));
        if (!node) continue;
        // The component is added when the node has none yet. Reusing it on a later opening avoids
        // a second one that would listen to the same events and redraw the same slot.
        Ref<LevelChestItem> item = UIHelper::GetComponent<LevelChestItem>(node);
        if (!item) item = Ref<LevelChestItem>(node->Add<LevelChestItem>().Get());
        // Until this sets the index, it is -1, and both `Refresh` and `Update` return without
        // touching the slot.
        item->Init(i);
    }
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_ChestRoom, true);
}

// The gem bar appears once the opening animation reports its end, before the caller's own
// callback, which may be empty. `OnClose` takes the bar down again.
void LevelChestUI::OnPlayOpenAnimation(std::function<void()> done) {
    DialogUI::OnPlayOpenAnimation([done] {
        ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
        if (done) done();
    });
}

void LevelChestUI::OnClose() {
    ui::CurrencyHelper::HideOverlay(false);
}

// --- One slot -----------------------------------------------------------------------------------

void LevelChestItem::Awake() {
    // Handlers and fixed texts are set once here. `Refresh` then deals with what depends on the
    // chest, and the event listeners come and go with `OnEnable` and `OnDisable`.
    const Ref<Node> self = GetNodeRef();
    UIHelper::AddClickEventToChild(self, "Normal/BuyButton", this, [this] { OnBuyClick(); }, nullptr);
    UIHelper::AddClickEventToChild(self, "Normal/AdButton", this, [this] { OnAdClick(); }, nullptr);
    UIHelper::AddClickEventToChild(self, "Normal/UnlockButton", this, [this] { OnUnlockClick(); }, nullptr);
    UIHelper::AddClickEventToChild(self, "Normal/CollectButton", this, [this] { OnCollectClick(); }, nullptr);
    UIHelper::SetText(self, "Empty/Name", Lang::Get("CommonLevelBox_Alert_EmptyName"));
    UIHelper::SetText(self, "Empty/Hint", Lang::Get("CommonLevelBox_Alert_EmptyIntro"));
    UIHelper::SetText(self, "Normal/UnlockButton/Text", Lang::Get("CommonLevelBox_Alert_BtnUnlock"));
    UIHelper::SetText(self, "Normal/CollectButton/Text", Lang::Get("CommonLevelBox_Alert_BtnClaim"));
}

// The handlers do not look at which slot an event concerns. Each item redraws, because a timer
// started in one slot also changes what a locked chest in another may offer. `OnDisable` must
// mirror this list.
void LevelChestItem::OnEnable() {
    core::EventManager::Register(this, &LevelChestItem::OnChestEvent);
    core::EventManager::Register(this, &LevelChestItem::OnCollectEvent);
    core::EventManager::Register(this, &LevelChestItem::OnAddEvent);
    core::EventManager::Register(this, &LevelChestItem::OnBuyEvent);
}

void LevelChestItem::OnDisable() {
    core::EventManager::UnRegister(this, &LevelChestItem::OnChestEvent);
    core::EventManager::UnRegister(this, &LevelChestItem::OnCollectEvent);
    core::EventManager::UnRegister(this, &LevelChestItem::OnAddEvent);
    core::EventManager::UnRegister(this, &LevelChestItem::OnBuyEvent);
}

void LevelChestItem::Init(int index) {
    _index = index;
    Refresh();
}

void LevelChestItem::Refresh() {
    if (_index < 0) return;
    const std::int64_t now = core::UserTimeStamp::currentTimeSeconds();
    // These four fields are the snapshot that `Update` compares with the live data. Refreshing
    // without storing them would make it redraw on each frame or miss a change.
    _status = LevelChestDataHandler::GetStatus(_index);
    _isReady = LevelChestDataHandler::IsReady(_index);
    _shown = ChestSlotStateAt(_index, now);
    _anotherUnlocking = AnotherUnlocking();
    const ChestItemLook look = ChestItemLookFor(_shown, _anotherUnlocking);
    const Ref<Node> self = GetNodeRef();
    UIHelper::SetActive(self, "Normal", look.normal);
    UIHelper::SetActive(self, "Empty", !look.normal);
    // An empty slot has no chest to name, price or picture, and the parts below stay hidden with
    // their parent.
    if (!look.normal) return;
    const int elementId = BoxElementId(_index);
    UIHelper::SetText(self, "Normal/Name", world::WorldHelper::GetElementOrNpcOrBoxName(elementId));
    ShowPrice(UIHelper::FindChild(self, "Normal/BuyButton/Text"), LevelChestDataHandler::GetPrice(_index));
    UIHelper::SetAnyActorUIElement(elementId, UIHelper::FindChild(self, "Normal"), "Actor", kChestScale);
    UIHelper::SetActive(self, "Normal/Progress", look.progress);
    UIHelper::SetActive(self, "Normal/BuyButton", look.buy);
    UIHelper::SetActive(self, "Normal/UnlockButton", look.unlock);
    UIHelper::SetActive(self, "Normal/CollectButton", look.collect);
    // Remembered so that `UpdateAdButton` can tell whether the answer has changed since.
    _adShown = AdButtonWanted(_shown, _index);
    UIHelper::SetActive(self, "Normal/AdButton", _adShown);
    // Fills the timer at once, so the bar does not show old values until the next `Update`.
    if (_shown == ChestSlotState::Unlocking) UpdateProgress();
}

void LevelChestItem::UpdateAdButton() {
    const bool wanted = AdButtonWanted(_shown, _index);
    // Called on each frame of a running timer, so the node is touched just when the answer flips.
    if (wanted == _adShown) return;
    _adShown = wanted;
    UIHelper::SetActive(GetNodeRef(), "Normal/AdButton", wanted);
}

void LevelChestItem::UpdateProgress() {
    const Ref<Node> self = GetNodeRef();
    // The price is asked for again with the timer, so the label and its colour follow the
    // handler's current quote and the player's current gems.
    ShowPrice(UIHelper::FindChild(self, "Normal/BuyButton/Text"), LevelChestDataHandler::GetPrice(_index));
    ShowTimer(UIHelper::FindChild(self, "Normal/Progress"), UIHelper::FindChild(self, "Normal/Progress/Text"), _index,
              core::UserTimeStamp::currentTimeSeconds());
}

// The slot's own timer does not count. With slot 1 running, slot 0 gets true and slot 1 false;
// with none running, both get false.
bool LevelChestItem::AnotherUnlocking() const {
    int unlocking = -1;
    return LevelChestDataHandler::IsAnyChestInProgress(unlocking) && unlocking != _index;
}

void LevelChestItem::Update(float) {
    if (_index < 0) return;
    // A locked chest may start its own timer as soon as the running one is done.
    if (_status == save::LevelChestItemInfo::LevelChestStatus::Locked) {
        // Compares with the snapshot of the last redraw. When the chest in slot 1 finishes, the
        // answer for a locked slot 0 goes from true to false, and one `Refresh` brings its buttons
        // up to date.
        if (AnotherUnlocking() != _anotherUnlocking) Refresh();
        return;
    }
    if (_status != save::LevelChestItemInfo::LevelChestStatus::InProgress) return;
    // A chest can be ready while its status is still `InProgress`, so readiness is watched
    // separately. `Refresh` stores the new value, so this branch runs once and later frames do
    // nothing until the chest is collected.
    if (!_isReady && LevelChestDataHandler::IsReady(_index)) {
        Refresh();
        return;
    }
    if (!_isReady) {
        UpdateProgress();
        UpdateAdButton();
    }
}

// Does not redraw by itself; the slot changes through the events registered in `OnEnable`.
void LevelChestItem::OnCollectClick() {
    LevelChestDataHandler::ClaimLevelChest(_index);
}

void LevelChestItem::OnUnlockClick() {
    LevelChestDataHandler::UnlockLevelChest(_index);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::UnlockLevelChest);
}

// Nothing is bought yet. The index travels as the first parameter, and the unlock dialog makes the
// purchase.
void LevelChestItem::OnBuyClick() {
    ui::UIManager::OpenUI<LevelChestUnlockUI>(_index);
}

void LevelChestItem::OnAdClick() {
    // The advert's result comes later, so the callback keeps a reference and tests it before use.
    // It ignores the outcome and re-reads the slot whether or not the advert counted.
    const Ref<LevelChestItem> self(this);
    ui::RewardAdHelper::ShowAdForAdvanceLevelChest(_index, [self](bool) {
        if (self) self->Refresh();
    });
}

// --- The gem unlock -----------------------------------------------------------------------------

void LevelChestUnlockUI::OnOpen(const ui::UIParams& paramsList) {
    _index = ui::params::Number<int>(paramsList, 0, 0);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/TitleText", Lang::Get("CommonLevelBoxUnlock_Alert_Title"));
    // Looked up once because `ShowProgress` uses these nodes on each tick. They must be set before
    // its first call at the end of this method.
    _uiActorNode = FindChild("Dialog/UIActor");
    _progressGo = FindChild("Dialog/Progress");
    _descriptionText = FindChild("Dialog/Description");
    _progressText = FindChild("Dialog/Progress/Text");
    _priceText = FindChild("Dialog/BuyButton/Text");
    const auto* click = &design_data::Configure::Audio::ClickUri;
    AddClickEventToChild("Dialog/CloseButton", &LevelChestUnlockUI::OnCloseClick, click);
    AddClickEventToChild("Dialog/BuyButton", &LevelChestUnlockUI::OnBuyClick, click);
    UIHelper::SetAnyActorUIElement(BoxElementId(_index), _uiActorNode, "", kChestScale);
    ShowProgress();
}

// A running chest shows the time left, a locked one its full duration with an empty bar. A chest
// of 3600 seconds shows all 3600 while locked, and 900 once its timer has run for 2700.
void LevelChestUnlockUI::ShowProgress() {
    if (LevelChestDataHandler::GetStatus(_index) == save::LevelChestItemInfo::LevelChestStatus::InProgress) {
        UIHelper::SetText(_descriptionText, Lang::Get("CommonLevelBoxUnlock_Alert_ContUnlockingIntro"));
        ShowTimer(_progressGo, _progressText, _index, core::UserTimeStamp::currentTimeSeconds());
    } else {
        UIHelper::SetText(_descriptionText, Lang::Get("CommonLevelBoxUnlock_Alert_ContLockedIntro"));
        UIHelper::SetText(_progressText, ui::MiscHelper::FormatDate(LevelChestDataHandler::GetUnlockDuration(_index)));
        if (const auto bar = UIHelper::GetComponent<Slider>(_progressGo)) bar->SetValue(0, false);
    }
    UIHelper::SetText(_priceText, ui::MiscHelper::FormatNumber(LevelChestDataHandler::GetPrice(_index)));
}

void LevelChestUnlockUI::OnTick(float) {
    // A chest that is ready by now is never charged for.
    if (LevelChestDataHandler::IsReady(_index)) {
        // The dialog is finished here, so the tick ends without drawing a timer that has run out.
        ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
        return;
    }
    ShowProgress();
}

void LevelChestUnlockUI::OnBuyClick() {
    // Lack of gems keeps the dialog open, so the player can try again after the toast. Any other
    // result closes it.
    if (LevelChestDataHandler::BuyLevelChest(_index) == LevelChestDataHandler::BuyResult::LackOfCurrency) {
        ShowGemsShortToast();
        return;
    }
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void LevelChestUnlockUI::OnCloseClick() {
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

// --- The entrance -------------------------------------------------------------------------------

void LevelChestEntrance::Describe(ComponentFields<LevelChestEntrance>& fields) {
    // The quoted names identify the fields outside the class and are independent of the member
    // names, so a renamed member should keep its string.
    fields.Field("text", &LevelChestEntrance::_text)
        .Field("slot0", &LevelChestEntrance::_slots0)
        .Field("slot1", &LevelChestEntrance::_slots1)
        .Field("slot2", &LevelChestEntrance::_slots2)
        .Field("adLabel", &LevelChestEntrance::_adLabel);
}

// May be called repeatedly, for example by several screens with an entrance; after the first call
// the type is found and nothing happens.
void LevelChestEntrance::Register() {
    if (!ComponentTypes::Find(typeid(LevelChestEntrance)))
        ComponentTypes::Register<LevelChestEntrance>("LevelChestEntrance");
}

void LevelChestEntrance::OnEnable() {
    // Restarts the short delay, so an entrance that is shown again refreshes after 0.1 seconds
    // instead of waiting out the rest of an earlier period.
    _wait = kFirstDelay;
    core::EventManager::Register(this, &LevelChestEntrance::OnAddChest);
}

void LevelChestEntrance::OnDisable() {
    core::EventManager::UnRegister(this, &LevelChestEntrance::OnAddChest);
}

void LevelChestEntrance::OnDestroy() {
    // `OnDisable` leaves the glows alone, so those still playing are stopped here.
    for (std::size_t i = 0; i < _effects.size(); ++i) StopEffect(i);
}

void LevelChestEntrance::Update(float dt) {
    _wait -= dt;
    if (_wait > 0) return;
    // Adding the period instead of assigning it keeps the overshoot, so the rhythm does not drift.
    // With 0.02 left and a frame of 0.05, the wait falls to -0.03 and then becomes 0.97.
    _wait += kPeriod;
    UpdateGraphics();
}

void LevelChestEntrance::UpdateGraphics() {
    const std::int64_t now = core::UserTimeStamp::currentTimeSeconds();
    UpdateEffects(now);
    // The state and time left of all slots are taken at the same `now`, then reduced to a single
    // label for the whole entrance.
    std::array<ChestSlotMoment, kSlots> moments;
    for (int i = 0; i < kSlots; ++i)
        moments[static_cast<std::size_t>(i)] = {ChestSlotStateAt(i, now),
                                                ChestTimeLeft(LevelChestDataHandler::GetTimeStamp(i), now)};
    UIHelper::SetText(_text, ChestEntranceText(ChestEntranceLabelFor(moments)));
    // The call needs somewhere to put the picked slot, but the badge does not use it: it stands
    // for the entrance as a whole, whichever slot the advert would help.
    int target = -1;
    if (_adLabel) UIHelper::SetActive(_adLabel, ui::RewardAdHelper::CanShowAdForAdvanceLevelChest(target));
}

void LevelChestEntrance::UpdateEffects(std::int64_t now) {
    // Gathers the separately described fields so that a slot index reaches its mark. An unset mark
    // is skipped, and its slot gets no glow either.
    const std::array<Ref<Node>, kSlots> slots = {_slots0, _slots1, _slots2};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        const ChestSlotState state = ChestSlotStateAt(static_cast<int>(i), now);
        UIHelper::SetActive(slots[i], state != ChestSlotState::Empty);
        // A non-null entry in `_effects` means that the glow is playing. Without that test a ready
        // chest would start another glow at each refresh. Any other state ends the glow.
        if (state != ChestSlotState::Ready) {
            StopEffect(i);
        } else if (!_effects[i]) {
            _effects[i] =
                core::SfxManager::PlayParticleSfx(slots[i], &catalog::ResDefine::SfxLevel::EffLevelBox.Uri(), true);
        }
    }
}

void LevelChestEntrance::StopEffect(std::size_t index) {
    if (!_effects[index]) return;
    core::SfxManager::StopSfx(_effects[index]);
    // Clearing the entry marks the slot as dark, which lets the next ready chest start a new glow.
    _effects[index].reset();
}

void LevelChestEntrance::OnAddChest(const core::AddLevelChestEvent&) {
    // Shows the new chest at once instead of after up to a second of waiting.
    UpdateGraphics();
    const Ref<Node> self = GetNodeRef();
    // A second chest may arrive during the nod. Ending the old tweens keeps two sequences from
    // pulling at the same scale, and since the steps are absolute scales, the new nod still ends
    // at 1.
    Tweens::Kill(*self);
    auto shake = Sequence::Create(*this);
    for (const float scale : kShake) shake.Append(Tween::Scale(self, glm::vec3(scale, scale, 1), kShakeStep));
}

}  // namespace torv::screens
