/*
 * Turns the check-in, board game, mail and announcement records into archive entries and back.
 * Most records have one Keys template that Encode walks with a KeyWriter and Decode with a
 * KeyReader; the others spell out both directions, and their key names must be kept in step by
 * hand. Lists that may be absent go through the OptionalList pair. The announcement also has
 * operations that change it in place, two of which ask for a save.
 */
#include "save/records/service_records.h"

#include "player/player_manager.h"
#include "save/records/record_keys.h"
#include "save/storage/archive_system.h"

namespace torv::save {

namespace {
/// A list written only when it is present; read back, a missing one is an empty list.
template <class T>
void OptionalList(const KeyWriter& key, std::string_view name, const std::optional<std::vector<T>>& list) {
    // An empty list that is present is still written, as an empty array; an absent one leaves no
    // key at all.
    if (list) key(name, *list);
}
// The walker's type picks between the two overloads, so a Keys template can make the same call for
// both directions.
template <class T>
void OptionalList(const KeyReader& key, std::string_view name, std::optional<std::vector<T>>& list) {
    // Reading goes into a fresh list because AsList skips a missing key; the old contents can then
    // never show through, and the result is present even when nothing was stored.
    std::vector<T> read;
    key(name, AsList(read));
    list = std::move(read);
}
}  // namespace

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
    // Content is held by its interface, so the cast finds the concrete record to write. It yields
    // null when Content is empty or of another kind, which is why a pointer is passed on. For any
    // other Type, the type alone is stored.
    if (Type == AdditionCheckinModuleType::SequenceAssignTime)
        encoder.WriteSub("Content", dynamic_cast<const SequenceInfo*>(Content.get()));
}

void CheckinAdditionArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    Type = decoder.Read("Type", AdditionCheckinModuleType::SequenceAssignTime);
    // Cleared before the type is tested, so a stored type without a branch here ends with no
    // content instead of the previous one.
    Content.reset();
    // A new object is made instead of decoding into the old one: copies of this record share
    // Content through the pointer and would otherwise change too.
    if (Type == AdditionCheckinModuleType::SequenceAssignTime)
        Content = std::make_shared<SequenceInfo>(decoder.ReadSub<SequenceInfo>("Content"));
}

template <class Self, class K>
void DailyCheckinArchiveInfo::Keys(Self& self, const K& key) {
    // An archive from before the check-in choice has the main check-in on.
    key("MainCheckinEnabled", self.MainCheckinEnabled, true);
    key("LastCheckinTime", self.LastCheckinTime);
    // The third argument is what a missing key reads as, whatever the member held before; the
    // writer ignores it. Entries without one keep the member's current value.
    key("CaselessRoundCount", self.CaselessRoundCount, 0);
    key("ActivatedCeaselessDailyBonusGroupId", self.ActivatedCeaselessDailyBonusGroupId);
    key("ActivatedAccumulateDailyBonusGroupId", self.ActivatedAccumulateDailyBonusGroupId);
    // No default is given, so in a newly made record a missing key leaves -1, none taken, and not
    // 0, which is an index.
    key("CeaselessDailyBonusAcquiredIndex", self.CeaselessDailyBonusAcquiredIndex);
    key("AccumulateRoundCount", self.AccumulateRoundCount, 0);
    key("AccumulateDailyBonusAcquiredIndex", self.AccumulateDailyBonusAcquiredIndex);
    key("AccumulateDayCount", self.AccumulateDayCount, 0);
    key("NewPlayerCheckinOpened", self.NewPlayerCheckinOpened, false);
    key("AdditionModuleArchiveInfo", AsList(self.AdditionModuleArchiveInfo));
}

void DailyCheckinArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void DailyCheckinArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    // Needed because the AsList entry does nothing when its key is missing, which would leave the
    // modules of an earlier state in place.
    AdditionModuleArchiveInfo.clear();
    Keys(*this, KeyReader{decoder});
}

// --- Board game ----------------------------------------------------------------------------------

template <class Self, class K>
void MonopolyGameArchiveInfo::TileArchiveInfo::Keys(Self& self, const K& key) {
    key("Id", self.Id);
    key("IsGot", self.IsGot);
}

void MonopolyGameArchiveInfo::TileArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void MonopolyGameArchiveInfo::TileArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

template <class Self, class K>
void MonopolyGameArchiveInfo::Keys(Self& self, const K& key) {
    key("RuntimeId", self.RuntimeId);
    key("GameId", self.GameId);
    key("GameBaseSeed", self.GameBaseSeed);
    key("ValidTimeStart", self.ValidTimeStart);
    key("ValidTimeEnd", self.ValidTimeEnd);
    // The stored tiles replace the current ones whole, in stored order, which is the board order.
    key("Tiles", AsList(self.Tiles));
    key("PawnSite", self.PawnSite);
    key("DiceCount", self.DiceCount);
    key("RemoteDiceCount", self.RemoteDiceCount);
    key("LapCount", self.LapCount);
    // One number carries all the offers: with offers 1 and 3 taken, bits 0 and 2 are set and 5 is
    // stored.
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
    OptionalList(KeyWriter{encoder}, "Games", Games);
}
void MonopolyArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    // After a load Games is present even if the archive had no such key, so absent and empty can
    // be told apart only before the first load.
    OptionalList(KeyReader{decoder}, "Games", Games);
}

