#pragma once
/// The front of the camp, the player's home world: its record from start-up to quit, its standing
/// (dragon power, stars, user power, paid fog), entering and leaving the camp world with its
/// screens and requests, the one-second tick and the day change, the one door by which rewards
/// from elsewhere reach the camp board, the camp music, the camera moves to fog chunks, and the
/// camp's small systems (the book, the element focus, the notifications).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace torv::design_data {
struct ConfigIdCount;
}
namespace torv::core {
class IAPPurchasesEvent;
class PushNpcEvent;
class PopNpcEvent;
}  // namespace torv::core
namespace torv::save {
class HomeInfo;
class UserPowerInfo;
class KeyInfo;
class ChainInfo;
class DailyInfo;
class OtherInfo;
class PiggyBankInfo;
class QuestInfo;
}  // namespace torv::save
namespace torv::world {
class WorldInfo;
class FogChunk;
class LootOrbInfo;
enum class ItemFrom : std::uint8_t;
enum class LootOrbSfxEnum : std::int32_t;
}  // namespace torv::world

namespace torv::player {

class BookSystem;
class ElementFocusSystem;
class NotificationSystem;

/// What arriving in the camp brings up from the layers above the camp's manager, at two points of
/// `HomeManager::EnterHome`: the screens that stand on the camp's map and the check-in that comes up
/// by itself, once the camp's main screen is open; then the events' requests and the screens they
/// bring up by themselves, just before the arrival is announced. The screens fill it at start-up
/// (`screens::RegisterCampArrival`); a step left empty does nothing.
struct CampArrival {
    void (*openScreens)() = nullptr;
    void (*wakeEvents)() = nullptr;
};

class HomeManager {
public:
    /// Dragon power up to which each camp music plays.
    static constexpr int kFirstMusicPower = 1000, kSecondMusicPower = 10000;
    static constexpr float kFogFocusSize = 10, kFogFocusTime = 0.5f;

    /// Takes the camp record, makes the camp's systems and listens for bundles and creatures.
    static bool Startup();
    static void Shutdown();
    static BookSystem* BookSys();
    static ElementFocusSystem* GetElementFocusSystem();
    static void Tick(float deltaTime);
    static bool IsInited() { return _isInited; }
    /// Catches up on the seconds spent away: the user power regenerates for all of them, and the
    /// survey counts them.
    static void OnOffline(std::int64_t seconds);
    /// Seconds of user-power regeneration.
    static void TickSec(int seconds);
    /// The day test: a change of the player's day count sends `DayChangedEvent`.
    static void TickSecWithOutOffLine(int seconds);
    /// Announces the change of day.
    static void RefreshNewDay();
    /// Takes the steps of the camp's arrival; a later call replaces them.
    static void SetArrival(CampArrival arrival) { _arrival = arrival; }
    /// Loads the camp world and opens its screens; `from` is "launch", "level" or "activity".
    static void EnterHome(std::string_view from);
    /// Closes the camp's screens, unloads its world and keeps the time it was left.
    static void LeaveHome();
    /// The camp music for the dragon power, chosen once per entry.
    static void PlayBackgroundMusic();
    /// Every finished sub-mission makes way for its successor.
    static void SubMissionsMoveNext();
    /// The camp music for a dragon power.
    static int MusicIndexFor(int dragonPower);

