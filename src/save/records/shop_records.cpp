/*
 * Carries the shop and floating-offer records to and from the archive by key. Where a record has a
 * Keys template, Encode runs it with a KeyWriter over the const record and Decode runs the same
 * list with a KeyReader over the mutable one, so the two directions cannot drift apart. The level
 * and event shops hold a single key and name it in both methods instead.
 */
#include "save/records/shop_records.h"

#include "core/host/user_time_stamp.h"
#include "save/records/record_keys.h"

namespace torv::save {

template <class Self, class K>
void ShopInfo::Keys(Self& self, const K& key) {
    key("ItemBuyCounts", self.ItemBuyCounts);
    key("UnlockedList", AsList(self.UnlockedList));
}

void ShopInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void ShopInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// The key text must change in both methods together, or Decode looks for a key that Encode no
// longer writes.
void ShopLevelInfo::Encode(ArchiveEncoder& encoder) const {
    KeyWriter{encoder}("ItemBuyCounts", ItemBuyCounts);
}
void ShopLevelInfo::Decode(const ArchiveDecoder& decoder) {
    KeyReader{decoder}("ItemBuyCounts", ItemBuyCounts);
}

void EventShopInfo::Encode(ArchiveEncoder& encoder) const {
    KeyWriter{encoder}("ItemBuyCounts", ItemBuyCounts);
}
void EventShopInfo::Decode(const ArchiveDecoder& decoder) {
    KeyReader{decoder}("ItemBuyCounts", ItemBuyCounts);
}

template <class Self, class K>
void ShopDailyItemInfo::Keys(Self& self, const K& key) {
    // The third argument is what a missing key reads as, whatever the member held before.
    key("ID", self.ID, 0);
    key("BuyCount", self.BuyCount, 0);
}

void ShopDailyItemInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void ShopDailyItemInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// Replaces the 0 given in the class, in seconds: a record made at second 1000 holds 1000, so its
// renewal time is already reached.
ShopDailyInfo::ShopDailyInfo() : NextUpdateTimeStamp(core::UserTimeStamp::currentTimeSeconds()) {}

template <class Self, class K>
void ShopDailyInfo::Keys(Self& self, const K& key) {
    key("ItemList", AsList(self.ItemList));
    key("IsFinalItemUnlocked", self.IsFinalItemUnlocked, false);
    // With no default given, a missing key leaves the construction time in place.
    key("NextUpdateTimeStamp", self.NextUpdateTimeStamp);
}

void ShopDailyInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void ShopDailyInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

template <class Self, class K>
void FloatingBundleInfo::Keys(Self& self, const K& key) {
    key("LastUpdateTime", self.LastUpdateTime, std::int64_t{0});
    key("GameTimeToday", self.GameTimeToday, 0);
    key("InViewTimeToday", self.InViewTimeToday, 0);
    key("IsReviewedToday", self.IsReviewedToday, false);
    key("CurrentChargeID", self.CurrentChargeID, 0);
}

void FloatingBundleInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void FloatingBundleInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

template <class Self, class K>
void FloatingAdInfo::Keys(Self& self, const K& key) {
    // A missing "CurrentID" reads as 0, not as the reset -1.
    key("LastDispatchTime", self.LastDispatchTime, std::int64_t{0});
    key("InViewTime", self.InViewTime, 0);
    key("IsReviewed", self.IsReviewed, false);
    key("CurrentID", self.CurrentID, 0);
    // After a load the per-row times are gone while LastDispatchTime, a single 64-bit value, is
    // kept, so the two can disagree.
    key("DispatchTimeDic", self.DispatchTimeDic);
}

void FloatingAdInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void FloatingAdInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

}  // namespace torv::save
