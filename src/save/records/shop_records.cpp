#include "save/records/shop_records.h"

#include "core/host/user_time_stamp.h"
#include "save/records/record_keys.h"

namespace torv::save {

void ShopInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("ItemBuyCounts", ItemBuyCounts);
    key("UnlockedList", UnlockedList);
}

void ShopInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("ItemBuyCounts", ItemBuyCounts);
    key("UnlockedList", AsList(UnlockedList));
}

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

void ShopDailyItemInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("ID", ID);
    key("BuyCount", BuyCount);
}

void ShopDailyItemInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("ID", ID, 0);
    key("BuyCount", BuyCount, 0);
}

ShopDailyInfo::ShopDailyInfo() : NextUpdateTimeStamp(core::UserTimeStamp::currentTimeSeconds()) {}

void ShopDailyInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("ItemList", ItemList);
    key("IsFinalItemUnlocked", IsFinalItemUnlocked);
    key("NextUpdateTimeStamp", NextUpdateTimeStamp);
}

void ShopDailyInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("ItemList", AsList(ItemList));
    key("IsFinalItemUnlocked", IsFinalItemUnlocked, false);
    key("NextUpdateTimeStamp", NextUpdateTimeStamp);
}

void FloatingBundleInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("LastUpdateTime", LastUpdateTime);
    key("GameTimeToday", GameTimeToday);
    key("InViewTimeToday", InViewTimeToday);
    key("IsReviewedToday", IsReviewedToday);
    key("CurrentChargeID", CurrentChargeID);
}

void FloatingBundleInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("LastUpdateTime", LastUpdateTime, std::int64_t{0});
    key("GameTimeToday", GameTimeToday, 0);
    key("InViewTimeToday", InViewTimeToday, 0);
    key("IsReviewedToday", IsReviewedToday, false);
    key("CurrentChargeID", CurrentChargeID, 0);
}

void FloatingAdInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("LastDispatchTime", LastDispatchTime);
    key("InViewTime", InViewTime);
    key("IsReviewed", IsReviewed);
    key("CurrentID", CurrentID);
    key("DispatchTimeDic", DispatchTimeDic);
}

void FloatingAdInfo::Decode(const ArchiveDecoder& decoder) {
    // A missing "CurrentID" reads as 0, not as the reset -1.
    const KeyReader key(decoder);
    key("LastDispatchTime", LastDispatchTime, std::int64_t{0});
    key("InViewTime", InViewTime, 0);
    key("IsReviewed", IsReviewed, false);
    key("CurrentID", CurrentID, 0);
    key("DispatchTimeDic", DispatchTimeDic);
}

}  // namespace torv::save
