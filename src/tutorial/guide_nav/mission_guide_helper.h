#pragma once
/// Leads the player to where a mission is worked on: the camera to a matching element with an
/// arrow over it, the camera to the next fog chunk to open, or the shop on the right tab. The
/// mission card's Find action uses one table, the tutorial banner a smaller one.
#include <memory>
#include <string_view>
#include <vector>

namespace torv::world {
class ElementMainEntity;
}
namespace torv::design_data {
enum class QuestType : int;
}

namespace torv::tutorial {

class MissionGuideHelper {
public:
    using ElementPtr = std::shared_ptr<world::ElementMainEntity>;
    using Handler = bool (*)(int missionId, std::string_view from);

    static constexpr float kCameraSeconds = 0.5f;
    /// The arrow over an element stands this far above its position.
    static constexpr float kArrowRise = 1.5f;
    static constexpr int ShopTradeTab = 0, ShopEggTab = 1, ShopTreasureTab = 2, ShopBuildingTab = 3;

    /// Whether the card's table leads somewhere for the quest's kind of target.
    static bool IsGuideTypeSupport(int missionId);
    /// Leads the player by the card's table; false when it found nothing to lead to.
    static bool ShowGuide(int missionId, std::string_view from);
    /// The same by the banner's table.
    static bool ShowGuideForHeadUpUI(int missionId, std::string_view from);

    static bool ShowElementTip(int missionId, std::string_view from);
    static bool ShowElementTipCanBeInDead(int missionId, std::string_view from);
    static bool JumpToFog(int missionId, std::string_view from);
    static bool ShowShopTrade(int missionId, std::string_view from);
    static bool ShowShopEgg(int missionId, std::string_view from);
    static bool ShowShopTreasure(int missionId, std::string_view from);
    static bool ShowShopBuilding(int missionId, std::string_view from);
    static bool JumpToShopTag(int missionId, std::string_view from);
    static bool JumpToOrb(int missionId, std::string_view from);
    static bool JumpToBook(int missionId, std::string_view from);
    static bool JumpToLevel(int missionId, std::string_view from);
    static bool JumpToMission(int missionId, std::string_view from);

    /// The target element of an Element or Chain quest (locked ones too with `getLocked`).
    static ElementPtr FindElement(int missionId, bool getLocked);
    /// Of the unlocked ones sorted by tile x, the second of three or more, else the first; the
    /// first of all when none is unlocked.
    static ElementPtr GetUnlockedHorizonCenterFirst(const std::vector<ElementPtr>& elements);

private:
    static bool ShowShop(int tab);
    static bool IsShowedElementTipUI(int elementId);
    static bool PointAt(int missionId, bool getLocked, bool withArrow);
};

}  // namespace torv::tutorial
