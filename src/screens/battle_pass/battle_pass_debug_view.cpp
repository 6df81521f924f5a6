/*
 * Lets a scripted run drive the battle pass by text commands and read the result back as JSON.
 * Setup parses one command and passes it to BattlePassManager, or sends a purchase event in the
 * store's place. Describe gathers the season's figures from the manager and, if the pass screen is
 * open, adds what that screen shows and whether certain parts of it overlap. Neither keeps any
 * state, so a script may call them in any order.
 */
#include "screens/battle_pass/battle_pass_debug_view.h"

#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/server_time_manager.h"
#include "design_data/tables/economy_tables.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "live_events/battle_pass/battle_pass_manager.h"
#include "live_events/models/mail_model.h"
#include "live_events/models/model_manager.h"
#include "screens/battle_pass/battle_pass_ui.h"
#include "screens/battle_pass/reward_page.h"
#include "screens/battle_pass/task_page.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/rewards/reward_orb_overlay_ui.h"

namespace torv::screens {

using live_events::BattlePassManager;

namespace {

/// Whether two nodes' rectangles overlap on the screen.
bool Overlap(const Ref<Node>& a, const Ref<Node>& b) {
    // A missing node, or one without a RectTransform, counts as not overlapping, so callers may
    // pass the result of a failed search.
    const auto ra = a ? a->Get<RectTransform>() : Ref<RectTransform>();
    const auto rb = b ? b->Get<RectTransform>() : Ref<RectTransform>();
    if (!ra || !rb) return false;
    // Takes the smallest upright box round the corners, so a rotated rectangle is measured by its
    // bounds.
    auto box = [](const RectTransform& rect) {
        // Starts inside out so that the first corner replaces both ends. It has to be lowest(),
        // since min() of a float is the smallest positive value and would spoil boxes at negative
        // coordinates.
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (const glm::vec3& corner : rect.GetWorldCorners()) {
            lo = glm::min(lo, glm::vec2(corner));
            hi = glm::max(hi, glm::vec2(corner));
        }
        return std::pair{lo, hi};
    };
    const auto [alo, ahi] = box(*ra);
    const auto [blo, bhi] = box(*rb);
    // The comparisons are strict, so boxes that merely touch do not overlap: for 0 to 100 beside
    // 100 to 200, 100 < 100 fails.
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
}

}  // namespace

// The result has three meanings: no value when the first word is not "pass", an empty string when
// the command was carried out, and otherwise a message saying why it was not.
std::optional<std::string> BattlePassDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    in >> word;
    if (word != "pass") return std::nullopt;
    // Comes before the verb is read, so outside a season even a misspelt verb gets this answer.
    if (BattlePassManager::GetBattlePassStatus() != live_events::BattlePassStatus::InProgress)
        return "no season is running";
    in >> verb;
    if (verb == "points") {
        int points = 0;
        // Extraction fails for a missing number as well as for a word such as "ten", and no points
        // are added.
        if (!(in >> points)) return "use: pass points N";
        BattlePassManager::AddPointDebug(points);
        return std::string();
    }
    if (verb == "ticket") {
        BattlePassManager::ActiveTicketDebug();
        return std::string();
    }
    // The store's answer to the gold pass's purchase, as the store sends it.
    if (verb == "bought") {
        const auto* config = BattlePassManager::GetConfig();
        if (!config) return "the season has no row";
        // Sent as an event rather than a call to the manager, so that subscribers react as to a
        // real purchase. An open BattlePassPurchaseUI closes on it, because the charge id is the
        // one it offers.
        core::EventManager::Send(core::IAPPurchasesEvent("", config->ChargeID, true, 0, ""));
        return std::string();
    }
    if (verb == "done") {
        std::string list;
        int index = 0;
        if (!(in >> list >> index)) return "use: pass done daily|weekly|season INDEX";
        if (list == "daily")
            BattlePassManager::CompleteDailyMissionDebug(index);
        else if (list == "weekly")
            BattlePassManager::CompleteWeekMissionDebug(index);
        else if (list == "season")
            BattlePassManager::CompleteSeasonMissionDebug(index);
        else
            return "use: pass done daily|weekly|season INDEX";
        return std::string();
    }
    return "use: pass points N | pass ticket | pass done daily|weekly|season INDEX";
}

