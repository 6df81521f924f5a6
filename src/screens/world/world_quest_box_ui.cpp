/*
 * Fills and drives the dialog of a quest box. Opening it finds the box in the parameters, keeps it
 * weakly, writes the contents through Refresh, connects the buttons and then announces whether the
 * task is done. A finished task shows the unlock button in place of OK. The button handlers close
 * the dialog through the UI queue, and they lock the box again before touching it.
 */
#include "screens/world/world_quest_box_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/slider.h"
#include "tutorial/core/guide_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/mission_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/element/actor/element_actor.h"
#include "world/element/entities/element_box_entity.h"
#include "world/records/element_records.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

TORV_REGISTER_UI(WorldQuestBoxUI, ui::UIRow::Top(catalog::ResDefine::UiWorld::WorldQuestBoxUI, 5))

void WorldQuestBoxUI::OnOpen(const ui::UIParams& paramsList) {
    std::shared_ptr<world::ElementBoxEntity> box;
    // The box may come typed as a box or as a main entity. Another kind of entity leaves it null,
    // and Refresh then writes nothing.
    if (const auto* given = ui::GetParam<std::shared_ptr<world::ElementBoxEntity>>(paramsList, 0))
        box = *given;
    else if (const auto* main = ui::GetParam<std::shared_ptr<world::ElementMainEntity>>(paramsList, 0))
        box = std::dynamic_pointer_cast<world::ElementBoxEntity>(*main);
    _boxEntity = box;
    Refresh();
    AddClickEventToChild(kClosePath, &WorldQuestBoxUI::OnCloseClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(kOkPath, &WorldQuestBoxUI::OnCloseClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(kUnlockPath, &WorldQuestBoxUI::OnConfirmClick, &Configure::Audio::ClickUri);
    // Sent after Refresh, so a listener finds the dialog filled. A null box or one without a
    // record reports the task as not done.
    core::EventManager::Send(core::OpenQuestBoxUIEvent(box && box->Info && box->Info->BoxMissionInfo.IsDone()));
}

std::array<int, 3> WorldQuestBoxUI::RewardPictures(const design_data::ConfElementBox& box) {
    std::array<int, 3> shown{};
    std::size_t count = 0;
    const auto add = [&](int id) {
        // A pool is replaced by its default product before the duplicate test, so a pool whose
        // default is 12 and a by-product 12 take one slot together.
        if (const auto* pool = design_data::ConfELementProduct::Get(id)) id = pool->DefaultProduct;
        // The array starts as zeros, so 0 has to stay the mark of an empty slot. With product 5,
        // by-products 5 and 0, and listed products 7, 9 and 11, the result is 5, 7, 9.
        if (id == 0 || count == shown.size() || std::ranges::find(shown, id) != shown.end()) return;
        shown[count++] = id;
    };
    add(box.Product);
    add(box.ByProduct1);
    add(box.ByProduct2);
    for (const auto& listed : box.ProductList)
        if (listed) add(listed->Id);
    return shown;
}

void WorldQuestBoxUI::Refresh() {
    const auto box = _boxEntity.lock();
    if (!box || !box->Info) return;
    const Ref<Node> root = GetUITransform();
    const world::MissionInfo& mission = box->Info->BoxMissionInfo;
    const bool done = mission.IsDone();
    SetActive(kOkPath, !done);
    SetActive(kUnlockPath, done);
    if (const auto* element = design_data::ConfElement::Get(box->Info->ElementId))
        UIHelper::SetText(root, "Dialog/NameBg/NameText", Lang::Get(element->Name));
    UIHelper::SetText(root, "Dialog/Content/Content/DescText",
                      Lang::Get(done ? "CampStarterBox_Alert_ContIntroUnlock" : "CampStarterBox_Alert_ContIntroLock"));
    UIHelper::SetText(root, "Dialog/Content/Content/QuestDesc", ui::MissionHelper::GetMissionDescription(mission));
    // The casts matter: 3 of 4 gives 0.75, where integer division would give 0 until the task is
    // complete. A MaxCount of 0 gives an empty bar.
    if (const auto bar = GetComponent<Slider>(kSliderPath))
        bar->SetValue(
            mission.MaxCount > 0 ? static_cast<float>(mission.Count) / static_cast<float>(mission.MaxCount) : 0.0f,
            false);
    UIHelper::SetText(root, kProgressPath, fmt::format("{} / {}", mission.Count, mission.MaxCount));
    ui::MissionHelper::SetUIActor(mission, FindChild("Dialog/Content/Content/Progress/QuestActor"));
    UIHelper::SetText(root, "Dialog/Content/RewardDesText", Lang::Get("CampStarterBox_Alert_ContPossibleReward"));
    UIHelper::SetText(root, fmt::format("{}/Text", kOkPath), Lang::Get("CampStarterBox_Alert_BtnOkay"));
    UIHelper::SetText(root, fmt::format("{}/Text", kUnlockPath), Lang::Get("CampStarterBox_Alert_BtnUnlock"));
    const auto* row = design_data::ConfElementBox::Get(box->BoxId);
    // A box without a table row yields three zeros, so each slot is still written and keeps no
    // picture from an earlier refresh.
    const std::array<int, 3> rewards = row ? RewardPictures(*row) : std::array<int, 3>{};
    for (int i = 0; i < 3; ++i) {
        const std::string slot = fmt::format("Dialog/Content/RewardContent/Reward{}/Actor", i);
        UIHelper::SetAnyActorUIElement(rewards[i], root, slot);
    }
}

void WorldQuestBoxUI::OnConfirmClick() {
    // The box can leave the board while the dialog is open. The unlock is then skipped, but the
    // dialog closes all the same.
    if (const auto box = _boxEntity.lock(); box && box->IsAlive()) box->UnLockBox();
    // Queued, so closed through the queue: the popups waiting behind it follow.
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

// Serves both the close and the OK button. If the task is done and the box still locked, leaving
// the dialog puts a tip at the box, because the player has passed over an unlock that is ready.
void WorldQuestBoxUI::OnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    const auto box = _boxEntity.lock();
    if (!box || !box->IsAlive() || !box->Info) return;
    if (!box->Info->BoxMissionInfo.IsDone() || box->Info->BoxIsUnlock) return;
    tutorial::GuideManager::ShowElementTipText(*box, glm::vec3(0, -kTipDrop, 0), "GuideText_TipTap", true, false);
}

}  // namespace torv::screens
