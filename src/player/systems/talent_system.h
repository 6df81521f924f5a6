#pragma once
/// The player's talent values over the talent record: additive counts and multipliers in basis
/// points (10000 = 1.0). Every change is announced.
#include <cstdint>

namespace torv::save {
class TalentInfo;
}  // namespace torv::save

namespace torv::player {

enum class TalentType : std::uint8_t;

class TalentSystem {
public:
    explicit TalentSystem(save::TalentInfo& info) : _info(info) {}

    int GetCountValue(TalentType type) const;
    float GetPercentValue(TalentType type) const;
    void AddValue(TalentType type, int value);
    void SubValue(TalentType type, int value);
    /// value is a factor in basis points.
    void MulValue(TalentType type, int value);
    void DivValue(TalentType type, int value);
    /// Every value back to its start, without an announcement.
    void Reset();

private:
    save::TalentInfo& _info;
};

}  // namespace torv::player
