#pragma once
/// What the tutorial and the tips point at (fixed tiles, element ids, shop items and counts), and
/// the capabilities of the game's screens they may take away: in this game every capability is
/// granted, and the instruction record is only kept bound while the player's records are loaded.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/framework/geometry/tile.h"

namespace torv::save {
class InstructionInfo;
}

namespace torv::player {

/// The interface capabilities, in ranges bounded by marker values.
enum class InstructionActionType : std::uint8_t {
    ImmediatelyTypeStart = 0,
    CleanNpcPower = 1,
    AwakenNpc = 2,
    AwakenAllNpc = 3,
    RewardOrb = 4,
    OpenNpcAutoWork = 5,
    ImmediatelyTypeEnd = 6,
    ParamsTypeStart = 7,
    OpenMission = 8,
    OpenShop = 9,
    ParamsTypeEnd = 10,
    StateTypeStart = 11,
    OpenLevel = 12,
    OpenLevelReward = 13,
    OpenLevelToCamp = 14,
    OpenFloat = 15,
    OpenChain = 16,
    OpenWorldInfo = 17,
    OpenSale = 18,
    OpenDailyChest = 19,
    OpenDailyTask = 20,
    OpenLevelChest = 21,
    OpenSignIn = 22,
    OpenFirstPurchase = 23,
    OpenPiggyBank = 24,
    OpenActivity = 25,
    OpenBook = 26,
    OpenDailyCharge = 27,
    OpenPass = 28,
    OpenSetting = 29,
    OpenIAPEntry = 30,
    OpenStarChestEntry = 31,
    OpenMail = 32,
    StateTypeEnd = 200,
};

/// The tutorial's fixed points of reference.
struct InstructionDataDefine {
    /// Where the guided blessings go first, in this order.
    static constexpr std::array<core::Tile, 6> GuideBlessingTargetPositions{
        {{2, 32}, {3, 33}, {1, 32}, {3, 34}, {3, 35}, {3, 32}}};
    /// The guided merges go on while three of one of these stand outside dead land.
    static constexpr std::array GuideMergeElements{1002743, 1000001, 1000002};
    /// ... or one of these stands on the board.
    static constexpr std::array GuideClickProduceElements{1002742};
    static constexpr int TextTipShowCount = 1;
    static constexpr int FloatingTextTipShowCount = 3;
    static constexpr int YellowEggElementId = 2000100;
    static constexpr int StarID = 1002301;
    /// A merge chain, not an element.
    static constexpr int PointChainID = 19103;
    static constexpr int PurpleStarID = 1002401;
    static constexpr int HouseLevel1BuildID = 1900001;
    static constexpr int HouseLevel1ID = 1900101;
    static constexpr int EggNestIDForGuide400 = 2000104;
    /// A shop item: the coin build site.
    static constexpr int CoinBuildSiteShopID = 102;
    static constexpr int CloseNewItemRemindUiTime = 1;
    static constexpr int EnterLevelMapTime = 1;
    static constexpr int OpenLevelRewardUiTime = 1;
    static constexpr int NpcAwakeEndurance = 8;
    // Screen classes the tutorial waits for, by their class names.
    static constexpr std::string_view LevelMapUiType = "LevelMapUi";
    static constexpr std::string_view GuideLevelRewardUiType = "NormalLevelRewardUI";
    static constexpr std::string_view CampMainUiType = "HomeMainUI";
    static constexpr std::string_view ShopUiType = "ShopUI";
    static constexpr std::string_view ChainUiType = "ChainUi";
    static constexpr std::string_view BookUiType = "BookUi";
    static constexpr std::string_view ChallengeDetailUiType = "ChallengeDetailUI";
    static constexpr std::string_view PassUiType = "PassUI";
};

class InstructionDataManager {
public:
    static void Startup() { _instance = std::make_unique<InstructionDataManager>(); }
    static void Shutdown() { _instance.reset(); }
    static InstructionDataManager* Instance() { return _instance.get(); }
    void SetData(save::InstructionInfo* info) { _instructionInfo = info; }

    /// Every capability is granted.
    static bool GetCapacityState(InstructionActionType) { return true; }
    bool GetMissionState(int) const { return true; }

private:
    static inline std::unique_ptr<InstructionDataManager> _instance;
    /// Bound for the lifetime of the player's records; nothing reads it.
    save::InstructionInfo* _instructionInfo = nullptr;
};

}  // namespace torv::player