void BattlePassDebugView::Describe(nlohmann::json& state) {
    int remain = 0, need = 0;
    // The call also fills remain and need, which are not reported.
    const int level = BattlePassManager::GetCurrentLevel(remain, need);
    // Assigning replaces a "pass" value already in the state. The reference then points at the new
    // object, and the lines below add their keys to it.
    auto& pass = state["pass"] = {
        {"status", static_cast<int>(BattlePassManager::GetBattlePassStatus())},
        {"id", BattlePassManager::GetBattlePassID()},
        {"points", BattlePassManager::GetPoint()},
        {"level", level},
        {"ticket", BattlePassManager::HasTicket()},
        {"claimable", BattlePassManager::ClaimableLevelRewardCount()},
        {"claimableMissions", BattlePassManager::ClaimableMissionRewardCount()},
        {"bonusClaimed", BattlePassManager::GetClaimedExtraRewardCount()},
        {"taskTab", TaskPage::CurrentIndex()},
        {"now", core::ServerTimeManager::TimeStamp()},
        {"dailyLeft", BattlePassManager::DailyRemainSeconds()},
    };
    // Starts from an explicit array so that an empty mission list is written as [] and not as
    // null.
    auto missions = [](const std::vector<world::MissionInfo>& list) {
        auto out = nlohmann::json::array();
        for (const auto& m : list) out.push_back({{"id", m.ID}, {"count", m.Count}, {"claimed", m.IsRewarded}});
        return out;
    };
    pass["daily"] = missions(BattlePassManager::GetAllDailyMission());
    pass["weekly"] = missions(BattlePassManager::GetAllWeekMission());
    pass["season"] = missions(BattlePassManager::GetAllSeasonMission());
    // The keys set in this block are absent while the pass screen is closed, so a reader has to
    // test for them first.
    if (const auto ui = ui::UIManager::FindUI<BattlePassUI>()) {
        if (const auto text = ui->GetComponent<Text>("Dialog/Detail/Progress/Text")) pass["header"] = text->GetText();
        if (const auto tier = ui->GetComponent<Text>("Dialog/Detail/Level/LevelText"))
            pass["headerTier"] = tier->GetText();
        pass["page"] = ui->CurrentPageIndex();
        const auto tray = ui::UIManager::FindUI<ui::RewardOrbOverlayUI>();
        const Ref<Node> trayBox = tray ? ui::UIHelper::FindChild(tray->GetUITransform(), "RewardContent") : Ref<Node>();
        // Looks at the box's own active flag and not at its parents'.
        pass["tray"] = trayBox && trayBox->IsActiveSelf();
        pass["description"] = ui::UIHelper::IsActive(ui->GetUITransform(), "Dialog/Detail/DesText");
        // Compares rectangles without asking whether the tray is active, so read it together with
        // "tray".
        pass["trayOverList"] = Overlap(trayBox, ui->FindChild("Dialog/Pages/Reward/RewardView"));
        const Ref<Node> tip = ui->FindChild("Dialog/Pages/Reward/RewardView/Viewport/Tip");
        // Unlike the tray, the tip has to be visible in the hierarchy before its rectangle is
        // compared.
        pass["tipOverBonus"] =
            tip && tip->IsActiveInHierarchy() &&
            Overlap(tip, ui->FindChild("Dialog/Pages/Reward/RewardView/Viewport/Content/LevelItemExtra/Text"));
        if (const auto* rewards = ui->GetRewardPage()) {
            pass["rows"] = rewards->RowCount();
            pass["topRow"] = rewards->FirstWholeRow();
            pass["tip"] = rewards->TipTarget();
        }
    }
    // Counts the season mails not yet removed, known by the text key of their title. Without a
    // mail model the count stays 0.
    int mails = 0;
    if (auto* model = live_events::ModelManager::Instance().GetMailModel())
        for (const auto& mail : model->GetMails())
            if (!mail.Removed && mail.Title.ToArchiveInfo().StaticTextKey == BattlePassManager::kMailTitle) ++mails;
    pass["mails"] = mails;
}

}  // namespace torv::screens
