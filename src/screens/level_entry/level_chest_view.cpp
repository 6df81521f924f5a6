/*
 * Turns stored chest records and a clock reading into what the chest screens draw. A slot's status
 * and finish time become a ChestSlotState; that state picks the visible parts of an item, and the
 * states of all slots together pick the entrance's label. The clock is passed in as now, so the
 * rules can be worked out for a chosen moment.
 */
#include "screens/level_entry/level_chest_view.h"

#include <algorithm>

#include "design_data/localisation/lang.h"
#include "player/levels/level_chest_data_handler.h"
#include "ui/helpers/misc_helper.h"

namespace torv::screens {

using Status = save::LevelChestItemInfo::LevelChestStatus;

ChestSlotState ChestSlotStateOf(Status status, std::int64_t timeStamp, std::int64_t now) {
    switch (status) {
        case Status::Locked:
            return ChestSlotState::Locked;
        case Status::InProgress:
            // Ready is worked out here and not stored: with a time stamp of 100, now 99 gives
            // Unlocking and now 100 gives Ready.
            return now >= timeStamp ? ChestSlotState::Ready : ChestSlotState::Unlocking;
        case Status::Empty:
            break;
    }
    return ChestSlotState::Empty;
}

ChestSlotState ChestSlotStateAt(int index, std::int64_t now) {
    using player::LevelChestDataHandler;
    // The check comes before the two reads, so that they are made only with a valid index.
    if (!LevelChestDataHandler::IsIndexValid(index)) return ChestSlotState::Empty;
    return ChestSlotStateOf(LevelChestDataHandler::GetStatus(index), LevelChestDataHandler::GetTimeStamp(index), now);
}

std::int64_t ChestTimeLeft(std::int64_t timeStamp, std::int64_t now) {
    return std::max<std::int64_t>(0, timeStamp - now);
}

float ChestUnlockShare(std::int64_t timeLeft, int unlockTime) {
    // Also keeps the division below away from zero.
    if (unlockTime <= 0) return 1;
    const double left = static_cast<double>(timeLeft) / static_cast<double>(unlockTime);
    // With 30 left of 120, left is 0.25 and the share 0.75. The clamp holds the share at 0 when
    // more time is left than the unlock takes.
    return static_cast<float>(1.0 - std::clamp(left, 0.0, 1.0));
}

ChestItemLook ChestItemLookFor(ChestSlotState state, bool anotherUnlocking) {
    switch (state) {
        case ChestSlotState::Empty:
            return {};
        case ChestSlotState::Ready:
            return {.normal = true, .collect = true};
        case ChestSlotState::Unlocking:
            return {.normal = true, .progress = true, .buy = true};
        case ChestSlotState::Locked:
            // Exactly one of the two buttons shows, depending on whether another chest is
            // unlocking.
            return {.normal = true, .buy = anotherUnlocking, .unlock = !anotherUnlocking};
    }
    return {};
}

ChestEntranceLabel ChestEntranceLabelFor(const std::array<ChestSlotMoment, save::LevelChestInfo::kSlots>& slots) {
    const auto first = [&slots](ChestSlotState state) {
        return std::find_if(slots.begin(), slots.end(), [state](const ChestSlotMoment& s) { return s.state == state; });
    };
    // The first in slot order wins, not the one with the least time left.
    if (const auto unlocking = first(ChestSlotState::Unlocking); unlocking != slots.end())
        return {ChestEntranceLabel::Kind::Timer, unlocking->timeLeft};
    if (first(ChestSlotState::Ready) != slots.end()) return {ChestEntranceLabel::Kind::Claim, 0};
    if (first(ChestSlotState::Locked) != slots.end()) return {ChestEntranceLabel::Kind::New, 0};
    return {};
}

std::string ChestEntranceText(const ChestEntranceLabel& label) {
    using design_data::Lang;
    switch (label.kind) {
        case ChestEntranceLabel::Kind::Timer:
            return Lang::Get("CommonLevelBox_UI_ContTimer", {ui::MiscHelper::FormatDate(label.timeLeft)});
        case ChestEntranceLabel::Kind::Claim:
            return Lang::Get("CommonLevelBox_UI_ContClaim");
        case ChestEntranceLabel::Kind::New:
            return Lang::Get("CommonLevelBox_UI_ContNew");
        case ChestEntranceLabel::Kind::None:
            break;
    }
    return {};
}

}  // namespace torv::screens
