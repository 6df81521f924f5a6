/*
 * Places elements, boxes, jars and reward packages on the board through chained builders. The
 * setters only record settings; a Push or PushList then looks up the footprint in the design
 * tables and hands it to PushOne, which picks the tile, checks it, asks a callback for the record
 * and passes both to the element layer. A null from PushOne means the element was not placed, and
 * the caller then decides whether a loot orb takes it. The settings stay in the builder between
 * pushes, so they must be made before the push that needs them.
 */
#include "world/element/element_push.h"

#include <stdexcept>

#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "world/core/game_world.h"
#include "world/core/hud_cover.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/entities/element_main_entity.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_helper.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::world {

using design_data::ElementType;

namespace {

struct RowShape {
    // What PushOne has to know about an element before a record exists. A blessing element is also
    // the one kind that the element and package builders never turn into an orb.
    core::Tile size{0, 0};
    bool isBlessing = false;
};

// Gives nullopt for an id with no table row, which the callers treat as nothing to place: no
// element and no orb.
std::optional<RowShape> ShapeOf(int elementId) {
    const auto* row = design_data::ConfElement::Get(elementId);
    if (!row) return std::nullopt;
    return RowShape{{row->Width, row->Height}, row->Type == ElementType::BlessingValue};
}

// Null when the layer has no world; both orb makers then give up and return null.
LootOrbLayer* OrbsOf(const ElementLayer& layer) {
    const GameWorld* world = layer.GetWorld();
    return world ? world->GetLootOrbLayer() : nullptr;
}

}  // namespace

// A target takes precedence over a test position, whatever the order of the calls. The fog setting
// can only be changed here, so a push that searches from a test position alone runs with it false.
ElementPushBase& ElementPushBase::TargetPosition(core::Tile position, bool bNeedCheckEmpty, bool bIgnoreFog) {
    _hasTargetPosition = true;
    _targetPosition = position;
    _needCheckTargetEmpty = bNeedCheckEmpty;
    _bIgnoreFog = bIgnoreFog;
    return *this;
}

ElementPushBase& ElementPushBase::TestPosition(core::Tile position, int radius) {
    _hasTestPosition = true;
    _testPosition = position;
    _testRadius = radius;
    return *this;
}

// The host position becomes the centre of the search with radius 0. A later TestPosition call can
// change the centre and radius while the host size and the exclusion stay in force.
ElementPushBase& ElementPushBase::Host(core::Tile hostPos, core::Tile hostSize, bool bExcludeHostPos) {
    _hasHostPos = true;
    _hostSize = hostSize;
    _bExcludeHostPos = bExcludeHostPos;
    return TestPosition(hostPos, 0);
}

// An empty optional leaves an earlier begin position as it was, so callers can pass on a value
// they may not have.
ElementPushBase& ElementPushBase::BeginPosition(std::optional<glm::vec2> position) {
    if (position) {
        _hasBeginPos = true;
        _beginPos = *position;
    }
    return *this;
}

ElementPushBase& ElementPushBase::CanOrb(std::string orbNameKey) {
    _canOrb = true;
    _orbNameKey = std::move(orbNameKey);
    return *this;
}

// True goes through the virtual one-argument form, so a builder that refuses orbs still throws
// here. False just clears the flag and is accepted by every builder, jars included.
ElementPushBase& ElementPushBase::CanOrb(bool canOrb, std::string orbNameKey) {
    if (canOrb) return CanOrb(std::move(orbNameKey));
    _canOrb = false;
    return *this;
}

ElementPushBase& ElementPushBase::NotUpdateElementInfo() {
    _NotUpdateElementInfo = true;
    return *this;
}

ElementPushBase& ElementPushBase::FromMerge() {
    _fromMerge = true;
    return *this;
}

// Reached by builders that do not override the list forms, such as those for jars and packages.
ElementPtrList ElementPushBase::PushList(int, ItemFrom, const std::string&, bool) {
    throw std::logic_error("this builder places one element at a time");
}

ElementPtrList ElementPushBase::PushList(std::span<const int>, ItemFrom, const std::string&, bool) {
    throw std::logic_error("this builder places one element at a time");
}

core::Tile ElementPushBase::OverflowTile() const {
    return _hasTargetPosition ? _targetPosition : _testPosition;
}

// Falls back to the world origin when the layer has no world.
glm::vec2 ElementPushBase::OverflowWorldPosition() const {
    const GameWorld* world = _layer.GetWorld();
    return world ? world->GetTileWorldPosWithIndex(OverflowTile()) : glm::vec2(0.0f);
}

