/*
 * Turns one-line text commands into situations of the level HUD and writes what its screens show
 * as JSON. `Setup` reads the line word by word from one stream and passes that stream on to
 * `SetupClock` for the clock's commands, so each step takes up where the last one stopped. The
 * screens are looked up through `UIManager` at each call and nothing is kept between calls.
 */
#include "screens/level/level_hud_debug_view.h"

#include <algorithm>
#include <any>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"
#include "save/records/level_records.h"
#include "screens/home/home_main_ui.h"
#include "screens/level/add_challenge_time_ui.h"
#include "screens/level/challenge_level_goal_ui.h"
#include "screens/level/level_clock_ui.h"
#include "screens/level/level_goal.h"
#include "screens/level/level_goal_ui.h"
#include "screens/level/level_main_ui.h"
#include "screens/mission/mission_detail_panel.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

namespace {

/// What the level does when the clock asks for time: the added-time dialog, from the clock.
void AskForTime() {
    const auto clock = ui::UIManager::FindUI<LevelClockUI>();
    // The values go by position, so the empty first one has to stay for the others to keep their
    // places. With no clock open the time is given as 0.
    ui::UIQueueHelper::Enqueue<AddChallengeTimeUi>(
        ui::UIParams{std::any(), 0, clock ? clock->GetCurTime() : 0, std::string("add")});
}

/// What the level does when its goal panel closes: play starts.
void StartPlay() {
    // Lifts the pause that `LevelMainUI::OnOpen` sets; the world stays paused until something does
    // this.
    if (player::PauseSystem* pause = player::PlayerManager::PauseSys()) pause->PauseWorld(false);
}

std::optional<std::string> SetupClock(std::istringstream& in) {
    // Read as text because the word may be a keyword or the total itself.
    std::string first;
    if (!(in >> first)) return "use: hud clock TOTAL | hud clock left SECONDS | hud clock elapse SECONDS";
    if (first == "elapse") {
        // The running level's clock jumps on: its next tick shows it, as if the time had passed.
        float seconds = 0;
        save::LevelMapItemInfo* record = player::LevelManager::GetCurrentMapItemInfo();
        if (!(in >> seconds) || seconds < 0) return "use: hud clock elapse SECONDS";
        // The record is fetched above but used only after this test, so nothing is written unless
        // the number is good, the record exists and a level runs.
        if (!record || !player::LevelManager::GetLevelController()) return "no level is running";
        record->SetElapseTime(seconds);
        return std::string();
    }
    if (first == "left") {
        int seconds = 0;
        const auto clock = ui::UIManager::FindUI<LevelClockUI>();
        // The number is read before the clock is tested, so a malformed command gets the usage
        // text whether or not a clock is open.
        if (!(in >> seconds)) return "use: hud clock left SECONDS";
        if (!clock) return "the clock is not open";
        clock->UpdateTime(seconds, true);
        return std::string();
    }
    int total = 0;
    // The word has already left the main stream, so it is parsed through one of its own: "90"
    // gives 90, while "abc" and "0" get the usage text.
    if (!(std::istringstream(first) >> total) || total <= 0) return "use: hud clock TOTAL";
    const auto clock = ui::UIManager::OpenUI<LevelClockUI>(total, std::function<void()>(&AskForTime));
    if (!clock) return "the clock did not open";
    clock->UpdateTime(total, false);
    return std::string();
}

}  // namespace