    static int GetDragonPower();
    /// Announced as `DragonPowerChangedEvent`.
    static void AddDragonPower(int value);
    static bool IsPaidFogChunk(int fogValue);
    /// The stars the camp has earned.
    static int GetStarCount();
    /// Adds stars; announced as `StarCountChangedEvent`.
    static void AddStarCount(int value);
    /// The energy spent to enter levels.
    static save::UserPowerInfo& GetUserPowerInfo();
    static int GetUserPower();
    /// Adds user power up to its limit.
    static void AddUserPower(int value);
    /// Adds user power past its limit.
    static void AddUserPowerAbsolute(int value);
    /// Spends user power on the camp record (never below 0).
    static void CostUserPower(int value);
    static save::KeyInfo& GetKeyInfo();
    static save::ChainInfo& GetChainInfo();
    static save::DailyInfo& GetDailyInfo();
    static save::OtherInfo& GetOtherInfo();
    static save::PiggyBankInfo& GetPiggyBankInfo();
    static save::QuestInfo& GetQuestInfo();
    static void ChangeIsGetFaceBookReward(bool state);
    // Rewards into the camp. Every form builds one orb for the camp world and hands it to
    // `PushOrbInfo`; without a position the orb stands at the last camp screen centre. A pair list
    // that is empty or of odd length makes no orb; a count of 0 or less adds no item.
    using Sfx = std::span<const world::LootOrbSfxEnum>;
    /// Into the live camp when it is the loaded world, else into the camp's saved world.
    static void PushOrbInfo(std::shared_ptr<world::LootOrbInfo> info);
    static void PushOrb(glm::vec2 worldPos, int elementId, int count, std::string_view nameKey, world::ItemFrom from,
                        std::string_view fromDetail, bool needRandomPos, Sfx sfx = {});
    static void PushOrb(int elementId, int count, std::string_view nameKey, world::ItemFrom from,
                        std::string_view fromDetail, bool needRandomPos, Sfx sfx = {});
    /// `param` read as (id, count) pairs.
    static void PushOrb(glm::vec2 worldPos, std::span<const int> param, std::string_view nameKey, world::ItemFrom from,
                        std::string_view fromDetail, bool needRandomPos, Sfx sfx = {});
    static void PushOrb(std::span<const int> param, std::string_view nameKey, world::ItemFrom from,
                        std::string_view fromDetail, bool needRandomPos, Sfx sfx = {});
    static void PushOrb(glm::vec2 worldPos, std::span<const design_data::ConfigIdCount> items, std::string_view nameKey,
                        world::ItemFrom from, std::string_view fromDetail, bool needRandomPos, Sfx sfx = {});
    static void PushOrb(std::span<const design_data::ConfigIdCount> items, std::string_view nameKey,
                        world::ItemFrom from, std::string_view fromDetail, bool needRandomPos, Sfx sfx = {});
    /// One item: a new element of `elementId` that holds `rewards`.
    static void PushOrbElementPackage(int elementId, std::span<const design_data::ConfigIdCount> rewards,
                                      std::string_view nameKey, world::ItemFrom from, std::string_view fromDetail,
                                      bool needRandomPos);
    static world::WorldInfo& GetWorldInfo();
    static save::HomeInfo& GetHomeInfo();
    /// The camera centre saved for the camp.
    static glm::vec2 GetLastCampScreenCenterPosition();

    /// The normal chunk with the smallest fog index that the dragon power opens; null with none.
    static world::FogChunk* GetFirstUnlockNormalFogChunk();
    static void FocusToBecomeUnlockFogChunk(std::function<void(world::FogChunk*)> finished,
                                            std::function<void()> fail = {});
    /// To the first normal chunk that the dragon power does not reach yet; nothing without one.
    static void FocusToBecomeLockedFogChunk(std::function<void()> finished);
    /// To the paid chunk; `finished` at once without one.
    static void FocusToBecomeUnlockPaidFogChunk(std::function<void()> finished);

    /// The reminders scheduled while the game is away; null outside the camp manager's life.
    static NotificationSystem* NotificationSys();

private:
    static void OnIAPPurchasesEvent(const core::IAPPurchasesEvent& e);
    static void OnCampPushNpc(const core::PushNpcEvent& e);
    static void OnCampPopNpc(const core::PopNpcEvent& e);

    static inline float _time = 0;
    static inline bool _isInited = false;
    static inline CampArrival _arrival;
};

}  // namespace torv::player