// The order matters: the maker runs only after the location checks pass, so a refused tile leaves
// no new record behind and callers can tell from the maker whether they got that far. Null covers
// a bad location, an occupied target, a missing record and a refusal by the layer alike.
ElementPtr ElementPushBase::PushOne(core::Tile needSize, bool isBlessing, const InfoMaker& getInfo) {
    core::Tile tile{0, 0};
    if (_hasTargetPosition) {
        tile = _targetPosition;
    } else if (_hasTestPosition) {
        // What lands where the HUD covers it is neither seen to land nor tapped without a pan: it
        // takes the nearest free place in sight instead, where there is one.
        const HudSight sight;
        // Both predicates hold `sight` by reference, so it has to stay alive until the search
        // below returns.
        const ElementLocater::Preference inSight{
            [&sight](int x, int y, int sx, int sy) { return sight.Covers({x, y}, {sx, sy}); },
            [&sight](int x, int y, int sx, int sy) { return sight.Clear({x, y}, {sx, sy}); }};
        tile = _hasHostPos ? _layer.Locater().WithEmpty2(_testPosition, _hostSize, _bExcludeHostPos, needSize,
                                                         isBlessing, _testRadius, &inSight)
                           : _layer.Locater().WithEmpty(_testPosition, needSize, isBlessing, _testRadius, &inSight);
    }
    // A 0 by 0 footprint covers no tiles and skips both checks. With neither a target nor a test
    // position set, the tile is still (0, 0) here.
    if (needSize != core::Tile{0, 0}) {
        const core::WorldLocation footprint(tile, needSize);
        if (!_layer.IsValidLocation(footprint, _bIgnoreFog)) return nullptr;
        // Only a target tile is tested for being empty, and only on request. A searched tile comes
        // from the locater and gets just the validity check above.
        if (_hasTargetPosition && _needCheckTargetEmpty && !_layer.IsEmptyLocation(footprint)) return nullptr;
    }
    auto info = getInfo();
    if (!info) return nullptr;
    // The begin position is passed only if one was set, and the flag is inverted because the layer
    // takes "update the info" where the builder stores "do not update".
    return _layer.PushElementAbsolute(info, tile, /*isNew*/ _pushIsNew, _fromMerge,
                                      _hasBeginPos ? std::optional<glm::vec2>(_beginPos) : std::nullopt,
                                      !_NotUpdateElementInfo);
}

// The orb starts at the overflow tile and moves a random offset away from it. It carries the
// record itself, so details such as a package's rewards go with it.
LootOrbPtr ElementPushBase::MakeRecordOrb(const std::shared_ptr<ElementInfo>& info) const {
    auto* orbs = OrbsOf(_layer);
    if (!orbs) return nullptr;
    const glm::vec2 at = OverflowWorldPosition();
    LootOrbPtr orb = orbs->PushRecordOrb(at, info, _orbNameKey);
    if (orb) {
        orb->MoveTo(at + LootOrbHelper::GetRandomOffset());
        orb->PlayAppearAnim();
    }
    return orb;
}

LootOrbPtr ElementPushBase::MakeItemsOrb(std::span<const int> items, ItemFrom from,
                                         const std::string& fromDetail) const {
    auto* orbs = OrbsOf(_layer);
    if (!orbs) return nullptr;
    return orbs->PushOrb(OverflowWorldPosition(), items, _orbNameKey, from, fromDetail, true, false);
}

// --- Elements ------------------------------------------------------------------------------------

std::unique_ptr<ElementPush> ElementPush::Builder(ElementLayer& layer, int elementID, ItemFrom from,
                                                  const std::string& fromDetail) {
    return Builder(layer, std::make_shared<ElementInfo>(elementID, from, fromDetail, true));
}

std::unique_ptr<ElementPush> ElementPush::Builder(ElementLayer& layer, std::shared_ptr<ElementInfo> record) {
    auto builder = std::make_unique<ElementPush>(layer);
    builder->_elementInfo = std::move(record);
    return builder;
}

// The origin arguments are unnamed because the record already has its own. Each call hands over
// that same record, so a second Push on one builder would give the layer the same object again.
ElementPtr ElementPush::Push(LootOrbPtr& orb, ItemFrom, const std::string&, bool isNew) {
    // Cleared first, so that an orb left from an earlier call is not taken for this push's
    // overflow on an early return.
    orb.reset();
    if (!_elementInfo || _elementInfo->ElementId <= 0) return nullptr;
    const auto shape = ShapeOf(_elementInfo->ElementId);
    if (!shape) return nullptr;
    _pushIsNew = isNew;
    if (auto element = PushOne(shape->size, shape->isBlessing, [this] { return _elementInfo; })) return element;
    if (shape->isBlessing || !_canOrb) return nullptr;
    orb = MakeRecordOrb(_elementInfo);
    return nullptr;
}

