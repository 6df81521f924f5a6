#pragma once
/// The battle pass as a scripted run arranges and reads it: points added, the ticket, missions
/// done; and the season, the tier, the header's text and the season mails as they stand.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class BattlePassDebugView {
public:
    /// "pass points N", "pass ticket", "pass bought" (the store's answer), "pass done daily|weekly|season INDEX"; none
    /// for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "pass".
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
