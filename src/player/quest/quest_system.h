#pragma once
/// The survey offer: remote switches decide whether a player is offered a survey link, which one,
/// after what delay and for how long. While the offer is live the camp's navigation bar shows its
/// entry; answering opens the survey page with the player's ids in the link and puts a reward
/// into the camp. Re-evaluated on entering the main state and after each delivered bundle.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"

namespace torv::core {
class GameStateEnterEvent;
class IAPPurchasesDelayedEvent;
}  // namespace torv::core
namespace torv::save {
class QuestInfo;
}

namespace torv::player {

class QuestSystem : public Object {
public:
    /// Seconds the "pay" group's link stays.
    static constexpr int PayQuestDuration = 172800;
    static constexpr int kRewardElement = 1910001;
    static constexpr int kRewardCount = 4;
    /// Camp chunks that must be open before the entry shows.
    static constexpr int kFogChunksBeforeEntry = 3;
    /// A duration without end.
    static constexpr int kForever = -1;

    QuestSystem();
    ~QuestSystem() override;

    void Tick(float dt);
    /// Counts seconds (the frame's, or the time away) towards the delay and the duration.
    void TickSec(std::int64_t sec);
    void Dispose();

    /// The navigation bar's survey entry shows.
    bool IsCanShow() const;
    void UpdateState();
    bool UpdateStateAsVersion();
    bool UpdateStateAsDiscover(bool triggerByPay);
    /// Stores the link unless it is empty or the one already stored.
    bool UpdateUrl(std::string_view newUrl, int questDelay, int questDuration);
    void ForceUpdateUrl(std::string_view newUrl, int questDelay, int questDuration);
    void SetQuest(std::string_view newUrl, int questDelay, int questDuration);
    void CancelUrl();
    void Answered();
    /// The survey box's button: the first answers it and leads to the survey.
    void OnMessageBtnClick(int buttonIndex);
    /// The link with the player's ids in place of "{0}", or none for a link that is neither
    /// http nor https.
    static std::optional<std::string> BuildLink(std::string_view url, std::string_view ids);
    static bool IsNullOrEmpty(const std::optional<std::string>& str);
    /// "yyyyMMdd" as a number, or none for a text that is no date.
    static std::optional<int> ReadDate(std::string_view text);

private:
    void OnIAPPurchases(const core::IAPPurchasesDelayedEvent& e);
    void OnEnterMainState(const core::GameStateEnterEvent& e);
    static save::QuestInfo& Info();

    float _secTimer = 0;
    bool _disposed = false;
};

}  // namespace torv::player
