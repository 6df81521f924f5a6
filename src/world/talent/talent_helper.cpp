/*
 * Turns base numbers into talented ones by reading the player's talent system on each call, so no
 * result is cached here. Factors multiply and counts add; the result is then clamped or cut to a
 * whole number. A configured list decides whether a talent is a count or a factor, and applying,
 * restoring and printing a talent all ask that same list. Pass the base value in, not an earlier
 * result, or the bonus counts twice.
 */
#include "world/talent/talent_helper.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "design_data/constants/configure.h"
#include "design_data/tables/economy_tables.h"
#include "player/player_manager.h"
#include "player/systems/talent_system.h"
#include "save/records/record_enums.h"

namespace torv::world {

namespace {

/// The rule row that holds the user power settings.
constexpr int kRuleParameterRow = 1;

// The floor acts on the finished product: a time of 1.5 at factor 0.5 is 0.75 and comes back as 1.
// An infinite product becomes the largest finite float.
float AtLeastOne(float value) {
    return std::clamp(value, 1.0f, std::numeric_limits<float>::max());
}

// Cuts toward zero and does not round: 8.75 gives 8.
int Truncated(float value) {
    return static_cast<int>(value);
}

}  // namespace

float TalentHelper::Factor(player::TalentType type) {
    const player::TalentSystem* talents = player::PlayerManager::TalentSys();
    return talents ? talents->GetPercentValue(type) : 1.0f;
}

int TalentHelper::Count(player::TalentType type) {
    const player::TalentSystem* talents = player::PlayerManager::TalentSys();
    return talents ? talents->GetCountValue(type) : 0;
}

// The count is added before the clamp, so 999990 with a count of 20 stops at 1000000, and a
// negative sum gives 0.
int TalentHelper::CalculateNpcEnduranceLimit(int value) {
    return std::clamp(value + Count(player::TalentType::NpcEnduranceMaxValueCount), 0, kMaxLimit);
}

float TalentHelper::CalculateNpcEnduranceTime(float time) {
    return AtLeastOne(Factor(player::TalentType::NpcEnduranceTimePercent) * time);
}

float TalentHelper::CalculateNpcCollectTime(float time) {
    return AtLeastOne(Factor(player::TalentType::NpcCollectPercent) * time);
}

// The floor holds for attack too, so even an attack of 0 comes out as 1.
float TalentHelper::CalculateNpcAttack(float attack) {
    return AtLeastOne(Factor(player::TalentType::NpcAttackPercent) * attack);
}

int TalentHelper::CalculateBlessingValue(int value) {
    return Truncated(Factor(player::TalentType::BlessingValuePercent) * static_cast<float>(value));
}

int TalentHelper::CalculateCurrency(core::CurrencyType curType, int value) {
    switch (curType) {
        case core::CurrencyType::Coin:
            return Truncated(Factor(player::TalentType::CoinGetPercent) * static_cast<float>(value));
        case core::CurrencyType::Wood:
            return Truncated(Factor(player::TalentType::WoodGetPercent) * static_cast<float>(value));
        default:
            // Other currencies skip the trip through float, so large amounts come back exact.
            return value;
    }
}

int TalentHelper::CalculateCurrencyLimit(core::CurrencyType curType, int value) {
    switch (curType) {
        case core::CurrencyType::Coin:
            return Truncated(Factor(player::TalentType::CoinLimitPercent) * static_cast<float>(value));
        case core::CurrencyType::Wood:
            return Truncated(Factor(player::TalentType::WoodLimitPercent) * static_cast<float>(value));
        default:
            return value;
    }
}

int TalentHelper::CalculateUserPowerLimit() {
    const auto* row = design_data::ConfRuleParameter::Get(kRuleParameterRow);
    // The second entry is the base, hence the size test. With no row or a shorter list, the limit
    // is the talent count alone.
    const int base = row && row->InitialUserPower.size() > 1 ? row->InitialUserPower[1] : 0;
    return std::clamp(base + Count(player::TalentType::UserPowerMaxValueCount), 0, kMaxLimit);
}

int TalentHelper::CalculateUserPowerTime() {
    const auto* row = design_data::ConfRuleParameter::Get(kRuleParameterRow);
    const int base = row && !row->UserPowerRestore.empty() ? row->UserPowerRestore[0] : 0;
    // Worked in double because a float cannot hold the largest int exactly, and the upper clamp
    // must stay castable. A missing base gives 0, which the clamp lifts to 1.
    const double seconds = static_cast<double>(Factor(player::TalentType::UserPowerTimePercent)) * base;
    return static_cast<int>(std::clamp(seconds, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

bool TalentHelper::IsAddTalentType(player::TalentType type) {
    const auto& list = design_data::Configure::Home::TalentAddTypeList;
    return std::find(list.begin(), list.end(), type) != list.end();
}

void TalentHelper::ApplyTalent(player::TalentType type, int value) {
    player::TalentSystem* talents = player::PlayerManager::TalentSys();
    if (!talents) return;
    if (IsAddTalentType(type))
        talents->AddValue(type, value);
    else
        talents->MulValue(type, value);
}

// Undoes ApplyTalent only when given the same type and value, as it picks its branch by the same
// list.
void TalentHelper::RestoreTalent(player::TalentType type, int value) {
    player::TalentSystem* talents = player::PlayerManager::TalentSys();
    if (!talents) return;
    if (IsAddTalentType(type))
        talents->SubValue(type, value);
    else
        talents->DivValue(type, value);
}

std::string TalentHelper::GetTalentValueString(player::TalentType type, int value) {
    if (IsAddTalentType(type)) return "+" + std::to_string(value);
    char text[32];
    // The width of 4 pads small factors with a zero: 500 prints as "x05.0%".
    std::snprintf(text, sizeof text, "x%04.1f%%", static_cast<double>(value) / 100.0);
    return text;
}

}  // namespace torv::world