// Only the id is taken from the builder's record; the pair form makes a fresh record per element.
// Without a record the id is 0, which that form skips, so the list comes back empty.
ElementPtrList ElementPush::PushList(int count, ItemFrom from, const std::string& fromDetail, bool isNew) {
    const int id = _elementInfo ? _elementInfo->ElementId : 0;
    const std::array<int, 2> pair{id, count};
    return PushList(pair, from, fromDetail, isNew);
}

ElementPtrList ElementPush::PushList(std::span<const int> items, ItemFrom from, const std::string& fromDetail,
                                     bool isNew) {
    ElementPtrList placed;
    // An odd length cannot be (id, count) pairs, so nothing at all is placed.
    if (items.empty() || items.size() % 2 != 0) return placed;
    _pushIsNew = isNew;
    std::vector<int> leftovers;
    for (std::size_t i = 0; i < items.size(); i += 2) {
        const int id = items[i], count = items[i + 1];
        if (id <= 0 || count <= 0) continue;
        const auto shape = ShapeOf(id);
        if (!shape) continue;
        for (int n = 0; n < count; ++n) {
            auto element = PushOne(shape->size, shape->isBlessing,
                                   [&] { return std::make_shared<ElementInfo>(id, from, fromDetail, true); });
            if (element) {
                placed.push_back(std::move(element));
                continue;
            }
            // A blessing that fails is dropped and the next one is still tried; other elements
            // stop at the first failure.
            if (shape->isBlessing) continue;
            if (_canOrb) {
                leftovers.push_back(id);
                // The one that just failed counts as left over. With the pair (7, 5) and the third
                // failing, n is 2: two are placed and (7, 3) goes to the orb.
                leftovers.push_back(count - n);
            }
            break;
        }
    }
    // Leftovers of all ids share a single orb, made after the last pair has been tried.
    if (!leftovers.empty()) MakeItemsOrb(leftovers, from, fromDetail);
    return placed;
}

// --- Boxes ---------------------------------------------------------------------------------------

std::unique_ptr<BoxPush> BoxPush::Builder(ElementLayer& layer, int boxID, ItemFrom from,
                                          const std::string& fromDetail) {
    // An unknown box still gives a builder, with element id 0; Push and PushList look the box up
    // again and place nothing.
    const auto* box = design_data::ConfElementBox::Get(boxID);
    auto record = std::make_shared<ElementInfo>(box ? box->ElementID : 0, from, fromDetail, true);
    record->SetBoxId(boxID, false);
    return Builder(layer, std::move(record));
}

std::unique_ptr<BoxPush> BoxPush::Builder(ElementLayer& layer, std::shared_ptr<ElementInfo> record) {
    auto builder = std::make_unique<BoxPush>(layer);
    builder->_elementInfo = std::move(record);
    return builder;
}

// The origin arguments serve only the overflow orb; a placed box keeps the origin its record was
// built with.
ElementPtr BoxPush::Push(LootOrbPtr& orb, ItemFrom from, const std::string& fromDetail, bool isNew) {
    orb.reset();
    if (!_elementInfo || _elementInfo->BoxId <= 0) return nullptr;
    const auto* box = design_data::ConfElementBox::Get(_elementInfo->BoxId);
    if (!box) return nullptr;
    const auto shape = ShapeOf(box->ElementID);
    if (!shape) return nullptr;
    _pushIsNew = isNew;
    auto element = PushOne(shape->size, false, [&] {
        // The builder set the box id with false; it is set again here because isNew is known only
        // at the push.
        _elementInfo->SetBoxId(_elementInfo->BoxId, isNew);
        return _elementInfo;
    });
    if (element || !_canOrb) return element;
    // The orb receives the box id and a count of one, not the record.
    const std::array<int, 2> items{_elementInfo->BoxId, 1};
    orb = MakeItemsOrb(items, from, fromDetail);
    return nullptr;
}

ElementPtrList BoxPush::PushList(int count, ItemFrom from, const std::string& fromDetail, bool isNew) {
    ElementPtrList placed;
    if (!_elementInfo || _elementInfo->BoxId <= 0 || count <= 0) return placed;
    const int boxId = _elementInfo->BoxId;
    const auto* box = design_data::ConfElementBox::Get(boxId);
    if (!box) return placed;
    const auto shape = ShapeOf(box->ElementID);
    if (!shape) return placed;
    _pushIsNew = isNew;
    for (int n = 0; n < count; ++n) {
        auto element = PushOne(shape->size, false, [&] {
            // Every box needs its own record, since each is a separate element on the board. The
            // element id and origin are copied from the builder's record, which serves here as a
            // template.
            auto record = std::make_shared<ElementInfo>(_elementInfo->ElementId, _elementInfo->From,
                                                        _elementInfo->FromDetail, true);
            record->SetBoxId(boxId, isNew);
            return record;
        });
        if (element) {
            placed.push_back(std::move(element));
            continue;
        }
        if (_canOrb) {
            // The failed box is included: with a count of 4 and a failure at n = 1, one box is
            // placed and the orb holds 3.
            const std::array<int, 2> items{boxId, count - n};
            MakeItemsOrb(items, from, fromDetail);
        }
        break;
    }
    return placed;
}

