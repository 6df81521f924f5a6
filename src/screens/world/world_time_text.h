#pragma once
/// The countdown text of the world's popups, kept apart from the world-change helpers that share
/// the helper class's name.
#include <cstdint>
#include <string>

namespace torv::screens {

/// A duration as the popups show it.
std::string WorldTimeText(std::int64_t seconds);

}  // namespace torv::screens
