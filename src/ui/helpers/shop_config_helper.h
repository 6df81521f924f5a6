#pragma once
/// Picks and orders the rows of the shop table for the camp shop, a level's shop and the
/// activity world's shop.
#include <vector>

namespace torv::design_data {
struct ConfShop;
enum class ShopType : int;
}  // namespace torv::design_data

namespace torv::ui {

class ShopConfigHelper {
public:
    using Rows = std::vector<const design_data::ConfShop*>;

    /// Camp rows of the tab, in table order.
    static Rows GetCampConfigsByType(design_data::ShopType type);
    /// Unlocked rows first by display order, then locked ones by the stars they need.
    static Rows GetCampConfigsByTypeSorted(design_data::ShopType type);
    static Rows GetLevelConfigsByType(int levelMapId, design_data::ShopType type);
    /// By display order.
    static Rows GetLevelConfigsByTypeSorted(int levelMapId, design_data::ShopType type);
    /// Rows of this activity and rows of every activity (scene 0).
    static Rows GetActivityConfigsByType(int activityId, design_data::ShopType type);
    /// This activity's own rows first, each group by display order.
    static Rows GetActivityConfigsByTypeSorted(int activityId, design_data::ShopType type);
};

}  // namespace torv::ui
