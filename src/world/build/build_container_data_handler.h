#pragma once
/// The wood and coin storage limits: the rules' base limit plus the storage of every storage
/// building in the camp, raised by the storage talents.
namespace torv::core {
enum class CurrencyType : int;
}

namespace torv::world {

class BuildContainerManager;

class BuildContainerDataHandler {
public:
    /// The limit the camp's buildings give; 0 for gems, which have none.
    static int GetCurrencyLimit(core::CurrencyType type);
    /// The same over the given containers (the loaded camp's, or a test's).
    static int GetCurrencyLimit(core::CurrencyType type, const BuildContainerManager& containers);
    /// Stores the camp's limit with the player. Only the camp recomputes it: a level's board has no
    /// storage, and a limit lowered there would cut down what the player holds.
    static void CalculateLimit(core::CurrencyType type);
    /// The build containers of the loaded camp; null in any other world.
    static BuildContainerManager* CampContainers();
};

}  // namespace torv::world
