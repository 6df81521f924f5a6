#pragma once
/// The shops' records (camp, level, daily and event shop) and the two floating offers that drift
/// over the camp. Buy counts map a shop item id to the times it was bought.
#include <cstdint>
#include <map>
#include <vector>

#include "save/archive/archive_info.h"

namespace torv::save {

using BuyCountMap = std::map<int, int>;

class ShopInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Shop.ShopInfo")

    BuyCountMap ItemBuyCounts;
    /// Items the player unlocked, each once.
    std::vector<int> UnlockedList;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class ShopLevelInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Shop.ShopLevelInfo")

    BuyCountMap ItemBuyCounts;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

class EventShopInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Shop.EventShopInfo")

    BuyCountMap ItemBuyCounts;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

class ShopDailyItemInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Shop.ShopDailyItemInfo")

    int ID = 0;
    /// Bought today.
    int BuyCount = 0;

    ShopDailyItemInfo() = default;
    explicit ShopDailyItemInfo(int id) : ID(id) {}

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class ShopDailyInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Shop.ShopDailyInfo")

    /// Today's offers in display order.
    std::vector<ShopDailyItemInfo> ItemList;
    bool IsFinalItemUnlocked = false;
    /// When the selection is renewed; a new record is due at once.
    std::int64_t NextUpdateTimeStamp = 0;

    ShopDailyInfo();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// The floating paid bundle; its "today" fields are cleared at each daily reset.
class FloatingBundleInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.FloatingBundle.FloatingBundleInfo")

    std::int64_t LastUpdateTime = 0;
    int GameTimeToday = 0;
    int InViewTimeToday = 0;
    bool IsReviewedToday = false;
    int CurrentChargeID = 0;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// The floating rewarded-advertisement offers.
class FloatingAdInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.FloatingAd.FloatingAdInfo")

    std::int64_t LastDispatchTime = 0;
    int InViewTime = 0;
    bool IsReviewed = false;
    /// -1 = none.
    int CurrentID = -1;
    /// Floating-ad row -> its last dispatch. The archive has no kind for 64-bit arrays, so these
    /// times are written without a value and come back empty.
    std::map<int, std::int64_t> DispatchTimeDic;

    /// The member values above are the reset state.
    void Reset() { *this = FloatingAdInfo(); }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

}  // namespace torv::save
