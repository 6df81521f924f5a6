/*
 * Fills a creature or starter-box screen from the design tables, then holds the world still until
 * the screen closes. Each OnOpen sets its labels and picture first and ends in BeginShow, which
 * pauses the world, hides the banners and starts Guard; after its wait Guard puts the tap handler
 * on the mask. A tap reaches the class's OnClick, which asks UIManager to close the screen, and
 * OnClose runs EndShow to lift the pause and bring the banners back. The two calls share _paused
 * and must stay paired.
 */
#include "tutorial/ui/new_npc_show_ui.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/entity/template_child.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"
#include "tutorial/ui/guide_head_up_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"
#include "world_overlays/npc/npc_first_gain_manager.h"

namespace torv::tutorial {

using catalog::ResDefine;
using design_data::Configure;
using design_data::Lang;

TORV_REGISTER_UI(NewNpcShowUI, ui::UIRow::Top(ResDefine::UiGuide::NewNpcShowUI, 1).Permanent())
TORV_REGISTER_UI(NewResourceChestUI, ui::UIRow::Top(ResDefine::UiGuide::NewResourceChestUI, 1).Permanent())

namespace {

constexpr std::string_view kMask = "Content/Mask";
constexpr std::string_view kContinueKey = "CommonNpc_FirstAppear";
constexpr std::string_view kProgressKey = "CommonStarterBox_ContProgress";
/// The camera glides to the presented box this fast.
constexpr float kCameraSeconds = 0.5f;

Ref<Node> ChildOf(const Ref<Node>& root, std::string_view path) {
    return core::FindTemplateChild(root, path);
}

// A missing node, or one without a Text, is passed over, so a template lacking a label still
// opens.
void SetLabel(const Ref<Node>& node, std::string_view text) {
    if (node && node->TryGet<Text>()) ui::UIHelper::SetText(node, text);
}

/// The banners hide while a presentation shows and come back after it.
void ShowBanners(bool shown) {
    for (const auto& banner : ui::UIManager::FindAllUI<GuideHeadUpUI>()) {
        // A closed banner may still be animating out, and showing or hiding it then would disturb
        // that.
        if (!banner || banner->IsClosed()) continue;
        if (shown)
            banner->Show(false);
        else
            banner->Hide(false);
    }
}

}  // namespace

// --- Both presentations ---

void NewShowBaseUI::BeginShow() {
    // Closing leaves this flag set, so a screen object opened again must clear it or OnClick would
    // act before the guard has run.
    _ready = false;
    // The exchange yields the old value, so a repeated BeginShow asks for no second pause that the
    // one release in EndShow would leave standing.
    if (!std::exchange(_paused, true))
        if (player::PauseSystem* system = player::PlayerManager::PauseSys()) system->PauseWorld(true);
    ShowBanners(false);
    Routines::Start(Guard(Ref<NewShowBaseUI>(this)), GetUITransform());
}

void NewShowBaseUI::EndShow() {
    if (std::exchange(_paused, false))
        if (player::PauseSystem* system = player::PlayerManager::PauseSys()) system->PauseWorld(false);
    ShowBanners(true);
}

Task<> NewShowBaseUI::Guard(Ref<NewShowBaseUI> self) {
    co_await Seconds{kTapGuardSeconds};
    // The screen may have gone or closed during the wait. Close has already dropped the handlers
    // by then, so adding one here would leave it on a closed screen.
    if (!self || self->IsClosed()) co_return;
    self->_ready = true;
    self->AddClickEventToChild(kMask, &NewShowBaseUI::OnMaskClick, &Configure::Audio::ClickUri,
                               ui::EventSystemType::Click);
}

// --- The new creature ---------------------------------------------------------------------------

void NewNpcShowUI::OnOpen(const ui::UIParams& paramsList) {
    _npcId = ui::params::Number<int>(paramsList, 0, 0);
    const Ref<Node> root = GetUITransform();
    _transNpcNameText = ChildOf(root, "Content/DesText/NpcNameText");
    _transNpcLevelText = ChildOf(root, "Content/DesText/NpcLevelText");
    _continueText = ChildOf(root, "Content/TapTips");
    _npcActor = ChildOf(root, "Content/Npc/NpcActor");
    // A creature without a row still gets the screen, with its id for a name.
    if (const auto* npc = design_data::ConfNpc::Get(_npcId)) {
        SetLabel(_transNpcNameText, Lang::Get(npc->Name));
        if (_transNpcNameText)
            ui::UIHelper::SetTextColorByQuality(Ref<Text>(_transNpcNameText->TryGet<Text>()), npc->QualityID, true);
        SetLabel(_transNpcLevelText, Lang::Get(npc->Level));
        if (_npcActor) ui::UIHelper::SetNpcActorUIElement(*npc, _npcActor, "");
    } else {
        SetLabel(_transNpcNameText, std::to_string(_npcId));
        // Emptied on purpose, or the label would keep the text it already had.
        SetLabel(_transNpcLevelText, "");
    }
    SetLabel(_continueText, Lang::Get(kContinueKey));
    // The light rises from behind the creature.
    const Ref<Node> holder = ChildOf(root, "Content/Npc");
    // The handle is kept because OnClose needs it to stop the effect; without the holder node the
    // effect hangs on the whole content.
    _showSfx = core::SfxManager::PlayParticleSfx(holder ? holder : ChildOf(root, "Content"),
                                                 &ResDefine::SfxGuide::EffectNpcFirstAppear.Uri(), true);
    core::AudioManager::PlaySound(&Configure::Audio::Home::NewNpcDialogUri);
    BeginShow();
}

void NewNpcShowUI::OnClick() {
    if (!IsReady() || IsClosed()) return;
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
    // Comes after the close request, so this screen is already on its way out when the manager
    // looks for another creature to present.
    if (auto* gains = world_overlays::NpcFirstGainManager::Instance()) gains->CheckNext();
}

void NewNpcShowUI::OnClose() {
    if (_showSfx) core::SfxManager::StopSfx(_showSfx, false);
    _showSfx.reset();
    EndShow();
}

// --- The starter box ----------------------------------------------------------------------------

float NewResourceChestUI::GetProgress(int& found, int& total, float& start) {
    // One entry per rule row, with 0 where the box has no row of its own, so the list is as long
    // as total and found can't exceed it. Two rows naming the same element count twice.
    std::vector<int> boxes;
    for (const auto& row : design_data::ConfRuleStarterBox::Data)
        if (const auto* box = design_data::ConfElementBox::Get(row.BoxID))
            boxes.push_back(box->ElementID);
        else
            boxes.push_back(0);
    total = static_cast<int>(design_data::ConfRuleStarterBox::Data.Count());
    const auto* behavior = player::BehaviorDataManager::Instance();
    found = behavior ? static_cast<int>(std::count_if(boxes.begin(), boxes.end(),
                                                      [behavior](int id) { return !behavior->IsFirstPush(id); }))
                     : 0;
    // An empty table shows a full bar rather than dividing by nothing.
    if (total <= 0) {
        start = 1;
        return 1;
    }
    // The bar starts one box short of its end, so the newest find is what the player sees being
    // added. With 3 found of 8 it runs from 2/8 = 0.25 to 3/8 = 0.375; with none found, max keeps
    // the start at 0 instead of -1/8.
    start = std::clamp(static_cast<float>(std::max(found - 1, 0)) / static_cast<float>(total), 0.0f, 1.0f);
    return std::clamp(static_cast<float>(found) / static_cast<float>(total), 0.0f, 1.0f);
}

void NewResourceChestUI::OnOpen(const ui::UIParams& paramsList) {
    _elementId = ui::params::Number<int>(paramsList, 0, 0);
    const Ref<Node> root = GetUITransform();
    _transNameText = ChildOf(root, "Content/BoxNameText");
    _transQualityText = ChildOf(root, "Content/BoxQualityText");
    _transDesText = ChildOf(root, "Content/Des/DesText");
    _transCurText = ChildOf(root, "Content/Des/CurProgressText");
    _transMaxText = ChildOf(root, "Content/Des/MaxProgressText");
    _continueText = ChildOf(root, "Content/TapTips");
    _boxActor = ChildOf(root, "Content/BoxActor");
    const Ref<Node> fill = ChildOf(root, "Content/Slide/Fill");
    _slider = fill ? Ref<Image>(fill->TryGet<Image>()) : Ref<Image>();

    int found = 0, total = 0;
    float start = 0;
    const float end = GetProgress(found, total, start);
    if (_slider) {
        _slider->SetFillAmount(start);
        auto fillUp = Sequence::Create(*_slider);
        // The bar waits as long as the tap guard, 1.5 s, then fills for 1 s. A tap can therefore
        // close the screen mid-fill, which is why the callback holds its own reference to the
        // image and tests it, rather than reaching through the screen.
        fillUp.AppendInterval(kTapGuardSeconds);
        fillUp.Append(Tween::Value<float>(*_slider, start, end, kFillSeconds, [slider = _slider](const float& v) {
            if (slider) slider->SetFillAmount(v);
        }));
    }
    if (_boxActor)
        ui::UIHelper::SetAnyActorUIElement(_elementId, _boxActor, "", 1, ui::UIHelper::UIActorAnchorType::Normal);
    if (const auto* element = design_data::ConfElement::Get(_elementId)) {
        SetLabel(_transNameText, Lang::Get(element->Name));
        SetLabel(_transQualityText, Lang::Get(element->Quality));
        if (_transNameText)
            ui::UIHelper::SetTextColorByQuality(Ref<Text>(_transNameText->TryGet<Text>()), element->QualityID, true);
    } else {
        SetLabel(_transNameText, std::to_string(_elementId));
        SetLabel(_transQualityText, "");
    }
    SetLabel(_transDesText, Lang::Get(kProgressKey));
    SetLabel(_continueText, Lang::Get(kContinueKey));
    SetLabel(_transCurText, std::to_string(found));
    SetLabel(_transMaxText, "/ " + std::to_string(total));
    BeginShow();
}

void NewResourceChestUI::OnClick() {
    if (!IsReady() || IsClosed()) return;
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void NewResourceChestUI::OnClose() {
    // Runs ahead of the early returns below, so the pause is lifted even when there is no world,
    // map or box to glide to.
    EndShow();
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    world::MapEntity* map = world::WorldManager::GetMap();
    if (!loaded || !map || !loaded->GetElementLayer()) return;
    const auto boxes = loaded->GetElementLayer()->Matcher().WithID(_elementId, false);
    if (boxes.empty() || !boxes.front()) return;
    // With several matching boxes on the board, the camera goes to the first one the matcher
    // lists.
    map->MoveTo(boxes.front()->GetLocation().GetPosition(), kCameraSeconds);
}

}  // namespace torv::tutorial
