#include "save/records/iap_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/host/user_time_stamp.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/clock.h"
#include "save/records/record_keys.h"

namespace torv::save {

namespace {

constexpr std::int64_t kDay = 86'400;

std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t{era} * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

/// Two dictionaries stored as a key array and a record array of their own names; filled only when
/// both are present, of equal length and not empty.
template <class R>
void ReadPairs(const ArchiveDecoder& decoder, const char* keysKey, const char* valuesKey, std::map<int, R>& out) {
    out.clear();
    if (!decoder.Has(keysKey) || !decoder.Has(valuesKey)) return;
    const auto keys = decoder.ReadArray<int>(keysKey, {});
    auto values = decoder.ReadSubArray<R>(valuesKey, std::vector<R>{});
    if (keys.empty() || keys.size() != values.size()) return;
    for (std::size_t i = 0; i < keys.size(); ++i) out.insert_or_assign(keys[i], std::move(values[i]));
}

template <class R>
void WritePairs(ArchiveEncoder& encoder, const char* keysKey, const char* valuesKey, const std::map<int, R>& map) {
    std::vector<int> keys;
    std::vector<R> values;
    for (const auto& [id, item] : map) {
        keys.push_back(id);
        values.push_back(item);
    }
    encoder.WriteArray(keysKey, keys);
    encoder.WriteSubArray(valuesKey, values);
}

}  // namespace

// --- One offer -----------------------------------------------------------------------------------

void IapItemInfo::OnBuy() {
    ++BuyCount;
    if (Balance != -1) --Balance;
}

void IapItemInfo::OnReset(const design_data::ConfShopCharge& cfg) {
    Id = cfg.ID;
    BuyCount = 0;
    Balance = cfg.Limit == 0 ? -1 : cfg.Limit;
}

void IapItemInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("Id", Id);
    key("BuyCount", BuyCount);
    key("Balance", Balance);
}

void IapItemInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("Id", Id);
    key("BuyCount", BuyCount);
    key("Balance", Balance);
}

// --- Month card ----------------------------------------------------------------------------------

std::int64_t IapMonthItemInfo::LocalNow() {
    return static_cast<std::int64_t>(std::floor(Clock::UtcNow())) + Clock::LocalOffsetSeconds();
}

bool IapMonthItemInfo::IsClaim() const {
    if (!LastClaimDate) return false;
    return FloorDiv(LocalNow(), kDay) <= FloorDiv(*LastClaimDate, kDay);
}

void IapMonthItemInfo::OnBuy() {
    IapItemInfo::OnBuy();
    ClaimCount = 0;
    OnClaim();
}

void IapMonthItemInfo::OnClaim() {
    ++ClaimCount;
    LastClaimDate = LocalNow();
    if (ClaimCount >= kCardDays) {
        ClaimCount = 0;
        LastClaimDate.reset();
    }
}

void IapMonthItemInfo::OnReset(const design_data::ConfShopCharge& cfg) {
    IapItemInfo::OnReset(cfg);
    ClaimCount = 0;
    LastClaimDate.reset();
}

std::string IapMonthItemInfo::FormatDate(std::int64_t localSeconds) {
    int y = 0, m = 0, d = 0;
    const std::int64_t days = FloorDiv(localSeconds, kDay);
    const std::int64_t inDay = localSeconds - days * kDay;
    CivilFromDays(days, y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", m, d, y, static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return text;
}

std::optional<std::int64_t> IapMonthItemInfo::ParseDate(std::string_view text) {
    int m = 0, d = 0, y = 0, hh = 0, mm = 0, ss = 0;
    char tail = 0;
    const std::string s(text);
    if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &m, &d, &y, &hh, &mm, &ss, &tail) != 6) return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31 || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59)
        return std::nullopt;
    return DaysFromCivil(y, m, d) * kDay + hh * 3600 + mm * 60 + ss;
}

void IapMonthItemInfo::Encode(ArchiveEncoder& encoder) const {
    IapItemInfo::Encode(encoder);
    encoder.Write("ClaimCount", ClaimCount);
    encoder.Write("LastClaimDate", LastClaimDate ? FormatDate(*LastClaimDate) : std::string());
}

void IapMonthItemInfo::Decode(const ArchiveDecoder& decoder) {
    IapItemInfo::Decode(decoder);
    ClaimCount = decoder.Read("ClaimCount", ClaimCount);
    const std::string date = decoder.Read("LastClaimDate", "");
    LastClaimDate = date.empty() ? std::nullopt : ParseDate(date);
}

// --- All offers ----------------------------------------------------------------------------------

void IapInfo::GenerateNextAdInfo(std::span<const int> matchedAdIds, bool isFixed) {
    auto none = [this] {
        CurrentIapAdId = -1;
        AdRewardTimeStamp = 0;
    };
    if (matchedAdIds.empty()) return none();
    auto it = std::find(matchedAdIds.begin(), matchedAdIds.end(), CurrentIapAdId);
    const int next = it == matchedAdIds.end() || it + 1 == matchedAdIds.end() ? matchedAdIds.front() : *(it + 1);
    if (next <= 0) return none();
    CurrentIapAdId = next;
    AdRewardTimeStamp = core::UserTimeStamp::currentTimeSeconds();
    if (!isFixed)
        if (const auto* row = design_data::ConfShopAd::Get(next)) AdRewardTimeStamp += row->IntervalTime;
}

void IapInfo::Encode(ArchiveEncoder& encoder) const {
    encoder.Write("TotalPrice", TotalPrice);
    WritePairs(encoder, "IAPItemInfoKeyList", "IAPItemInfoValueList", IapItemInfoList);
    WritePairs(encoder, "IAPMonthItemInfoKeyList", "IAPMonthItemInfoValueList", IapMonthItemInfoList);
    encoder.Write("CurrentIapAdId", CurrentIapAdId);
    encoder.Write("AdRewardTimeStamp", AdRewardTimeStamp);
}

void IapInfo::Decode(const ArchiveDecoder& decoder) {
    TotalPrice = decoder.Read("TotalPrice", TotalPrice);
    ReadPairs(decoder, "IAPItemInfoKeyList", "IAPItemInfoValueList", IapItemInfoList);
    ReadPairs(decoder, "IAPMonthItemInfoKeyList", "IAPMonthItemInfoValueList", IapMonthItemInfoList);
    CurrentIapAdId = decoder.Read("CurrentIapAdId", CurrentIapAdId);
    AdRewardTimeStamp = decoder.Read("AdRewardTimeStamp", std::int64_t{0});
}

}  // namespace torv::save
