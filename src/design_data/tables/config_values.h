#pragma once
/// The small value records that table cells hold and that the game passes around as reward and
/// cost pairs. Plain data, no behaviour.
#include <cstdint>
#include <vector>

#include "engine/core/enum.h"

namespace torv::design_data {

/// The (id, count) pair of every reward, cost and product list.
struct ConfigIdCount {
    std::int32_t Id = 0;
    std::int32_t Count = 0;
    bool operator==(const ConfigIdCount&) const = default;
};

/// An entry of a weighted pick.
struct ConfigProbCount {
    std::int32_t Id = 0;
    std::int32_t Count = 0;
    std::int32_t Weight = 0;
    bool operator==(const ConfigProbCount&) const = default;
};

/// An id with a real value.
struct ConfigIdFloat {
    std::int32_t Id = 0;
    float Value = 0;
    bool operator==(const ConfigIdFloat&) const = default;
};

/// An id and count with a real probability.
struct ConfigProbFloat {
    std::int32_t Id = 0;
    std::int32_t Count = 0;
    float Prob = 0;
    bool operator==(const ConfigProbFloat&) const = default;
};

/// An id with a list of integer parameters.
struct ConfigIdParams {
    std::int32_t Id = 0;
    std::vector<std::int32_t> Parameters;
    bool operator==(const ConfigIdParams&) const = default;
};

/// An id with an enumeration value.
template <class E>
struct ConfigIdEnum {
    std::int32_t Id = 0;
    E TypeValue{};
    bool operator==(const ConfigIdEnum&) const = default;
};

/// Which table an id belongs to.
TORV_ENUM(IDType, int, Element = 0, Npc = 1, Box = 2, ElementProduct = 3)

}  // namespace torv::design_data
