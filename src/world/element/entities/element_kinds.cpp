/*
 * Picks the entity class for a saved element from the type in its table row and builds it as a
 * shared pointer to the common base. Most types go through one small template; the two currency
 * buildings are built by hand, and upgradable elements need a second table to settle their class.
 * Whatever has no case of its own, including an element without a record or a row, becomes a plain
 * main entity.
 */
#include "world/element/entities/element_kinds.h"

#include "design_data/tables/element_tables.h"
#include "save/records/record_enums.h"
#include "world/build/build_currency_entity.h"
#include "world/build/build_house_entity.h"
#include "world/build/build_site_entity.h"
#include "world/element/entities/element_box_entity.h"
#include "world/element/entities/element_jar_entity.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/records/element_records.h"

namespace torv::world {

namespace {

// Takes the factory's own parameters by reference and moves out of them, so name, trans and info
// are empty afterwards. That works because each path through the switch builds one entity and
// returns at once. It fits classes whose constructor takes exactly these five arguments.
template <class T>
std::shared_ptr<ElementMainEntity> Make(std::string& name, Ref<Node>& trans, ElementLayer* layer,
                                        std::shared_ptr<ElementInfo>& info, const core::WorldLocation& location) {
    return std::make_shared<T>(std::move(name), std::move(trans), layer, std::move(info), location);
}

}  // namespace

std::shared_ptr<ElementMainEntity> CreateElementEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                                       std::shared_ptr<ElementInfo> info,
                                                       const core::WorldLocation& location) {
    using design_data::ElementType;
    // Read before info is moved into the entity. A null info or an id without a row gives a null
    // row, which the switch treats as Normal; that has no case and ends in the default.
    const auto* row = info ? design_data::ConfElement::Get(info->ElementId) : nullptr;
    switch (row ? row->Type : ElementType::Normal) {
        case ElementType::BuildSite:
            return Make<BuildSiteEntity>(name, trans, layer, info, location);
        case ElementType::BuildHouse:
            return Make<BuildHouseEntity>(name, trans, layer, info, location);
        // The currency entity takes a sixth argument, the currency it stands for, so the two
        // currency cases cannot use Make.
        case ElementType::BuildCoin:
            return std::make_shared<BuildCurrencyEntity>(std::move(name), std::move(trans), layer, std::move(info),
                                                         location, core::CurrencyType::Coin);
        case ElementType::BuildWood:
            return std::make_shared<BuildCurrencyEntity>(std::move(name), std::move(trans), layer, std::move(info),
                                                         location, core::CurrencyType::Wood);
        case ElementType::Box:
            return Make<ElementBoxEntity>(name, trans, layer, info, location);
        case ElementType::Jar:
            return Make<ElementJarEntity>(name, trans, layer, info, location);
        case ElementType::ElementLoot:
            return Make<ElementLootEntity>(name, trans, layer, info, location);
        case ElementType::Egg:
            return Make<ElementEggEntity>(name, trans, layer, info, location);
        case ElementType::Power:
            return Make<ElementDragonPowerEntity>(name, trans, layer, info, location);
        case ElementType::ElementPackage:
            return Make<ElementPackageEntity>(name, trans, layer, info, location);
        // Both piles share one class; which currency is meant stays in the element's type.
        case ElementType::CoinPile:
        case ElementType::WoodPile:
            return Make<ElementPileEntity>(name, trans, layer, info, location);
        case ElementType::BlessingWell:
            return Make<ElementBlessingWellEntity>(name, trans, layer, info, location);
        case ElementType::BlessingStuff:
            return Make<ElementBlessingStuffEntity>(name, trans, layer, info, location);
        case ElementType::ElementUp: {
            // row cannot be null here, since a null row was switched on as Normal. Quest upgrades
            // get the class that also listens for missions; another upgrade type, or no upgrade
            // row, gets the base upgrade class.
            const auto* up = design_data::ConfElementUp::Get(row->ID);
            if (up && up->Type == design_data::ElementUpType::Quest)
                return Make<ElementQuestUpgradeEntity>(name, trans, layer, info, location);
            return Make<ElementUpgradeEntity>(name, trans, layer, info, location);
        }
        default:
            return Make<ElementMainEntity>(name, trans, layer, info, location);
    }
}

}  // namespace torv::world
