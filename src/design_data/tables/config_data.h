#pragma once
/// A general holder of rows by id, for rows that are not one of the registered tables: a row type
/// derives from `IConfigItem`, and the holder answers for an id it does not hold with an error
/// line and no row.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace torv::design_data {

/// A row with an id.
class IConfigItem {
public:
    virtual ~IConfigItem() = default;
    std::int32_t id = 0;
};

/// Something holding rows that can let them go.
class IConfigData {
public:
    virtual ~IConfigData() = default;
    virtual void Release() = 0;
};

template <class Item>
class ConfigData final : public IConfigData {
public:
    /// `itemName` names the row type in the error line of a missing id.
    explicit ConfigData(std::string itemName) : _itemName(std::move(itemName)) {}

    std::map<std::int32_t, Item> Data;

    /// The row, or null with the error "[Row] Item is null, key: id".
    const Item* GetItem(std::int32_t id) const {
        if (auto it = Data.find(id); it != Data.end()) return &it->second;
        Log::Error("[{0}] Item is null, key: {1}", _itemName, id);
        return nullptr;
    }
    void Release() override { Data.clear(); }

private:
    std::string _itemName;
};

}  // namespace torv::design_data
