#include "ui/core/ui_components.h"

#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "screens/level_entry/level_chest_ui.h"
#include "screens/level_map/level_cloud_creat.h"
#include "screens/level_map/level_map_point_controller.h"
#include "screens/rich_man/rich_man_performance.h"
#include "tutorial/merge_hint/merge_guide_hand.h"
#include "ui/effects/type_writer_effect.h"
#include "ui/layout/safe_area_adapter.h"
#include "ui/navigation/navigation_nodes.h"
#include "ui/rewards/reward_orb_overlay_ui.h"
#include "ui/views/view_components.h"
#include "world/camera/scene_camera_behaviour.h"
#include "world/element/actor/ui_actor_runtime_info.h"
#include "world_overlays/model/raw_image_texture.h"

namespace torv::ui {

void RegisterUIComponents() {
    RegisterLayoutComponents();
    RegisterEffectComponents();
    RegisterViewComponents();
    world_overlays::RegisterModelComponents();
    // Screen actor templates carry it, and UI actor placement reads it.
    world::UIActorRuntimeInfo::Register();
    // Scene content that follows the zoom reads the camera's scale from it.
    world::SceneCameraBehaviour::Register();
    ComponentTypes::Register<NavigationFolderBg>("NavigationFolderBg");
    ComponentTypes::Register<RewardOrbOverlayUIAnimProperty>("RewardOrbOverlayUIAnimProperty");
    // The level map's cloud generator, its clouds and the island-style level item.
    screens::LevelCloudCreat::Register();
    screens::LevelSceneItem::Register();
    // Entrance buttons of several screens carry the level chests' summary.
    screens::LevelChestEntrance::Register();
    // The board game's pawn and tiles.
    screens::ChessPerformanceController::Register();
    // The merge hint's hand.
    tutorial::RegisterMergeGuideComponents();
}

}  // namespace torv::ui
