#pragma once
/// The feature gates over the player's feature record: a closed feature opens for good when any one
/// of its rule row's conditions holds (dragon power, freed fog chunks, a finished guide, game days).
#include <vector>

namespace torv::design_data {
enum class RuleFeatureName : int;
}
namespace torv::save {
class FeatureOpenInfo;
}

namespace torv::live_events {

class FeatureOpenManager {
public:
    /// Takes the player's feature record, checks once and listens for the four trigger events.
    static void Startup();
    static void Shutdown();

    /// Opens every closed gate whose rule holds now; `guideId` is the guide that just ended, else 0.
    static void CheckFeatureOpen(int guideId);
    static bool IsConditionSatisfied(design_data::RuleFeatureName type, int power, int fog, int guideId, int gameDay);
    /// The gate's row values; without a row: 0, 0, none, 0.
    static void GetFeatureCondition(design_data::RuleFeatureName type, int& requirePower, int& requireFog,
                                    std::vector<int>& requireGuideId, int& gameDay);

    static bool IsDailyTradeOpen();
    static bool IsDailyChestOpen();
    static bool IsShopOpen();
    static bool IsShopTradeOpen();
    static bool IsShopBuildOpen();
    static bool IsShopNpcOpen();
    static bool IsShopResourceOpen();
    /// Whether work costs creatures endurance (the NPCPower gate).
    static bool IsNpcEnduranceCost();
    static bool IsLevelOpen();
    static bool IsChainOpen();
    static bool IsBookOpen();
    static bool IsCampQuestOpen();
    /// Whether bubbles drift over the camp.
    static bool IsFloatingOpen();
    static bool IsSaleButtonOpen();
    /// Whether creatures look for work by themselves.
    static bool IsAutoCollectOpen();
    static bool IsActivityEntryOpen();
    static bool CanAttendActivity();
    static bool IsElementGuideOpen();
    static bool IsContinuousBundleOpen();
    static bool IsParachuteBundleOpen();
    static bool IsBattlePassOpen();
    /// Set for good the first time it is asked once a level has been played.
    static bool IsDailyCheckinOpened();
    static bool IsFloatingAdOpened();

    /// Opens every feature at once, in the player's feature record.
    static void OpenAll();
    /// Closes one gate again in the player's record (for a test run that wants every gate but a
    /// few); false when the gate has no flag of its own there.
    static bool Close(design_data::RuleFeatureName name);
    /// While held, the screens that an open feature brings up by itself (the battle pass's first
    /// showing, the due check-in) stay away: a test run that opens every gate taps its own way.
    /// Opening them from their buttons is unaffected; nothing is saved.
    static void HoldSelfOpeningScreens(bool hold) { _selfOpeningHeld = hold; }
    static bool AreSelfOpeningScreensHeld() { return _selfOpeningHeld; }
    /// In the camp: every creature goes to sleep at once.
    static void CleanAllNpcEndurance();
    /// In the camp: every house wakes its sleepers, and level-1 creatures get their starting endurance.
    static void AwakeAllNpc();

private:
    static inline save::FeatureOpenInfo* _info = nullptr;
    static inline bool _selfOpeningHeld = false;
};

}  // namespace torv::live_events
