#pragma once
/// The attribution conversion value of a new install's first day: 1 to 63, from the progress
/// through the camp's fog and the money spent, stored in the player record and only ever raised.
#include <array>
#include <span>

namespace torv::core {
class UnlockFogChunkBeginEvent;
}
namespace torv::save {
class ConversionInfo;
}

namespace torv::sdk {

class ConversionSchema {
public:
    static constexpr int kFogTierCount = 7;
    static constexpr int kPayTierCount = 9;
    static constexpr std::array<int, kFogTierCount> FogTiers{0, 1, 2, 5, 7, 10, 15};
    /// Lowest dollar total of each payment tier.
    static constexpr std::array<double, kPayTierCount> PayTiers{0, 0.01, 2, 5, 10, 20, 50, 100, 200};

    static void RegisterEvents();
    static void UnRegisterEvents();
    /// The first camp entry of a new player record.
    static void ConversionStart();
    static void OnUnlockFogChunk(const core::UnlockFogChunkBeginEvent& evt);
    /// Raises the stored value when the new one is higher, inside the window only.
    static void UpdateConversionValue(double payAmount, int fogIndex);
    /// The same on a given record (the player's, or a test's).
    static void UpdateConversionValue(save::ConversionInfo& info, double payAmount, int fogIndex);

    static bool IsInConversionTimeAndNewUser();
    static int EvaluateConversionValue(double payAmount, int fogIndex);
    static int GetFogTierIndex(int fogIndex);
    static int GetPayTierIndex(double payAmount);
};

/// The platform's ad-network attribution hooks; the desktop, like the other phone system, has none.
struct ConversionSchemaHelper {
    static void Register() {}
    static void Send(int) {}
};

}  // namespace torv::sdk
