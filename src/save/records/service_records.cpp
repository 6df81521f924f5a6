#include "save/records/service_records.h"

#include "save/records/record_keys.h"

namespace torv::save {

// --- Check-in ------------------------------------------------------------------------------------

using SequenceInfo = CheckinAdditionArchiveInfo::SequenceAssignTimeAdditionInfo;

void SequenceInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("CfgID", CfgID);
    key("NextAbleCheckinTime", NextAbleCheckinTime);
    key("CheckingIndex", CheckingIndex);
}

void SequenceInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("CfgID", CfgID);
    key("NextAbleCheckinTime", NextAbleCheckinTime);
    key("CheckingIndex", CheckingIndex);
}

void CheckinAdditionArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    encoder.Write("Type", Type);
    if (Type == AdditionCheckinModuleType::SequenceAssignTime)
        encoder.WriteSub("Content", dynamic_cast<const SequenceInfo*>(Content.get()));
}

void CheckinAdditionArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    Type = decoder.Read("Type", AdditionCheckinModuleType::SequenceAssignTime);
    Content.reset();
    if (Type == AdditionCheckinModuleType::SequenceAssignTime)
        Content = std::make_shared<SequenceInfo>(decoder.ReadSub<SequenceInfo>("Content"));
}

void DailyCheckinArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("MainCheckinEnabled", MainCheckinEnabled);
    key("LastCheckinTime", LastCheckinTime);
    key("CaselessRoundCount", CaselessRoundCount);
    key("ActivatedCeaselessDailyBonusGroupId", ActivatedCeaselessDailyBonusGroupId);
    key("ActivatedAccumulateDailyBonusGroupId", ActivatedAccumulateDailyBonusGroupId);
    key("CeaselessDailyBonusAcquiredIndex", CeaselessDailyBonusAcquiredIndex);
    key("AccumulateRoundCount", AccumulateRoundCount);
    key("AccumulateDailyBonusAcquiredIndex", AccumulateDailyBonusAcquiredIndex);
    key("AccumulateDayCount", AccumulateDayCount);
    key("NewPlayerCheckinOpened", NewPlayerCheckinOpened);
    key("AdditionModuleArchiveInfo", AdditionModuleArchiveInfo);
}

void DailyCheckinArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    // An archive from before the check-in choice has the main check-in on.
    const KeyReader key(decoder);
    key("MainCheckinEnabled", MainCheckinEnabled, true);
    key("LastCheckinTime", LastCheckinTime);
    key("CaselessRoundCount", CaselessRoundCount, 0);
    key("ActivatedCeaselessDailyBonusGroupId", ActivatedCeaselessDailyBonusGroupId);
    key("ActivatedAccumulateDailyBonusGroupId", ActivatedAccumulateDailyBonusGroupId);
    key("CeaselessDailyBonusAcquiredIndex", CeaselessDailyBonusAcquiredIndex);
    key("AccumulateRoundCount", AccumulateRoundCount, 0);
    key("AccumulateDailyBonusAcquiredIndex", AccumulateDailyBonusAcquiredIndex);
    key("AccumulateDayCount", AccumulateDayCount, 0);
    key("NewPlayerCheckinOpened", NewPlayerCheckinOpened, false);
    AdditionModuleArchiveInfo.clear();
    key("AdditionModuleArchiveInfo", AsList(AdditionModuleArchiveInfo));
}

// --- Board game ----------------------------------------------------------------------------------

void MonopolyGameArchiveInfo::TileArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("Id", Id);
    key("IsGot", IsGot);
}

void MonopolyGameArchiveInfo::TileArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("Id", Id);
    key("IsGot", IsGot);
}

template <class Self, class K>
void MonopolyGameArchiveInfo::Keys(Self& self, const K& key) {
    key("RuntimeId", self.RuntimeId);
    key("GameId", self.GameId);
    key("GameBaseSeed", self.GameBaseSeed);
    key("ValidTimeStart", self.ValidTimeStart);
    key("ValidTimeEnd", self.ValidTimeEnd);
    key("Tiles", AsList(self.Tiles));
    key("PawnSite", self.PawnSite);
    key("DiceCount", self.DiceCount);
    key("RemoteDiceCount", self.RemoteDiceCount);
    key("LapCount", self.LapCount);
    key("GiftFlags", self.GiftFlags);
    key("IsClaimedAdBundle", self.IsClaimedAdBundle);
    key("UsedDiceCount", self.UsedDiceCount);
    key("UsedRemoteDiceCount", self.UsedRemoteDiceCount);
    key("CompleteMissionCount", self.CompleteMissionCount);
    key("DailyMissionValidTime", self.DailyMissionValidTime);
    key("DailyMissions", AsList(self.DailyMissions));
    key("SeasonMissions", AsList(self.SeasonMissions));
}

void MonopolyGameArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}
void MonopolyGameArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader(decoder));
}

void MonopolyArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    KeyWriter{encoder}("Games", Games);
}
void MonopolyArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    KeyReader{decoder}("Games", AsList(Games));
}

// --- Mail ----------------------------------------------------------------------------------------

void MailItemArchiveInfo::MailAttachmentItemArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("Id", Id);
    key("Count", Count);
}

void MailItemArchiveInfo::MailAttachmentItemArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("Id", Id);
    key("Count", Count);
}

template <class Self, class K>
void MailItemArchiveInfo::Keys(Self& self, const K& key) {
    // A shorter stored id is completed with zeros from the three-int default.
    key("Id", self.Id, std::vector<std::int32_t>(kIdInts, 0));
    key("TimeStamp", self.TimeStamp);
    key("Type", self.Type);
    key("From", self.From);
    key("MinVersion", self.MinVersion);
    key("ActiveTime", self.ActiveTime);
    key("ValidTimeStart", self.ValidTimeStart);
    key("ValidTimeEnd", self.ValidTimeEnd);
    key("Attachment", AsList(self.Attachment));
    key("Title", self.Title);
    key("Content", self.Content);
    key("ReadFlag", self.ReadFlag);
    key("AttachmentGetFlag", self.AttachmentGetFlag);
}

void MailItemArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}
void MailItemArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader(decoder));
}

void MailArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("LastValidTime", LastValidTime);
    key("Mails", Mails);
}

void MailArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("LastValidTime", LastValidTime);
    key("Mails", AsList(Mails));
}

// --- Announcement --------------------------------------------------------------------------------

namespace {
std::string TextOf(const std::optional<design_data::LocalizationTextArchiveInfo>& record) {
    if (!record) return {};
    try {
        return record->ToLocalizationText().LocalText();
    } catch (const design_data::LocalizationTextError&) {
        return {};
    }
}
}  // namespace

std::string AnnouncementInfo::AnnouncementTitle() const {
    return TextOf(_announcementTitleInfo);
}
std::string AnnouncementInfo::AnnouncementContent() const {
    return TextOf(_announcementContentInfo);
}

void AnnouncementInfo::UpdateAnnouncement(std::string id, const design_data::LocalizationText& title,
                                          const design_data::LocalizationText& content, bool showJumpButton,
                                          bool showCloseButton, int latestVersion) {
    AnnouncementId = std::move(id);
    _announcementTitleInfo = title.ToArchiveInfo();
    _announcementContentInfo = content.ToArchiveInfo();
    AnnouncementType = TransBoolToType(showJumpButton, showCloseButton);
    LatestVersion = latestVersion;
    NeedShow = true;
}

AnnouncementType AnnouncementInfo::TransBoolToType(bool showJumpButton, bool showCloseButton) {
    if (showJumpButton && showCloseButton) return save::AnnouncementType::UpdateVersion;
    if (showJumpButton) return save::AnnouncementType::ForceUpdateVersion;
    if (showCloseButton) return save::AnnouncementType::VersionAdvance;
    return save::AnnouncementType::FatalBugVersion;
}

void AnnouncementInfo::NoMoreShowThisAnnouncement() {
    NeedShow = false;
}

void AnnouncementInfo::SetAnnouncementEmpty() {
    AnnouncementType = save::AnnouncementType::UpdateVersion;
    LatestVersion = 0;
    NeedShow = false;
    AnnouncementId = std::string();
}

void AnnouncementInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("AnnouncementId", AnnouncementId);
    if (_announcementTitleInfo) encoder.WriteSub("_announcementTitleInfo", *_announcementTitleInfo);
    if (_announcementContentInfo) encoder.WriteSub("_announcementContentInfo", *_announcementContentInfo);
    key("AnnouncementType", AnnouncementType);
    key("LatestVersion", LatestVersion);
    key("NeedShow", NeedShow);
}

void AnnouncementInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("AnnouncementId", AnnouncementId);
    // A missing text record reads as a new empty one.
    _announcementTitleInfo = decoder.ReadSub<design_data::LocalizationTextArchiveInfo>("_announcementTitleInfo");
    _announcementContentInfo = decoder.ReadSub<design_data::LocalizationTextArchiveInfo>("_announcementContentInfo");
    key("AnnouncementType", AnnouncementType);
    key("LatestVersion", LatestVersion);
    key("NeedShow", NeedShow);
}

}  // namespace torv::save
