#pragma once
#include <cstdint>
#include <memory>

namespace torv::save {
class InstructionInfo;
}

namespace torv::player {

/// The capacities that the instruction record can grant, in ranges bounded by marker values.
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

/// The instruction tracker: which hints and states the player has seen, in the instruction record.
class InstructionDataManager {
public:
    static void Startup() { _instance = std::make_unique<InstructionDataManager>(); }
    static void Shutdown() { _instance.reset(); }
    static InstructionDataManager* Instance() { return _instance.get(); }
    // TODO(player): the hints and their events.
    void SetData(save::InstructionInfo* info) { _info = info; }
    /// Whether the capacity is granted.
    // TODO(player): every capacity is granted until the record answers.
    static bool GetCapacityState(InstructionActionType) { return true; }

private:
    static inline std::unique_ptr<InstructionDataManager> _instance;
    save::InstructionInfo* _info = nullptr;
};

}  // namespace torv::player
