#pragma once
/// Rows of the design tables: elements, NPCs, merge chains, boxes, jars, fog and land rules.
/// TODO(tables): the other rows, and the columns through which the loader fills them.
#include <cstdint>

#include "design_data/tables/config_store.h"
#include "design_data/tables/table_enums.h"

namespace torv::design_data {

/// The rows of a table by id, shared by the row classes.
template <class Row>
struct ConfigRow {
    static inline ConfigStore<Row> Data;
    static const Row* Get(std::int32_t id) { return Data.Find(id); }
};

/// "elementproduct": a random product pool; each product is tried in order with its chance.
struct ConfELementProduct : ConfigRow<ConfELementProduct> {
    std::int32_t ID = 0;
    ElementProductType Type{};
    std::int32_t DefaultProduct = 0;
    std::int32_t Product1 = 0;
    float ProductChance1 = 0;
    std::int32_t Product2 = 0;
    float ProductChance2 = 0;
    std::int32_t Product3 = 0;
    float ProductChance3 = 0;
    std::int32_t Product4 = 0;
    float ProductChance4 = 0;
    std::int32_t Product5 = 0;
    float ProductChance5 = 0;
};

}  // namespace torv::design_data