std::optional<std::string> LevelHudDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    in >> word;
    // None says that the line is not a HUD command at all. A HUD line with an unknown verb gets
    // the usage text at the end instead.
    if (word != "hud") return std::nullopt;
    in >> verb;
    if (verb == "open") {
        int levelId = 0;
        if (!(in >> levelId)) return "use: hud open LEVELID";
        // The level HUD stands in for the camp's, as in a level.
        ui::UIManager::CloseUI<HomeMainUI>();
        if (!ui::UIManager::OpenUI<LevelMainUI>(levelId)) return "the level HUD did not open";
        return std::string();
    }
    if (verb == "goal") {
        std::string form;
        // A bare "hud goal" fails this read and goes on to the panel below. Any further word must
        // be a known form followed by a number.
        if (in >> form) {
            int number = 0;
            // The number is read only for "preview", which leaves it in the stream for "dialog".
            // In "hud goal dialog 90" this test stops at the word and the next one reads 90; "hud
            // goal preview" without a number ends in the usage text.
            if (form == "preview" && (in >> number)) {
                LevelGoalUi::DebugView(number);
                return std::string();
            }
            if (form != "dialog" || !(in >> number))
                return "use: hud goal | hud goal dialog SECONDS | hud goal preview INDEX";
            ui::UIQueueHelper::Enqueue<ChallengeLevelGoalUi>(number, std::function<void()>());
            return std::string();
        }
        const auto hud = ui::UIManager::FindUI<LevelMainUI>();
        if (!hud) return "the level HUD is not open";
        hud->ShowGoal(true, &StartPlay);
        return std::string();
    }
    if (verb == "clock") return SetupClock(in);
    if (verb == "close") {
        ui::UIManager::CloseUI<LevelClockUI>();
        ui::UIManager::CloseUI<LevelMainUI>();
        // Closing the HUD does not lift its pause, and the goal panel's close action may not have
        // run yet, so play is started here.
        StartPlay();
        return std::string();
    }
    return "use: hud open LEVELID | hud goal [dialog SECONDS] | hud clock ... | hud close";
}

void LevelHudDebugView::Describe(nlohmann::json& state) {
    if (const auto hud = ui::UIManager::FindUI<LevelMainUI>()) {
        // The x position tells whether the stars are slid away; it reads 0 when they are in place
        // and also when the node is missing.
        const auto stars = hud->GetComponent<RectTransform>("Stars");
        auto& out = state["levelHud"] = {{"level", hud->GetLevelId()},
                                         {"goalOpen", hud->GetLevelGoal() && hud->GetLevelGoal()->IsOpen()},
                                         {"goalShown", hud->IsActive("LevelGoal")},
                                         {"point", hud->GetShownPoint()},
                                         {"starsX", stars ? stars->GetAnchoredPosition().x : 0.0f},
                                         {"mask", hud->IsActive("RayCastMask")}};
        if (const auto card = hud->GetDetailPanel())
            out["card"] = {{"shown", card->IsShown()}, {"slot", card->GetMissionIndex()}};
        auto& slots = out["slots"] = nlohmann::json::array();
        for (int i = 0; i < LevelMainUI::kSlots; ++i)
            slots.push_back(hud->IsActive("Stars/Mission" + std::to_string(i)));
        // The goal panel's sub-mission rows as laid out: their lines, and the letters on the last.
        auto& rows = out["goalRows"] = nlohmann::json::array();
        for (int i = 0; i < LevelMainUI::kSlots; ++i) {
            const std::string path = "LevelGoal/SubMission/Mission" + std::to_string(i) + "/Des";
            // The component is fetched only for an active row. A hidden one is written as null
            // instead of being left out, so a position in the array is still the slot's number.
            const Ref<Text> row = hud->IsActive(path) ? hud->GetComponent<Text>(path) : Ref<Text>();
            if (!row) {
                rows.push_back(nullptr);
                continue;
            }
            const TextLayoutResult& layout = row->GetLayout();
            // Lines count from 0, so a text of two lines has its last at 1. The letters counted
            // there show whether a wrapped description left the mission's count alone on that
            // line.
            const int last = layout.lineCount - 1;
            const auto onLast = std::count_if(layout.glyphs.begin(), layout.glyphs.end(),
                                              [last](const GlyphQuad& glyph) { return glyph.line == last; });
            rows.push_back({{"text", row->GetText()}, {"lines", layout.lineCount}, {"lastLineLetters", onLast}});
        }
    }
    if (const auto clock = ui::UIManager::FindUI<LevelClockUI>()) {
        state["clock"] = {{"total", clock->GetTotalTime()},
                          {"left", clock->GetCurTime()},
                          {"bar", clock->GetProgressImage()},
                          {"addButton", clock->IsActive("ClockPanel/AddTimeButton")},
                          {"entryPlayed", clock->IsPlayedEntryAnim()}};
    }
    if (const auto dialog = ui::UIManager::FindUI<AddChallengeTimeUi>()) {
        // The two button flags tell which offers the dialog shows at this moment, beside the
        // price.
        state["addTime"] = {{"price", dialog->GetCurrentPrice()},
                            {"free", dialog->IsActive("Dialog/ButtonArea/BuyButton/Free")},
                            {"ad", dialog->IsActive("Dialog/ButtonArea/AdButton")}};
    }
}

}  // namespace torv::screens
