#pragma once
/// The level dialogs as a scripted run arranges and reads them: the energy set, a level's entry
/// dialog queued as the map's pin would, chests put into their slots; and what the chest items
/// show.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class LevelDialogsDebugView {
public:
    /// "energy N", "entry LEVELID", "chests add BOXID LEVELID", "chests open", "leveldialog NAME
    /// [SECONDS]" (a dialog of the level screens queued by name, with the challenge's time left);
    /// none for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// While the chest dialog is open, adds "chestItems": each item's shown price, timer and buttons,
    /// and the seconds its chest has left.
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