// --- Mail ----------------------------------------------------------------------------------------

template <class Self, class K>
void MailItemArchiveInfo::MailAttachmentItemArchiveInfo::Keys(Self& self, const K& key) {
    key("Id", self.Id);
    key("Count", self.Count);
}

void MailItemArchiveInfo::MailAttachmentItemArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void MailItemArchiveInfo::MailAttachmentItemArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

template <class Self, class K>
void MailItemArchiveInfo::Keys(Self& self, const K& key) {
    // A shorter stored id is completed with zeros from the three-int default.
    key("Id", self.Id, std::vector<std::int32_t>(kIdInts, 0));
    key("TimeStamp", self.TimeStamp);
    key("Type", self.Type);
    key("From", self.From);
    // Packed as one number that compares in version order while the lower parts stay below 1,000:
    // 2.15.3 is 2,015,003.
    key("MinVersion", self.MinVersion);
    key("ActiveTime", self.ActiveTime);
    key("ValidTimeStart", self.ValidTimeStart);
    key("ValidTimeEnd", self.ValidTimeEnd);
    // A mail without attachments comes back with an empty list, not an absent one, so code that
    // looks for attachments has to test for both.
    OptionalList(key, "Attachment", self.Attachment);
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

template <class Self, class K>
void MailArchiveInfo::Keys(Self& self, const K& key) {
    key("LastValidTime", self.LastValidTime);
    key("Mails", AsList(self.Mails));
}

void MailArchiveInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void MailArchiveInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// --- Announcement --------------------------------------------------------------------------------

namespace {
/// A save at the end of the frame, when the archive is running.
void RequestSave() {
    // Without an archive system nothing is requested, and the change stays in the record until
    // some later save.
    if (ArchiveSystem* archive = player::PlayerManager::ArchiveSys()) archive->SaveArchive();
}

// Gives an empty string both for an absent record and for one whose conversion throws
// LocalizationTextError; other exceptions pass through. The text is resolved anew on each call, so
// it is not stored in any one language.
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
    // Set without comparing ids, so sending the same announcement again shows it again, even after
    // NoMoreShowThisAnnouncement.
    NeedShow = true;
    RequestSave();
}

AnnouncementType AnnouncementInfo::TransBoolToType(bool showJumpButton, bool showCloseButton) {
    // The case with both buttons has to come first, since either single test below would also
    // match it. Without a close button the result is one of the two blocking types: a jump button
    // alone gives ForceUpdateVersion (1), no button gives FatalBugVersion (0).
    if (showJumpButton && showCloseButton) return save::AnnouncementType::UpdateVersion;
    if (showJumpButton) return save::AnnouncementType::ForceUpdateVersion;
    if (showCloseButton) return save::AnnouncementType::VersionAdvance;
    return save::AnnouncementType::FatalBugVersion;
}

void AnnouncementInfo::NoMoreShowThisAnnouncement() {
    // Only the flag changes; id, type and texts stay as they were.
    NeedShow = false;
    RequestSave();
}

void AnnouncementInfo::SetAnnouncementEmpty() {
    // Set explicitly because the member's initial value, FatalBugVersion, is a blocking type. No
    // save is requested here, so the change reaches the archive with the next one.
    AnnouncementType = save::AnnouncementType::UpdateVersion;
    LatestVersion = 0;
    NeedShow = false;
    AnnouncementId = std::string();
}

void AnnouncementInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("AnnouncementId", AnnouncementId);
    // An absent text writes no key, while Decode fills both texts in any case, so after one load
    // the next save writes both.
    if (_announcementTitleInfo) encoder.WriteSub("_announcementTitleInfo", *_announcementTitleInfo);
    if (_announcementContentInfo) encoder.WriteSub("_announcementContentInfo", *_announcementContentInfo);
    key("AnnouncementType", AnnouncementType);
    key("LatestVersion", LatestVersion);
    key("NeedShow", NeedShow);
}

void AnnouncementInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    // A missing id keeps the current value, which is none in a newly made record.
    key("AnnouncementId", AnnouncementId);
    // A missing text record reads as a new empty one.
    _announcementTitleInfo = decoder.ReadSub<design_data::LocalizationTextArchiveInfo>("_announcementTitleInfo");
    _announcementContentInfo = decoder.ReadSub<design_data::LocalizationTextArchiveInfo>("_announcementContentInfo");
    key("AnnouncementType", AnnouncementType);
    key("LatestVersion", LatestVersion);
    key("NeedShow", NeedShow);
}

}  // namespace torv::save
