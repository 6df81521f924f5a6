#pragma once
/// How many named values an enumeration has.
#include "engine/core/enum.h"

namespace torv::core {

class EnumExtension {
public:
    template <class E>
    static int Count() {
        return static_cast<int>(EnumEntries<E>().size());
    }
};

}  // namespace torv::core
