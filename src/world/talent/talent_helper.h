#pragma once
/// Applies the player's talents to the values they change: every such value passes through one of
/// these functions before use. Without a loaded player every factor is 1 and every count 0.
#include <string>

namespace torv::core {
enum class CurrencyType : int;
}
namespace torv::player {
enum class TalentType : std::uint8_t;
}

namespace torv::world {

class TalentHelper {
public:
    /// The largest NPC endurance and user power limit a talent can reach.
    static constexpr int kMaxLimit = 1000000;
    /// Factors are stored in ten-thousandths.
    static constexpr int kFactorUnit = 10000;

    static int CalculateNpcEnduranceLimit(int value);
    /// At least one second.
    static float CalculateNpcEnduranceTime(float time);
    static float CalculateNpcCollectTime(float time);
    static float CalculateNpcAttack(float attack);
    static int CalculateBlessingValue(int value);
    /// Gems are never changed.
    static int CalculateCurrency(core::CurrencyType curType, int value);
    static int CalculateCurrencyLimit(core::CurrencyType curType, int value);
    static int CalculateUserPowerLimit();
    /// Seconds, at least one.
    static int CalculateUserPowerTime();

    static bool IsAddTalentType(player::TalentType type);
    static void ApplyTalent(player::TalentType type, int value);
    static void RestoreTalent(player::TalentType type, int value);
    /// "+3" for a count, "x120.0%" for a factor of 12000.
    static std::string GetTalentValueString(player::TalentType type, int value);

private:
    static float Factor(player::TalentType type);
    static int Count(player::TalentType type);
};

}  // namespace torv::world