ElementPtrList BoxPush::PushList(std::span<const int>, ItemFrom, const std::string&, bool) {
    throw std::logic_error("boxes are placed by count, not by id pairs");
}

// --- Jars ----------------------------------------------------------------------------------------

std::unique_ptr<JarPush> JarPush::Builder(ElementLayer& layer, int jarId, float time, int price, int boxId) {
    auto builder = std::make_unique<JarPush>(layer);
    builder->_jarID = jarId;
    builder->_time = time;
    builder->_price = price;
    builder->_boxId = boxId;
    return builder;
}

ElementPushBase& JarPush::CanOrb(std::string) {
    throw std::logic_error("a jar that finds no room is not kept in an orb");
}

// On failure `orb` stays empty and the result is null, so the caller has to deal with a jar that
// found no room.
ElementPtr JarPush::Push(LootOrbPtr& orb, ItemFrom from, const std::string& fromDetail, bool isNew) {
    orb.reset();
    if (_jarID < 1) return nullptr;
    const auto* jar = design_data::ConfElementJar::Get(_jarID);
    if (!jar) return nullptr;
    const auto shape = ShapeOf(jar->ElementID);
    if (!shape) return nullptr;
    _pushIsNew = isNew;
    return PushOne(shape->size, shape->isBlessing, [&] {
        auto record = std::make_shared<ElementInfo>(jar->ElementID, from, fromDetail, true);
        // Box id 0 means the jar has no box, and the record's box fields are left alone.
        if (_boxId != 0) record->SetBoxId(_boxId, isNew);
        ElementJarInfo jarInfo;
        jarInfo.JarId = _jarID;
        jarInfo.Time = _time;
        jarInfo.Price = _price;
        record->SetJarInfo(std::move(jarInfo));
        return record;
    });
}

// --- Packages ------------------------------------------------------------------------------------

std::unique_ptr<ElementPackagePush> ElementPackagePush::Builder(ElementLayer& layer, int elementId,
                                                                std::vector<design_data::ConfigIdCount> rewards) {
    auto builder = std::make_unique<ElementPackagePush>(layer);
    builder->_elementID = elementId;
    builder->_rewards = std::move(rewards);
    return builder;
}

ElementPtr ElementPackagePush::Push(LootOrbPtr& orb, ItemFrom from, const std::string& fromDetail, bool isNew) {
    orb.reset();
    if (_elementID <= 0) return nullptr;
    const auto shape = ShapeOf(_elementID);
    if (!shape) return nullptr;
    _pushIsNew = isNew;
    // Kept outside the maker so that the overflow path can reuse the record when the maker ran but
    // the layer did not take the element.
    std::shared_ptr<ElementInfo> record;
    auto element = PushOne(shape->size, shape->isBlessing, [&] {
        record = std::make_shared<ElementInfo>(_elementID, from, fromDetail, true);
        record->ContainRewards = _rewards;
        return record;
    });
    if (element || shape->isBlessing || !_canOrb) return element;
    // Still null when the location checks failed, because the maker never ran; the orb needs a
    // record with the rewards, so it is made now.
    if (!record) {
        record = std::make_shared<ElementInfo>(_elementID, from, fromDetail, true);
        record->ContainRewards = _rewards;
    }
    orb = MakeRecordOrb(record);
    return nullptr;
}

std::unique_ptr<ElementPackagePush> ElementLootPush::Builder(ElementLayer& layer,
                                                             std::vector<design_data::ConfigIdCount> rewards) {
    // The result is a plain package builder with the element id fixed by configuration, so it
    // pushes and overflows just as any other package does.
    return ElementPackagePush::Builder(layer, design_data::Configure::World::ElementOrbId, std::move(rewards));
}

std::unique_ptr<ElementPushBase> ElementOrBoxPushHelper::Builder(ElementLayer& layer, int id, ItemFrom from,
                                                                 const std::string& fromDetail) {
    // For callers that have only an id; the lookup decides whether it is read as a box or an
    // element.
    return Builder(layer, id, WorldHelper::IsBox(id), from, fromDetail);
}

std::unique_ptr<ElementPushBase> ElementOrBoxPushHelper::Builder(ElementLayer& layer, int id, bool isBox, ItemFrom from,
                                                                 const std::string& fromDetail) {
    if (isBox) return BoxPush::Builder(layer, id, from, fromDetail);
    return ElementPush::Builder(layer, id, from, fromDetail);
}

}  // namespace torv::world
