#pragma once
/// The enumerations of table columns. Cells store the member names.
/// TODO(tables): the other column enumerations.
#include <cstdint>

#include "engine/core/enum.h"

namespace torv::design_data {

TORV_ENUM(ElementProductType, int, Common = 0, Level = 1)

}  // namespace torv::design_data
