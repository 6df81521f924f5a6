/*
 * Runs a build site from its first stored progress to the building that replaces it. Progress is
 * added from outside through AddProgress and written to the record at once, so a site made again
 * from that record carries on where it stopped. Tick opens or closes the progress popup by whether
 * there are workers, and finishes the site once the need is met and the last worker has gone.
 * Finishing removes the site before its successor is placed. Entering and leaving a layer keep the
 * world's site container in step.
 */
#include "world/build/build_site_entity.h"

#include <string>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/tables/element_tables.h"
#include "screens/world/world_bars_ui.h"
#include "ui/scene/scene_helper.h"
#include "world/build/build_container_manager.h"
#include "world/build/build_containers.h"
#include "world/core/game_world.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_push.h"
#include "world/records/element_records.h"

namespace torv::world {

BuildSiteEntity::BuildSiteEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                 std::shared_ptr<ElementInfo> info, const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    // Without a design row the need stays 0, so IsBuildDone holds from the start for stored
    // progress of 0 or more.
    CurrentValue = Info->CollectProgress;
    if (const auto* row = GetConfig()) NeedValue = static_cast<float>(row->CollectNeedValue);
}

// The sum is not capped at the need, because IsBuildDone tests with >=. At a speed of 2, a call
// with 0.5 seconds adds 1.
void BuildSiteEntity::AddProgress(float seconds) {
    CurrentValue += BuildProduceValue * seconds;
    Info->CollectProgress = CurrentValue;
}

void BuildSiteEntity::Tick(float deltaTime) {
    // BuildDone takes the site off its layer during this call, so a shared pointer is held to keep
    // the object alive until Tick returns.
    auto keep = SharedMain();
    ElementMainEntity::Tick(deltaTime);
    if (!IsAlive()) return;
    CheckAndPlayCollectOrBuildSfx();
    if (_buildUi) _buildUi->RefreshInfo(CurrentValue, NeedValue);
    // Waiting for an empty worker list lets the builders leave first. This stays the last step,
    // since the site is off its layer afterwards.
    if (IsBuildDone() && WorkerList.empty()) BuildDone();
}

void BuildSiteEntity::CheckAndPlayCollectOrBuildSfx() {
    if (WorkerList.empty())
        StopBuildUi();
    else
        OpenBuildUi();
}

void BuildSiteEntity::OpenBuildUi() {
    // Tick asks for the popup on each pass while there are workers, so an open one is kept and
    // only its numbers are refreshed.
    if (_buildUi || !Actor) return;
    const Ref<Node> anchor = Actor->GetProgressTransform();
    if (!anchor) return;
    _buildUi = ui::SceneHelper::OpenUI<screens::WorldBuildUI>(anchor->GetParent(), anchor->GetLocalPosition(),
                                                              {ui::BoxParam(CurrentValue), ui::BoxParam(NeedValue)});
}

void BuildSiteEntity::StopBuildUi() {
    if (!_buildUi) return;
    ui::SceneHelper::CloseUI(Ref<ui::SceneUI>(_buildUi));
    _buildUi = {};
}

void BuildSiteEntity::BuildDone() {
    // The flag is set before anything else, so a second call, even one made from a listener of the
    // event below, returns here and cannot place a second building.
    if (std::exchange(_done, true)) return;
    auto self = std::static_pointer_cast<BuildSiteEntity>(SharedMain());
    core::EventManager::Send(core::ElementBuildDoneEvent(self));
    // The cell, id, successor and layer are read while the site is still in place, because PopSelf
    // comes before they are used.
    const core::Tile cell = Location->GetPosition();
    const int siteId = ElementID;
    const auto* row = GetConfig();
    const int finished = row ? row->CollectChangeID : 0;
    ElementLayer* board = GetLayer();
    StopBuildUi();
    // The site gives up its cell first, so that the finished building can take it.
    PopSelf();
    if (finished <= 0 || !board) return;
    // A finished building that cannot stand on its own cell (its footprint is larger, or the cell
    // was taken meanwhile) goes to the nearest free place, and into an orb when there is none.
    auto placed = ElementPush::Builder(*board, finished, ItemFrom::Element, std::to_string(siteId))
                      ->TargetPosition(cell, true, false)
                      .Push(ItemFrom::Element, std::to_string(siteId), true);
    if (!placed)
        ElementPush::Builder(*board, finished, ItemFrom::Element, std::to_string(siteId))
            ->TestPosition(cell, 0)
            .CanOrb("")
            .Push(ItemFrom::Element, std::to_string(siteId), true);
}

namespace {

// Gives a pointer into the manager's own container, not to be kept or freed, or null when there is
// no world or build system; callers then skip the registration.
BuildSiteContainer* SiteContainerOf(const ElementMainEntity& site) {
    GameWorld* world = site.GetWorld();
    BuildContainerManager* containers = world ? world->GetBuildSys() : nullptr;
    return containers ? &containers->SiteContainer : nullptr;
}

}  // namespace

void BuildSiteEntity::OnPushLayer(bool, bool) {
    if (BuildSiteContainer* container = SiteContainerOf(*this)) container->AddEntityToContainer(SharedMain());
}

void BuildSiteEntity::Leave() {
    if (BuildSiteContainer* container = SiteContainerOf(*this)) container->RemoveEntityToContainer(SharedMain());
}

void BuildSiteEntity::OnPopLayer() {
    Leave();
}

void BuildSiteEntity::OnMergePopLayer() {
    Leave();
}

void BuildSiteEntity::Dispose() {
    StopBuildUi();
    ElementMainEntity::Dispose();
}

}  // namespace torv::world
