#pragma once
/// Events of the player's progress: currencies, dragon power, talents, the camp and its book,
/// daily rewards, levels and their chests, and the shop.
#include "core/framework/events/event_shapes.h"

namespace torv::core {

/// A currency amount changed; `PlayAnim` says whether the currency bar animates it.
class PlayerCurrencyChangedEvent final : public BaseEvent {
    TORV_EVENT_NAME(PlayerCurrencyChangedEvent)
    PlayerCurrencyChangedEvent(CurrencyType curType, int origin, int current, bool playAnim = true)
        : BaseEvent(kEventName), CurType(curType), Origin(origin), Current(current), PlayAnim(playAnim) {}
    const CurrencyType CurType;
    const int Origin;
    const int Current;
    const bool PlayAnim;
};

/// The dragon power changed; `ChangeValue` is the current value minus the origin.
class DragonPowerChangedEvent final : public BaseEvent {
    TORV_EVENT_NAME(DragonPowerChangedEvent)
    DragonPowerChangedEvent(int origin, int current)
        : BaseEvent(kEventName), Origin(origin), Current(current), ChangeValue(current - origin) {}
    const int Origin;
    const int Current;
    const int ChangeValue;
};

TORV_EVENT_1(PlayerCurrencyAnimEndEvent, CurrencyType, CurType)
TORV_EVENT_3(PlayerCurrencyLimitChangedEvent, CurrencyType, CurType, int, Origin, int, Current)
TORV_EVENT_1(PlayerCurrencyLimitEvent, CurrencyType, CurType)
TORV_EVENT_0(StarCountChangedEvent)
TORV_EVENT_0(UserPowerChangedEvent)
TORV_EVENT_1(TalentStateChangedEvent, player::TalentType, Type)
/// A moment of the player's life that a hidden mission marks, each sent once.
TORV_EVENT_1(SilentMissionEvent, int, SilentMissionId)

// The camp, its book and its daily offers.
TORV_EVENT_0(DayChangedEvent)
TORV_EVENT_0(ChainItemRecordEvent)
TORV_EVENT_0(ChainItemReviewedEvent)
TORV_EVENT_2(ChainStateChangedEvent, int, ID, player::ChainUnlockState, State)
TORV_EVENT_0(UnlockChainItemEvent)
TORV_EVENT_2(BookStateChangedEvent, int, BookID, int, ID)
TORV_EVENT_0(DailyChestClaimEvent)
TORV_EVENT_0(DailyChestStateChangedEvent)
TORV_EVENT_0(DailyTradeStateChangedEvent)
TORV_EVENT_0(DailyTradeCompleteEvent)
TORV_EVENT_0(QuestStateChangeEvent)
TORV_EVENT_0(DailyRewardStateChangedEvent)
TORV_EVENT_0(FaceBookStateChangeEvent)
TORV_EVENT_1(DailyChargeStateChangedEvent, int, Day)
TORV_EVENT_0(DailyChargeTurnChangedEvent)
TORV_EVENT_0(DailyChargeUIOpen)
TORV_EVENT_0(DailyChargeFlyEnergyEvent)
TORV_EVENT_0(DailyTaskCompleteEvent)
TORV_EVENT_0(DailyTaskNewDayEvent)
TORV_EVENT_0(DailyTaskStateChangedEvent)
TORV_EVENT_0(PiggyBankScoreChangeEvent)
TORV_EVENT_0(PiggyBankTimeChangeEvent)

// Levels and their chests.
TORV_EVENT_0(UnlockLevelChestEvent)
TORV_EVENT_0(CollectLevelChestEvent)
TORV_EVENT_0(AddLevelChestEvent)
TORV_EVENT_0(BuyLevelChestEvent)
TORV_EVENT_1(LevelVictoryEvent, int, LevelId)
TORV_EVENT_1(LevelDefeatEvent, int, LevelId)
TORV_EVENT_1(LevelEnterEvent, int, LevelId)
TORV_EVENT_1(PreLevelEnterEvent, int, LevelId)
TORV_EVENT_1(LevelCompleteEvent, int, LevelId)
TORV_EVENT_0(ChallengeLevelTimeElapse70PercentEvent)
TORV_EVENT_0(ChallengeAddTimeEvent)

// The shop.
TORV_EVENT_0(ShopItemUnlockEvent)
TORV_EVENT_2(ShopBuyItemSuccessEvent, player::ShopItemType, ItemType, int, ShopID)
TORV_EVENT_2(ShopBuyItemFailEvent, player::ShopItemType, ItemType, int, ItemId)
TORV_EVENT_0(ShopDailyUpdateEvent)

}  // namespace torv::core
