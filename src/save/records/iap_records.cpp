/*
 * Keeps the purchase records of the real-money offers, the daily claims of month cards and the
 * rotation of the advertisement offer. A purchase goes through `OnBuy`, which a month card extends
 * by claiming its first day; `OnReset` takes the allowance from the table row again. The month
 * card treats local wall-clock seconds as if they were UTC, so days and dates come from plain
 * calendar arithmetic with no zone lookup. `IapInfo` saves each of its maps as two parallel
 * arrays, ids and records, matched by position.
 */
#include "save/records/iap_records.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/host/user_time_stamp.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/clock.h"
#include "save/records/record_keys.h"

namespace torv::save {

namespace {

/// The day a local time falls on, counted from 1970-01-01.
std::int64_t DayOf(std::int64_t localSeconds) {
    using namespace std::chrono;
    // Flooring rather than dividing keeps times before 1970 on the right day: 86399 gives day 0,
    // 86400 day 1 and -1 day -1.
    return floor<days>(sys_seconds(seconds(localSeconds))).time_since_epoch().count();
}

/// Two dictionaries stored as a key array and a record array of their own names; filled only when
/// both are present, of equal length and not empty.
template <class R>
void ReadPairs(const ArchiveDecoder& decoder, const char* keysKey, const char* valuesKey, std::map<int, R>& out) {
    // Cleared before the checks, so data that fails them leaves an empty map and not the entries
    // of an earlier load.
    out.clear();
    if (!decoder.Has(keysKey) || !decoder.Has(valuesKey)) return;
    const auto keys = decoder.ReadArray<int>(keysKey, {});
    auto values = decoder.ReadSubArray<R>(valuesKey, std::vector<R>{});
    if (keys.empty() || keys.size() != values.size()) return;
    // When an id occurs twice, the later record wins.
    for (std::size_t i = 0; i < keys.size(); ++i) out.insert_or_assign(keys[i], std::move(values[i]));
}

template <class R>
void WritePairs(ArchiveEncoder& encoder, ArchiveKey keysKey, ArchiveKey valuesKey, const std::map<int, R>& map) {
    std::vector<int> keys;
    std::vector<R> values;
    // Both arrays are filled in the same pass, so position i in one belongs to position i in the
    // other, as `ReadPairs` expects.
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
    // An unlimited offer stays at -1, while a limited one with 3 left goes to 2.
    if (Balance != -1) --Balance;
}

void IapItemInfo::OnReset(const design_data::ConfShopCharge& cfg) {
    Id = cfg.ID;
    BuyCount = 0;
    // The table writes "no limit" as 0, but a balance of 0 means nothing is left, so it is turned
    // into -1 here.
    Balance = cfg.Limit == 0 ? -1 : cfg.Limit;
}

template <class Self, class K>
void IapItemInfo::Keys(Self& self, const K& key) {
    key("Id", self.Id);
    key("BuyCount", self.BuyCount);
    key("Balance", self.Balance);
}

void IapItemInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void IapItemInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// --- Month card ----------------------------------------------------------------------------------

std::int64_t IapMonthItemInfo::LocalNow() {
    return static_cast<std::int64_t>(std::floor(Clock::UtcNow())) + Clock::LocalOffsetSeconds();
}

bool IapMonthItemInfo::IsClaim() const {
    if (!LastClaimDate) return false;
    // Compares calendar days, not elapsed hours: a reward claimed at 23:59 can be claimed again at
    // 00:01.
    return DayOf(LocalNow()) <= DayOf(*LastClaimDate);
}

void IapMonthItemInfo::OnBuy() {
    IapItemInfo::OnBuy();
    // Zeroed before the claim, so a new card stands at 1 claim with 29 left. Buying during an
    // active card starts the count over.
    ClaimCount = 0;
    OnClaim();
}

void IapMonthItemInfo::OnClaim() {
    // The day is not checked here; a caller asks `IsClaim` first, or one day could count twice.
    ++ClaimCount;
    LastClaimDate = LocalNow();
    // The 30th claim ends the card: the count goes from 29 to 30 and at once back to 0, and
    // without a date `IsBuy` turns false.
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
    using namespace std::chrono;
    // The value is already local, so no offset is added: 90061 becomes "01/02/1970 01:01:01".
    const sys_seconds time{seconds(localSeconds)};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", unsigned(date.month()), unsigned(date.day()),
                  int(date.year()), int(clock.hours().count()), int(clock.minutes().count()),
                  int(clock.seconds().count()));
    return text;
}

std::optional<std::int64_t> IapMonthItemInfo::ParseDate(std::string_view text) {
    using namespace std::chrono;
    unsigned m = 0, d = 0;
    int y = 0, hh = 0, mm = 0, ss = 0;
    char tail = 0;
    const std::string s(text);
    // The trailing `%c` matches only if something follows the seconds, which raises the result to
    // 7, so demanding exactly 6 rejects extra text as well as missing fields.
    if (std::sscanf(s.c_str(), "%2u/%2u/%4d %2d:%2d:%2d%c", &m, &d, &y, &hh, &mm, &ss, &tail) != 6) return std::nullopt;
    const year_month_day date{year{y}, month{m}, day{d}};
    // `date.ok()` refuses days that the month does not have, such as 02/30.
    if (!date.ok() || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return std::nullopt;
    return sys_seconds(sys_days(date)).time_since_epoch().count() + std::int64_t{hh} * 3600 + std::int64_t{mm} * 60 +
           ss;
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
    // A text that `ParseDate` rejects gives no date, so the card loads as not active.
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
    // With ids 3, 5, 8 the current 5 moves to 8, while 8 or an id not in the list moves to 3. The
    // end test on `it` comes first because `it + 1` must not be formed from the end.
    const int next = it == matchedAdIds.end() || it + 1 == matchedAdIds.end() ? matchedAdIds.front() : *(it + 1);
    if (next <= 0) return none();
    CurrentIapAdId = next;
    AdRewardTimeStamp = core::UserTimeStamp::currentTimeSeconds();
    // The interval is added to the present time; an offer without a table row can be taken at
    // once, like a fixed one.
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
