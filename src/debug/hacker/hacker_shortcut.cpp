/*
 * Maps debug keys to actions through one static table, which ProcessKey walks from top to bottom,
 * running the first entry whose test passes and then returning. At most one action runs per call,
 * and the table's order decides when several keys match. The tests look for a fresh press, except
 * that the delete entry also accepts a held key. The actions keep no state of their own: they
 * change the game through its managers and Hacker's handlers, and those that need a world or a
 * player check for it at the press.
 */
#include "debug/hacker/hacker_shortcut.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/host/torv_manager.h"
#include "debug/hacker/auto_merge_system.h"
#include "debug/hacker/display_info_plan.h"
#include "debug/hacker/hacker.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "feature_screens/event_shop/event_shop_ui.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "live_events/rich_man/event_shop_data_handler.h"
#include "player/camp/daily_chest_data_handler.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/missions/mission_data_handler.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "screens/home/daily_chest_ui.h"
#include "screens/rich_man/rich_man_main_ui.h"
#include "tutorial/ui/new_npc_show_ui.h"
#include "ui/core/ui_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_layer.h"
#include "world/query/world_helper.h"
#include "world/stone/stone_layer.h"
#include "world/unlock/unlock_system.h"

namespace torv::debug::hacker {
namespace {

using core::CurrencyType;
using player::PlayerManager;

constexpr float kSlow = 0.5f, kNormal = 1, kFast = 5;
constexpr int kAllSubMissions = 4, kLevelSubMissions = 3;
constexpr int kFullProgress = 1000, kLevelProgress = 100;

void SetTimeScale(float scale) {
    // Stops at 0, which the PageUp entry can reach: from the slow scale, 0.5 - 1 gives -0.5 and
    // becomes 0.
    core::TorvManager::SetTimeScale(std::max(0.f, scale));
}
// Slots count from 0. F10 covers slots 0 to 3 with 1000 each, M only 0 to 2 with 100 each.
void AddSubMissions(int slots, int progress) {
    for (int index = 0; index < slots; ++index)
        player::MissionDataHandler::AddSubMissionProgressForHacker(index, progress);
}
void DeadLandOrBlessing() {
    world::GameWorld* w = world::WorldManager::GetWorld();
    if (!w || !w->GetUnlockSys()) return;
    // Right Shift is read inside the action, as a modifier of L: held, it delivers a blessing at
    // the world's start tile and the pointer plays no part.
    if (Keys::IsDown(Key::RightShift)) {
        w->GetUnlockSys()->DeliverBlessing(w->BeginPos, w->GetTileWorldPosWithIndex(w->BeginPos),
                                           ShortcutHandle::kBlessingValue, true);
        return;
    }
    const glm::vec2 pointer = Input::GetPointerPosition();
    const core::Tile tile = w->GetTileIndexWithScreenPos(pointer.x, pointer.y);
    // The range test comes first, so the stone layer is asked only about tiles on the map. A tile
    // without a stone is left alone.
    if (!w->IsInMapRange(tile) || !w->GetStoneLayer() || !w->GetStoneLayer()->GetStoneEntity(tile)) return;
    w->GetUnlockSys()->SetStoneLock(tile, ShortcutHandle::kStoneLockValue);
}
/// Plus and minus: power outside any world, then currencies and their limits in the camp.
void StepCurrencies(int sign) {
    if (world::WorldHelper::IsNotWorld() && player::HomeManager::IsInited()) {
        if (sign > 0)
            player::HomeManager::AddUserPower(1);
        else
            player::HomeManager::CostUserPower(1);
    }
    if (!world::WorldHelper::IsCampWorld() || !PlayerManager::IsInited()) return;
    // Limits take a signed sum while amounts need separate add and cost calls with a positive
    // step. Were the step 10 and a limit 50, plus would make it 60 and minus 40. All limits move
    // before any amount, so an added amount meets the limit already raised.
    const int step = ShortcutHandle::kCurrencyStep;
    for (const auto type : {CurrencyType::Coin, CurrencyType::Wood})
        PlayerManager::SetCurrencyLimit(type, PlayerManager::GetCurrencyLimit(type) + sign * step);
    for (const auto type : {CurrencyType::Coin, CurrencyType::Wood}) {
        if (sign > 0)
            PlayerManager::AddCurrency(player::CurrencySourceType::Get_ClickElement, type, step);
        else
            PlayerManager::CostCurrency(type, step);
    }
}
void OpenNewNpcShow() {
    world::GameWorld* w = world::WorldManager::GetWorld();
    world::NpcLayer* npcs = w ? w->GetNpcLayer() : nullptr;
    // The screen needs the focused NPC's id; without a world, an NPC layer or a focused NPC the
    // key does nothing.
    if (npcs && npcs->GetFocusNpc()) ui::UIManager::OpenUI<tutorial::NewNpcShowUI>(npcs->GetFocusNpc()->NpcID());
}
void OpenRichManShop() {
    using Group = ShortcutHandle;
    const std::vector<int> ids =
        live_events::EventRichManDataHandler::GetRichManEventShopItemIds(Group::kRichManEventGroup);
    // The shop's data is reset to the event's item ids before the screen opens, so the screen
    // starts from the new list.
    live_events::EventShopDataHandler::ResetEventShopInfo(ids);
    ui::UIManager::OpenUI<feature_screens::EventShopUI>(Group::kRichManEventGroup);
}
void RefreshDailyChest() {
    // The data changes first, whether or not the chest screen is open; an open screen is then told
    // to refresh, because it may still show the old state.
    player::DailyChestDataHandler::UpdateChestForDebugPreview();
    if (const Ref<screens::DailyChestUi> chest = ui::UIManager::FindUI<screens::DailyChestUi>())
        chest->ForceRefreshForDebug();
}
// Plays the loss and return of focus without leaving the window. The pause state picks the
// direction, so repeated presses alternate.
void SwitchFocus() {
    if (core::TorvManager::IsPause())
        core::TorvManager::OnEnterForeground();
    else
        core::TorvManager::OnEnterBackground();
}

struct Entry {
    std::function<bool()> test;
    std::function<void()> action;
};
std::function<bool()> Pressed(Key key) {
    return [key] { return Keys::WasPressed(key); };
}

const std::vector<Entry>& Table() {
    // Built once, on the first call. Order counts: while Delete is held, its entry matches in
    // every call and ends the walk, so the keys listed below it do not respond, while those above
    // it still do.
    static const std::vector<Entry> table = {
        {Pressed(Key::F1), [] { SetTimeScale(kSlow); }},
        {Pressed(Key::F2), [] { SetTimeScale(kNormal); }},
        {Pressed(Key::F3), [] { SetTimeScale(kFast); }},
        {Pressed(Key::F10), [] { AddSubMissions(kAllSubMissions, kFullProgress); }},
        {[] { return Keys::WasPressed(Key::F11) || Keys::WasPressed(Key::Home); }, &AutoMergeSystem::AutoMerge},
        {Pressed(Key::F5), [] { core::TorvManager::Restart(); }},
        {Pressed(Key::F6), [] { core::TorvManager::Shutdown(); }},
        {Pressed(Key::F12), &SwitchFocus},
        {Pressed(Key::Z),
         [] {
             Hacker::OnSkipGuide();
             live_events::FeatureOpenManager::OpenAll();
         }},
        {Pressed(Key::C), &Hacker::CopySelectItem},
        // Held Delete removes whatever gets selected while it is down.
        {[] { return Keys::WasPressed(Key::D) || Keys::IsDown(Key::Delete); }, &Hacker::PopSelectItem},
        {Pressed(Key::I), &Hacker::ViewSelectItemCfg},
        {Pressed(Key::M), [] { AddSubMissions(kLevelSubMissions, kLevelProgress); }},
        {Pressed(Key::O), &Hacker::ChangeElementToOrb},
        {Pressed(Key::V), &player::LevelManager::SetLevelVictoryForDebug},
        {Pressed(Key::S), &OpenNewNpcShow},
        {Pressed(Key::G), &OpenRichManShop},
        {Pressed(Key::L), &DeadLandOrBlessing},
        {Pressed(Key::Plus), [] { StepCurrencies(1); }},
        {Pressed(Key::Minus), [] { StepCurrencies(-1); }},
        {Pressed(Key::F), [] { ui::UIManager::OpenUI<screens::RichManMainUI>(); }},
        {Pressed(Key::R), &RefreshDailyChest},
        {Pressed(Key::PageUp), [] { SetTimeScale(core::TorvManager::GetTimeScale() - 1); }},
        {Pressed(Key::PageDown), [] { SetTimeScale(core::TorvManager::GetTimeScale() + 1); }},
        // P and X are taken and do nothing.
        {Pressed(Key::P), [] {}},
        {Pressed(Key::X), [] {}},
    };
    return table;
}

}  // namespace

void ShortcutHandle::ProcessKey() {
    for (const Entry& entry : Table())
        if (entry.test()) {
            entry.action();
            return;
        }
}

void ShortcutHandle::ShowKeyHelp() {
    DisplayInfoPlan::Show("调试快捷键", std::string(kKeyHelp), DisplayInfoPlan::kDefaultFontSize);
}

}  // namespace torv::debug::hacker
