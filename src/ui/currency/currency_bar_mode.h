#pragma once
#include <cstdint>

namespace torv::ui {

/// Which counters the currency bar shows: the gem counter alone, or coin, wood and gem.
enum class CurrencyBarMode : std::uint8_t { Gem = 0, All = 1 };

}  // namespace torv::ui
