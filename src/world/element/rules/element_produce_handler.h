#pragma once
/// The production rules of elements: what a tap, a collect, the auto timer, a change and a death
/// yield, where it goes, and how the picture shows what is left.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "design_data/tables/config_values.h"
#include "world/records/item_from.h"

namespace torv::world {

class ElementMainEntity;
class ElementLayer;
class BaseNpc;

class ElementProduceHandler {
public:
    /// The kind of production, passed on to placement and events.
    enum class FissionType : int { Click = 0, Collect = 1, Auto = 2 };

    static bool CanClickProduce(const ElementMainEntity& element);
    /// One tap's production; products that find no room wait for the next tap.
    static bool ClickProduce(ElementMainEntity& element);
    static void HandleClickProduceTick(ElementMainEntity& element, float seconds);
    /// No tap is missing, or the row never brings them back: the tick would change nothing.
    static bool ClickRecoveryRests(const ElementMainEntity& element);
    static bool CanCollectProduce(const ElementMainEntity& element);
    static int GetNpcCollectLimitCount(int elementId);
    static bool CollectProduce(ElementMainEntity& element, int& id, bool& isBox);
    static void HandleCollectProduceTick(ElementMainEntity& element, float seconds);
    static bool CanAutoProduce(const ElementMainEntity& element);
    static bool AutoProduce(ElementMainEntity& element);
    static void HandleAutoProduceTick(ElementMainEntity& element, float seconds);
    static bool CanAutoChange(const ElementMainEntity& element);
    static bool TryAutoChange(ElementMainEntity& element);
    static void HandleAutoChangeTick(ElementMainEntity& element, float seconds);
    static void DeadProduce(ElementMainEntity& element);
    /// Replaces the element by another element, or lets it vanish for 0.
    static void PopSelfAndPushNew(ElementMainEntity& element, int newItemId);
    /// Places `idCount` near the host; false when the board has no room.
    static bool Produce(ElementMainEntity& host, design_data::ConfigIdCount idCount, bool excludeHost,
                        FissionType type);
    /// A floating product hovers in the air layer, shown over its producer first.
    static bool ProduceFloating(ElementMainEntity& host, design_data::ConfigIdCount idCount, FissionType type);
    static float GetElementScale(const ElementMainEntity& element);
    static void UpdateElementScale(ElementMainEntity& element);
    static void UpdateElementScaleNoAnim(ElementMainEntity& element);
    static float ComputeScale(float scale, int count, int limit, int changeCount, float rate);
    static int GetElementDecCount(const ElementMainEntity& element);
    static void UpdateElementDecCount(ElementMainEntity& element);
    static void SendProduceEvent(ElementMainEntity& host, int id, FissionType type);
    /// Where the element stands on the map; its anchor tile's centre while it has no node.
    static glm::vec2 GetWorldPosition(const ElementMainEntity& element);
    /// `idCount.Count` new creatures of the id scattered around `position` on the layer's world;
    /// the first, or none.
    static std::shared_ptr<BaseNpc> PushNpcReward(const ElementLayer* layer, design_data::ConfigIdCount idCount,
                                                  glm::vec2 position, ItemFrom from, const std::string& fromDetail);
};

}  // namespace torv::world
