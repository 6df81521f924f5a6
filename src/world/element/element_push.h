#pragma once
/// Placement builders: every element that comes onto the board is put there by one. A builder is
/// made for the element layer it places on, set up by a chain of settings (where, from where it
/// flies in, whether it may overflow into a loot orb) and finished by `Push` or `PushList`. The
/// record is made only once a tile is found; an overflow orb goes to the same layer's world.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"
#include "design_data/tables/config_values.h"
#include "world/element/element_refs.h"
#include "world/records/item_from.h"

namespace torv::world_overlays {
class LootOrbEntity;
}

namespace torv::world {

class ElementInfo;
using LootOrbPtr = std::shared_ptr<world_overlays::LootOrbEntity>;

class ElementPushBase {
public:
    explicit ElementPushBase(ElementLayer& layer) : _layer(layer) {}
    virtual ~ElementPushBase() = default;

    ElementPushBase& TargetPosition(core::Tile position, bool bNeedCheckEmpty, bool bIgnoreFog);
    ElementPushBase& TestPosition(core::Tile position, int radius);
    ElementPushBase& Host(core::Tile hostPos, core::Tile hostSize, bool bExcludeHostPos);
    ElementPushBase& BeginPosition(std::optional<glm::vec2> position);
    virtual ElementPushBase& CanOrb(std::string orbNameKey);
    ElementPushBase& CanOrb(bool canOrb, std::string orbNameKey);
    ElementPushBase& NotUpdateElementInfo();
    ElementPushBase& FromMerge();

    /// Places one element; `orb` gets the overflow orb when one was made.
    virtual ElementPtr Push(LootOrbPtr& orb, ItemFrom from, const std::string& fromDetail, bool isNew) = 0;
    ElementPtr Push(ItemFrom from, const std::string& fromDetail, bool isNew) {
        LootOrbPtr orb;
        return Push(orb, from, fromDetail, isNew);
    }
    virtual ElementPtrList PushList(int count, ItemFrom from, const std::string& fromDetail, bool isNew);
    /// `items` holds (id, count) pairs.
    virtual ElementPtrList PushList(std::span<const int> items, ItemFrom from, const std::string& fromDetail,
                                    bool isNew);

protected:
    using InfoMaker = std::function<std::shared_ptr<ElementInfo>()>;
    /// The shared placement: tile, checks, then the record, then the layer's push.
    ElementPtr PushOne(core::Tile needSize, bool isBlessing, const InfoMaker& getInfo);
    /// The overflow tile: the target when there is one, else the test position.
    core::Tile OverflowTile() const;
    glm::vec2 OverflowWorldPosition() const;
    /// An orb holding a whole element record, sent off from the overflow tile.
    LootOrbPtr MakeRecordOrb(const std::shared_ptr<ElementInfo>& info) const;
    /// An orb holding (id, count) pairs, scattered from the overflow tile.
    LootOrbPtr MakeItemsOrb(std::span<const int> items, ItemFrom from, const std::string& fromDetail) const;

    ElementLayer& _layer;
    bool _fromMerge = false;
    bool _hasTargetPosition = false;
    core::Tile _targetPosition;
    bool _needCheckTargetEmpty = false;
    bool _hasTestPosition = false;
    core::Tile _testPosition;
    int _testRadius = 0;
    bool _hasBeginPos = false;
    glm::vec2 _beginPos{0.0f};
    bool _canOrb = false;
    std::string _orbNameKey;
    bool _NotUpdateElementInfo = false;
    bool _hasHostPos = false;
    core::Tile _hostSize;
    bool _bExcludeHostPos = false;
    bool _bIgnoreFog = false;
    /// The isNew of the push under way, handed to the layer.
    bool _pushIsNew = false;
};

class ElementPush final : public ElementPushBase {
public:
    using ElementPushBase::ElementPushBase;
    static std::unique_ptr<ElementPush> Builder(ElementLayer& layer, int elementID, ItemFrom from,
                                                const std::string& fromDetail);
    /// Uses the record itself: the layer then shares it with the saved board.
    static std::unique_ptr<ElementPush> Builder(ElementLayer& layer, std::shared_ptr<ElementInfo> record);

    using ElementPushBase::Push;
    ElementPtr Push(LootOrbPtr& orb, ItemFrom from, const std::string& fromDetail, bool isNew) override;
    ElementPtrList PushList(int count, ItemFrom from, const std::string& fromDetail, bool isNew) override;
    ElementPtrList PushList(std::span<const int> items, ItemFrom from, const std::string& fromDetail,
                            bool isNew) override;

private:
    std::shared_ptr<ElementInfo> _elementInfo;
};

class BoxPush final : public ElementPushBase {
public:
    using ElementPushBase::ElementPushBase;
    static std::unique_ptr<BoxPush> Builder(ElementLayer& layer, int boxID, ItemFrom from,
                                            const std::string& fromDetail);
    static std::unique_ptr<BoxPush> Builder(ElementLayer& layer, std::shared_ptr<ElementInfo> record);

    using ElementPushBase::Push;
    ElementPtr Push(LootOrbPtr& orb, ItemFrom from, const std::string& fromDetail, bool isNew) override;
    ElementPtrList PushList(int count, ItemFrom from, const std::string& fromDetail, bool isNew) override;
    ElementPtrList PushList(std::span<const int> items, ItemFrom from, const std::string& fromDetail,
                            bool isNew) override;

private:
    std::shared_ptr<ElementInfo> _elementInfo;
};

class JarPush final : public ElementPushBase {
public:
    using ElementPushBase::ElementPushBase;
    static std::unique_ptr<JarPush> Builder(ElementLayer& layer, int jarId, float time, int price, int boxId);

    /// A jar never overflows into an orb; asking for one is a programming error.
    ElementPushBase& CanOrb(std::string orbNameKey) override;
    using ElementPushBase::CanOrb;
    using ElementPushBase::Push;
    ElementPtr Push(LootOrbPtr& orb, ItemFrom from, const std::string& fromDetail, bool isNew) override;

private:
    int _jarID = 0;
    float _time = 0;
    int _price = 0;
    int _boxId = 0;
};

class ElementPackagePush : public ElementPushBase {
public:
    using ElementPushBase::ElementPushBase;
    static std::unique_ptr<ElementPackagePush> Builder(ElementLayer& layer, int elementId,
                                                       std::vector<design_data::ConfigIdCount> rewards);

    using ElementPushBase::Push;
    ElementPtr Push(LootOrbPtr& orb, ItemFrom from, const std::string& fromDetail, bool isNew) override;

protected:
    int _elementID = 0;
    std::vector<design_data::ConfigIdCount> _rewards;
};

/// A package of the loot element.
class ElementLootPush final : public ElementPackagePush {
public:
    static std::unique_ptr<ElementPackagePush> Builder(ElementLayer& layer,
                                                       std::vector<design_data::ConfigIdCount> rewards);
};

class ElementOrBoxPushHelper {
public:
    static std::unique_ptr<ElementPushBase> Builder(ElementLayer& layer, int id, ItemFrom from,
                                                    const std::string& fromDetail);
    static std::unique_ptr<ElementPushBase> Builder(ElementLayer& layer, int id, bool isBox, ItemFrom from,
                                                    const std::string& fromDetail);
};

}  // namespace torv::world
