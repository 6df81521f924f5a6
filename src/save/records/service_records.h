#pragma once
/// The saved state of four services: the daily check-in, the board game, the mailbox and the
/// server announcement. The first three are snapshots their models copy in before each save and
/// rebuild from on load; the announcement is changed through its own operations.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design_data/localisation/localization_text.h"
#include "save/archive/archive_info.h"
#include "world/records/mission_info.h"

namespace torv::save {

/// The content of an additional check-in module.
class ICheckinAdditionContentArchiveInfo : public IArchiveInfo {};

class CheckinAdditionArchiveInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.DailyCheckin.CheckinAdditionArchiveInfo")

    enum class AdditionCheckinModuleType : std::int32_t { SequenceAssignTime = 0 };

    /// A sequence of check-ins, each possible from a given time.
    class SequenceAssignTimeAdditionInfo : public ICheckinAdditionContentArchiveInfo {
    public:
        TORV_ARCHIVE_TYPE("Game.Data.Info.DailyCheckin.CheckinAdditionArchiveInfo+SequenceAssignTimeAdditionInfo")

        int CfgID = 0;
        std::int64_t NextAbleCheckinTime = 0;
        int CheckingIndex = 0;

        void Encode(ArchiveEncoder& encoder) const override;
        void Decode(const ArchiveDecoder& decoder) override;
    };

    AdditionCheckinModuleType Type = AdditionCheckinModuleType::SequenceAssignTime;
    std::shared_ptr<ICheckinAdditionContentArchiveInfo> Content;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

class DailyCheckinArchiveInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.DailyCheckin.DailyCheckinArchiveInfo")

    bool MainCheckinEnabled = false;
    std::int64_t LastCheckinTime = 0;
    /// Completed strips of the consecutive-days group.
    int CaselessRoundCount = 0;
    int ActivatedCeaselessDailyBonusGroupId = 0;
    int ActivatedAccumulateDailyBonusGroupId = 0;
    /// -1 = none taken.
    int CeaselessDailyBonusAcquiredIndex = -1;
    int AccumulateRoundCount = 0;
    int AccumulateDailyBonusAcquiredIndex = -1;
    int AccumulateDayCount = 0;
    /// The once-per-player choice of check-in kind has been made.
    bool NewPlayerCheckinOpened = false;
    std::vector<CheckinAdditionArchiveInfo> AdditionModuleArchiveInfo;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class MonopolyGameArchiveInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Monopoly.MonopolyGameArchiveInfo")

    class TileArchiveInfo : public IArchiveInfo {
    public:
        TORV_ARCHIVE_TYPE("Game.Data.Info.Monopoly.MonopolyGameArchiveInfo+TileArchiveInfo")

        /// Grid row of the tile.
        int Id = 0;
        bool IsGot = false;

        void Encode(ArchiveEncoder& encoder) const override;
        void Decode(const ArchiveDecoder& decoder) override;

    private:
        template <class Self, class K>
        static void Keys(Self& self, const K& key);
    };

    std::string RuntimeId;
    int GameId = 0;
    int GameBaseSeed = 0;
    std::int64_t ValidTimeStart = 0;
    std::int64_t ValidTimeEnd = 0;
    /// In board order.
    std::vector<TileArchiveInfo> Tiles;
    int PawnSite = 0;
    int DiceCount = 0;
    int RemoteDiceCount = 0;
    int LapCount = 0;
    /// Bit k-1 set: offer k taken.
    std::uint32_t GiftFlags = 0;
    bool IsClaimedAdBundle = false;
    int UsedDiceCount = 0;
    int UsedRemoteDiceCount = 0;
    int CompleteMissionCount = 0;
    std::int64_t DailyMissionValidTime = 0;
    std::vector<world::MissionInfo> DailyMissions;
    std::vector<world::MissionInfo> SeasonMissions;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class MonopolyArchiveInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Monopoly.MonopolyArchiveInfo")

    /// Absent until the model first saves.
    std::optional<std::vector<MonopolyGameArchiveInfo>> Games;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

class MailItemArchiveInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Mail.MailItemArchiveInfo")

    enum class MailType : std::int32_t { TypeServerGroup = 0, TypeServerPrivate = 1, TypeLocal = 2 };

    class MailAttachmentItemArchiveInfo : public IArchiveInfo {
    public:
        TORV_ARCHIVE_TYPE("Game.Data.Info.Mail.MailItemArchiveInfo+MailAttachmentItemArchiveInfo")

        /// Element id.
        int Id = 0;
        int Count = 0;

        void Encode(ArchiveEncoder& encoder) const override;
        void Decode(const ArchiveDecoder& decoder) override;

    private:
        template <class Self, class K>
        static void Keys(Self& self, const K& key);
    };

    static constexpr int kIdInts = 3;

    /// The 12-byte object id as three ints.
    std::vector<std::int32_t> Id = std::vector<std::int32_t>(kIdInts, 0);
    std::int64_t TimeStamp = 0;
    MailType Type = MailType::TypeServerGroup;
    std::string From;
    /// a * 1,000,000 + b * 1,000 + c.
    int MinVersion = 0;
    std::int64_t ActiveTime = 0;
    std::int64_t ValidTimeStart = 0;
    std::int64_t ValidTimeEnd = 0;
    /// Absent when the mail has none.
    std::optional<std::vector<MailAttachmentItemArchiveInfo>> Attachment;
    design_data::LocalizationTextArchiveInfo Title;
    design_data::LocalizationTextArchiveInfo Content;
    bool ReadFlag = false;
    bool AttachmentGetFlag = false;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class MailArchiveInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Mail.MailArchiveInfo")

    /// The newest active time already fetched.
    std::int64_t LastValidTime = 0;
    std::vector<MailItemArchiveInfo> Mails;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// How an announcement behaves: the first two keep the game blocked, the others show once.
enum class AnnouncementType : std::uint8_t {
    FatalBugVersion = 0,
    ForceUpdateVersion = 1,
    UpdateVersion = 2,
    VersionAdvance = 3,
};

class AnnouncementInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.AnnouncementInfo")

    /// Empty or none = no announcement.
    std::optional<std::string> AnnouncementId;
    save::AnnouncementType AnnouncementType = save::AnnouncementType::FatalBugVersion;
    /// Version number up to which the announcement applies.
    int LatestVersion = 0;
    bool NeedShow = false;

    /// The texts in the current language; empty without a record.
    std::string AnnouncementTitle() const;
    std::string AnnouncementContent() const;
    /// A new announcement to show: id, texts, type from the two button flags and latest version;
    /// then a save is requested.
    void UpdateAnnouncement(std::string id, const design_data::LocalizationText& title,
                            const design_data::LocalizationText& content, bool showJumpButton, bool showCloseButton,
                            int latestVersion);
    static save::AnnouncementType TransBoolToType(bool showJumpButton, bool showCloseButton);
    /// Not shown again; a save is requested.
    void NoMoreShowThisAnnouncement();
    /// No announcement; a type that never blocks the game. The text records stay.
    void SetAnnouncementEmpty();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    std::optional<design_data::LocalizationTextArchiveInfo> _announcementTitleInfo;
    std::optional<design_data::LocalizationTextArchiveInfo> _announcementContentInfo;
};

}  // namespace torv::save
