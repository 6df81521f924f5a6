/*
 * Opens the end-of-level screens from a line of text, with made-up values in place of a played
 * level. The first word must be "result", the second picks the screen, and the numbers after it
 * become the screen's opening parameters. The reply is none for a line meant for someone else, an
 * empty string once the screen was asked for, and a message when the line or the opening failed.
 */
#include "screens/level_result/level_result_debug_view.h"

#include <cstdint>
#include <sstream>
#include <vector>

#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "screens/level_result/challenge_result_ui.h"
#include "screens/level_result/level_victory_ui.h"
#include "screens/level_result/normal_level_reward_ui.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

namespace {

using Item = player::LevelRewardItemData;

// A key that `Lang::Get` hands back unchanged counts as having no text.
bool HasText(const std::string& key) {
    return !key.empty() && design_data::Lang::Get(key) != key;
}

/// A full offer: the first named box, the first creature with a quality as the core item, then
/// named elements, two free and two for gems.
std::vector<Item> SampleOffer() {
    std::vector<Item> offer;
    for (const auto& box : design_data::ConfElementBox::Data) {
        const auto* element = design_data::ConfElement::Get(box.ElementID);
        if (!element || !HasText(element->Name)) continue;
        offer.emplace_back(Item::Type::LevelChest, box.ID, 1, 0);
        break;
    }
    for (const auto& npc : design_data::ConfNpc::Data) {
        if (npc.QualityID <= 0 || !HasText(npc.Name)) continue;
        offer.emplace_back(Item::Type::CoreItem, npc.ID, 1, 0);
        break;
    }
    constexpr int kPrices[] = {0, 0, 6, 14};
    int next = 0;
    for (const auto& element : design_data::ConfElement::Data) {
        if (next == static_cast<int>(std::size(kPrices))) break;
        if (!HasText(element.Name)) continue;
        // `next` moves on here, so it serves as price index and then as the item's third value:
        // the four elements get (1, price 0), (2, price 0), (3, price 6) and (4, price 14).
        const int price = kPrices[next++];
        offer.emplace_back(price == 0 ? Item::Type::NormalFree : Item::Type::NormalPay, element.ID, next, price);
    }
    return offer;
}

}  // namespace

std::optional<std::string> LevelResultDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, kind;
    in >> word;
    if (word != "result") return std::nullopt;
    in >> kind;
    if (kind == "victory") {
        // `bits` is read as an int because a stream reads a `std::uint8_t` as one character: "3"
        // would arrive as 51.
        int best = 0, bits = 0;
        if (!(in >> best >> bits)) return "use: result victory BEST STARBITS";
        ui::UIQueueHelper::Enqueue<LevelVictoryUi>(best, static_cast<std::uint8_t>(bits));
        return std::string();
    }
    if (kind == "reward") {
        int levelId = 0;
        if (!(in >> levelId)) return "use: result reward LEVEL";
        // Opened directly rather than queued, so that a failed opening can be reported.
        if (!ui::UIManager::OpenUI<NormalLevelRewardUI>(levelId, SampleOffer()))
            return "the reward screen did not open";
        return std::string();
    }
    if (kind == "challenge") {
        int seconds = 0, npc = 0, price = 0, stars = 0;
        if (!(in >> seconds >> npc >> price >> stars)) return "use: result challenge SECONDS NPC PRICE STARS";
        ui::UIQueueHelper::Enqueue<ChallengeVictoryUi>(seconds, design_data::ConfigIdCount{npc, price}, price, stars);
        return std::string();
    }
    if (kind == "fail") {
        ui::UIQueueHelper::Enqueue<ChallengeFailUi>();
        return std::string();
    }
    return "use: result victory|reward|challenge|fail ...";
}

}  // namespace torv::screens
