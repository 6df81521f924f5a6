#pragma once
/// A build site: creatures build it up, and when its progress reaches its need and the last
/// builder has left it turns into its finished building on the same cell.
#include "engine/scene/ref.h"
#include "world/element/entities/element_main_entity.h"

namespace torv::screens {
class WorldBuildUI;
}

namespace torv::world {

class BuildSiteEntity : public ElementMainEntity {
public:
    BuildSiteEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                    const core::WorldLocation& location);

    void Tick(float deltaTime) override;
    bool RestsBetweenTicks() const override { return false; }
    void Dispose() override;
    void OnPushLayer(bool isNew, bool fromMerge) override;
    void OnPopLayer() override;
    void OnMergePopLayer() override;

    bool IsBuildDone() const { return CurrentValue >= NeedValue; }
    /// Progress made by `seconds` of building at the present speed, kept in the record.
    void AddProgress(float seconds);

    /// Build progress, kept in the record's collect progress.
    float CurrentValue = 0;
    float NeedValue = 0;
    /// Progress per second: the build speeds of the creatures building now.
    float BuildProduceValue = 0;

private:
    void CheckAndPlayCollectOrBuildSfx();
    void OpenBuildUi();
    void StopBuildUi();
    void BuildDone();
    void Leave();

    Ref<screens::WorldBuildUI> _buildUi;
    bool _done = false;
};

}  // namespace torv::world
