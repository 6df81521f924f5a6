/*
 * Puts the player and the level dialogs into a wanted situation from a line of text, and describes
 * the open chest dialog as JSON. Setup takes the first word as the command and reads its arguments
 * from the same stream. Its answer has three forms: an empty string for done, a message for a
 * failure or wrong use, and nullopt for a word it does not know.
 */
#include "screens/level_entry/level_dialogs_debug_view.h"

#include <fmt/format.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "core/host/user_time_stamp.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/text.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/levels/level_manager.h"
#include "save/records/camp_records.h"
#include "screens/level_entry/level_chest_ui.h"
#include "screens/level_entry/level_detail_ui.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/core/world_manager.h"

namespace torv::screens {

namespace {

std::string TextOf(const Ref<Node>& item, std::string_view path) {
    const auto label = ui::UIHelper::GetComponent<Text>(item, path);
    // A missing label reads as empty text, so Describe needs no test of its own.
    return label ? label->GetText() : std::string();
}

// Continues in the stream after the word "chests": "add 3 12" puts box 3 from level 12 into a
// slot.
std::optional<std::string> SetupChests(std::istringstream& in) {
    std::string verb;
    in >> verb;
    if (verb == "open") {
        if (!ui::UIManager::OpenUI<LevelChestUI>()) return "the chest dialog did not open";
        return std::string();
    }
    int boxId = 0, levelId = 0;
    // The verb is tested first, so the numbers are read only for "add".
    if (verb != "add" || !(in >> boxId >> levelId)) return "use: chests add BOXID LEVELID | chests open";
    if (!player::LevelChestDataHandler::AddChest(boxId, levelId)) return "no chest slot is free";
    return std::string();
}

}  // namespace

std::optional<std::string> LevelDialogsDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word;
    in >> word;
    if (word == "energy") {
        int power = 0;
        // Refuses a missing number as well as a negative one, before the energy is touched.
        if (!(in >> power) || power < 0) return "use: energy N";
        player::HomeManager::GetUserPowerInfo().SetPower(power);
        return std::string();
    }
    if (word == "entry") {
        int levelId = 0;
        if (!(in >> levelId)) return "use: entry LEVELID";
        // Checked before the camp is left, so a wrong id changes nothing.
        if (!design_data::ConfLevel::Get(levelId)) return fmt::format("no level {}", levelId);
        // A player comes to a level's entry over the level map: from the camp, the camp is left as
        // the bar's map button leaves it, so that its screens close and open again on the way back.
        if (world::WorldManager::IsCampLoaded()) {
            player::HomeManager::LeaveHome();
            player::LevelManager::EnterLevelMap("camp", false);
        }
        if (player::LevelManager::IsChallenge(levelId))
            ui::UIQueueHelper::Enqueue<ChallengeDetailUI>(levelId);
        else
            ui::UIQueueHelper::Enqueue<LevelDetailUI>(levelId);
        return std::string();
    }
    if (word == "chests") return SetupChests(in);
    if (word == "leveldialog") {
        std::string name;
        if (!(in >> name)) return "use: leveldialog NAME [SECONDS]";
        ui::UIParams params;
        // The number is optional: with "30" the dialog gets one parameter, without it an empty
        // list.
        if (int seconds = 0; in >> seconds) params.push_back(ui::BoxParam(seconds));
        ui::UIQueueHelper::Enqueue(name, std::move(params));
        return std::string();
    }
    return std::nullopt;
}

void LevelDialogsDebugView::Describe(nlohmann::json& state) {
    const Ref<LevelChestUI> dialog = ui::UIManager::FindUI<LevelChestUI>();
    // With the dialog closed, "chestItems" is not added at all, which differs from an empty array.
    if (!dialog) return;
    auto& items = state["chestItems"] = nlohmann::json::array();
    for (int i = 0; i < save::LevelChestInfo::kSlots; ++i) {
        const Ref<Node> item = dialog->FindChild(fmt::format("Dialog/Content/LevelChestItem{}", i));
        // A skipped item makes the array shorter, so a position in it need not be the slot's
        // index.
        if (!item) continue;
        const auto shown = [&item](std::string_view path) { return ui::UIHelper::IsActive(item, path); };
        // Mostly reports what the nodes show at this moment, so it follows the dialog's last
        // refresh; only "left" is worked out from the record and the clock.
        items.push_back({{"held", shown("Normal")},
                         {"price", TextOf(item, "Normal/BuyButton/Text")},
                         {"timer", TextOf(item, "Normal/Progress/Text")},
                         {"buy", shown("Normal/BuyButton")},
                         {"unlock", shown("Normal/UnlockButton")},
                         {"collect", shown("Normal/CollectButton")},
                         {"ad", shown("Normal/AdButton")},
                         {"left", ChestTimeLeft(player::LevelChestDataHandler::GetTimeStamp(i),
                                                core::UserTimeStamp::currentTimeSeconds())}});
    }
}

}  // namespace torv::screens
