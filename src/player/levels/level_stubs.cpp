// Neutral bodies of the level feature until it is built.
#include "player/levels/level_chest_data_handler.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/records/level_records.h"

namespace torv::player {

// TODO(player): the level manager, the controllers, the level rules and the level chests.
int LevelManager::ShowNextLevelId = 0;
bool LevelManager::IsLevelMapNeedShowNext = false;
// Nothing is set up here, so a second call answers true as well.
bool LevelManager::Startup() {
    return true;
}
void LevelManager::Tick(float) {}
void LevelManager::Shutdown() {}
// Creates no controller: after this call GetLevelController still gives null and
// GetCurrentPlayingLevelId still gives 0.
void LevelManager::EnterLevel(int, int, bool) {}
void LevelManager::LeaveLevel(LevelExitType, bool) {}
void LevelManager::EnterLevelMap(std::string_view, bool) {}
void LevelManager::LeaveLevelMap() {}
bool LevelManager::IsLevelMapOpen() {
    return false;
}
LevelController* LevelManager::GetLevelController() {
    return nullptr;
}
// The id is not looked at, so IsChallenge is false and IsCommon true for every level, unknown ids
// included. SweepRewardHelper therefore gets past its challenge test for any id and goes on to the
// table row.
LevelManager::LevelType LevelManager::GetLevelType(int) {
    return LevelType::Common;
}
// Null reads as a level never started. SweepRewardHelper handles it by taking 0 passes and 0
// claimed rewards, which puts the level on the first entry of its track; other callers need a null
// test of their own.
save::LevelMapItemInfo* LevelManager::GetMapItemInfoByLevelId(int) {
    return nullptr;
}
save::LevelMapItemInfo* LevelManager::GetCurrentMapItemInfo() {
    return nullptr;
}
void LevelManager::AddLevelMapItemInfo(int, const save::LevelMapItemInfo&) {}
int LevelManager::GetLevelPassCount(int) {
    return 0;
}
int LevelManager::GetLevelSweepRewardUnClaimIndex(int) {
    return 0;
}
int LevelManager::GetCurrentPlayingLevelId() {
    return 0;
}
int LevelManager::GetBiggestUnlockedMainLevelId() {
    return 0;
}
bool LevelManager::IsCurrentLevelExtraProduct() {
    return false;
}
bool LevelManager::HasLevelProgress(int) {
    return false;
}
// Both out values are written on every call, so what the caller had in them is lost. The text
// comes back empty, and "play" goes with isContinue false, in line with HasLevelProgress.
std::string LevelManager::GetPlayString(int, bool& isContinue, std::string& enterType) {
    isContinue = false;
    enterType = "play";
    return {};
}
void LevelManager::OnCommonLevelPass(int) {}
void LevelManager::OnChallengeLevelPass(int) {}
void LevelManager::ClaimSweepReward(int, int) {}
void LevelManager::SetDisplaySweepReward(int, int, int) {}
bool LevelManager::ClaimChallengeLevelReward(bool) {
    return false;
}
void LevelManager::ResetCurrentLevel() {}
void LevelManager::PushLevelSuccessElement(int, float) {}
void LevelManager::SetNextLevelGoalIsControlByGuide() {}
void LevelManager::SetLevelVictoryForDebug() {}
// Gives a reference obtained from PlayerManager, so a change made through it is not made on a
// local copy. Nothing is tested here: PlayerManager must be able to give the record at the time of
// the call.
save::LevelInfo& LevelManager::Info() {
    return PlayerManager::GetLevelInfo();
}
save::LevelProgressInfo& LevelManager::LevelProgressInfo() {
    return PlayerManager::GetLevelProgressInfo();
}

// Only stores the two values; the world is not read and the pointer is not tested for null.
LevelController::LevelController(int levelId, world::WorldInfo* worldInfo) : _levelId(levelId), _worldInfo(worldInfo) {}
void LevelController::Enter(int, bool, bool) {}
void LevelController::Tick(float) {}
void LevelController::Victory() {}
void LevelController::Defeat() {}
void LevelController::OnBackClick() {}
void LevelController::Exit(ExitType) {}
NormalLevel::NormalLevel(int levelId, world::WorldInfo* worldInfo) : LevelController(levelId, worldInfo) {}
void NormalLevel::Enter(int, bool, bool) {}
void NormalLevel::Tick(float) {}
void NormalLevel::Victory() {}
void NormalLevel::Defeat() {}
void NormalLevel::OnBackClick() {}
void NormalLevel::Exit(ExitType) {}
ChallengeLevel::ChallengeLevel(int levelId, world::WorldInfo* worldInfo) : LevelController(levelId, worldInfo) {}
void ChallengeLevel::Enter(int, bool, bool) {}
void ChallengeLevel::Tick(float) {}
void ChallengeLevel::Victory() {}
void ChallengeLevel::Defeat() {}
void ChallengeLevel::OnBackClick() {}
void ChallengeLevel::Exit(ExitType) {}
void ChallengeLevel::AddTime(int) {}
void ChallengeLevel::CancelAddTime() {}
void ChallengeLevel::OnBtnAddTimeClick() {}
void ChallengeLevel::ShowAddChallengeTimeDlg(std::string_view) {}
float ChallengeLevel::GetRemainTime() const {
    return 0;
}

// No id passes, the first level included, and UnlockNewLevelFrom does not change that.
bool LevelDataHandler::IsLevelUnlocked(int) {
    return false;
}
void LevelDataHandler::UnlockNewLevelFrom(int) {}
void LevelDataHandler::PassNormalLevel(int) {}
void LevelDataHandler::PassChallengeLevel(int) {}
void LevelDataHandler::FailCommonLevel(int) {}
void LevelDataHandler::FailChallengeLevel(int) {}
bool LevelDataHandler::HandleLevelSubMissionComplete(int, int) {
    return false;
}
void LevelDataHandler::AddChallengeTimeFromAd(ChallengeLevel&) {}
bool LevelDataHandler::BuyChallengeTime(ChallengeLevel&, int) {
    return false;
}
bool LevelDataHandler::BuyUserPowersByGem() {
    return false;
}
// The list is empty rather than an error: a loop over it does nothing, while taking its first
// element without a size test is undefined.
std::vector<LevelRewardItemData> LevelDataHandler::GetRandomCommonLevelRewards(int) {
    return {};
}
std::vector<LevelRewardItemData> LevelDataHandler::GetBoxReward(int) {
    return {};
}
std::vector<LevelRewardItemData> LevelDataHandler::GetCoreReward(int) {
    return {};
}
std::vector<LevelRewardItemData> LevelDataHandler::GetFreeReward(int) {
    return {};
}
std::vector<LevelRewardItemData> LevelDataHandler::GetPayReward(int) {
    return {};
}
int LevelDataHandler::GetItemPrice(int, int) {
    return 0;
}
void LevelDataHandler::ClaimCommonLevelRewards(const std::vector<LevelRewardItemData>&, int) {}

// The range is half open: 0 is the first slot and kSlots is already outside. The other chest
// queries below do not call this test and answer the same for an index out of range.
bool LevelChestDataHandler::IsIndexValid(int index) {
    return index >= 0 && index < save::LevelChestInfo::kSlots;
}
// Null for every index, valid ones included, so passing IsIndexValid does not spare the caller a
// null test.
save::LevelChestItemInfo* LevelChestDataHandler::GetChestItemInfo(int) {
    return nullptr;
}
LevelChestDataHandler::LevelChestStatus LevelChestDataHandler::GetStatus(int) {
    return LevelChestStatus::Empty;
}
bool LevelChestDataHandler::IsUnlockAble(int) {
    return false;
}
bool LevelChestDataHandler::IsInProgress(int) {
    return false;
}
bool LevelChestDataHandler::IsReady(int) {
    return false;
}
int LevelChestDataHandler::GetBoxID(int) {
    return 0;
}
std::int64_t LevelChestDataHandler::GetTimeStamp(int) {
    return 0;
}
int LevelChestDataHandler::GetUnlockDuration(int) {
    return 0;
}
int LevelChestDataHandler::GetPrice(int) {
    return 0;
}
bool LevelChestDataHandler::AddChest(int, int) {
    return false;
}
void LevelChestDataHandler::UnlockLevelChest(int) {}
// Answers Empty for every index, in line with GetStatus, so the price of 0 from GetPrice does not
// mean a free chest.
LevelChestDataHandler::BuyResult LevelChestDataHandler::BuyLevelChest(int) {
    return BuyResult::Empty;
}
void LevelChestDataHandler::ClaimLevelChest(int) {}
bool LevelChestDataHandler::AdvanceTime(int, std::int64_t) {
    return false;
}
// The assignment writes 0 to index and yields it, so the comparison is 0 != 0, which is false. The
// out value is thus set on every call, but 0 is a slot index too: only the returned bool tells
// whether a chest was found.
bool LevelChestDataHandler::IsAnyChestInProgress(int& index) {
    return (index = 0) != 0;
}
bool LevelChestDataHandler::IsAnyChestReady(int& index) {
    return (index = 0) != 0;
}
bool LevelChestDataHandler::IsAnyChestUnlockAble(int& index) {
    return (index = 0) != 0;
}
bool LevelChestDataHandler::IsFull() {
    return false;
}

}  // namespace torv::player
