#pragma once
/// The newbie tab of the check-in dialog: seven day items of the newbie track, each with its one
/// or two gifts, claimed, claimable (with its button) or still locked with the days to wait.
#include <array>
#include <vector>

#include "engine/scene/ref.h"

namespace torv {
class Node;
}
namespace torv::core {
class DailyCheckinUpdateEvent;
}
namespace torv::ui {
class BaseUI;
class RewardOrbOverlayUI;
}  // namespace torv::ui
namespace torv::live_events {
class SequenceAssignTimeAdditionModule;
}

namespace torv::screens {

enum class NewbieCheckinState : int { Claimed = 0, CanClaim = 1, NotClaim = 2 };

class NewbieCheckinContentView {
public:
    static constexpr int kDays = 7;
    static constexpr float kItemSpacing = 5, kMaxScroll = 425, kScrollSeconds = 0.2f;
    /// Seconds between a claim's answer and the list showing it.
    static constexpr float kRefreshDelay = 0.5f;

    NewbieCheckinContentView(ui::BaseUI& owner, Ref<ui::RewardOrbOverlayUI> overlay);

    void RefreshNewbieCheckin(bool active);
    void Refresh(bool playAnim);
    void LocateFirstCanClaim();
    bool HasCanClaimItem() const;
    void OnCheckinInfoChanged(const core::DailyCheckinUpdateEvent& evt);

    /// The state of day `index` and the days until it opens, by the track as it stands.
    static NewbieCheckinState GetState(int index, int& daysToUnlock);
    /// The track the view shows: the first addition module, or none.
    static const live_events::SequenceAssignTimeAdditionModule* Track();

private:
    void RefreshItem(int index, bool playAnim);
    void OnNewbieCheckin();

    ui::BaseUI& _owner;
    Ref<Node> _rootTf;
    Ref<Node> _contentTrans;
    Ref<ui::RewardOrbOverlayUI> _overlay;
    std::array<Ref<Node>, kDays> _items;
    std::array<std::vector<Ref<Node>>, kDays> _boxes;
    float _itemHeight = 0;
};

}  // namespace torv::screens
