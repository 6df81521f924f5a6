#pragma once
/// What travels in the game server's answers and request bodies. Answers are read leniently:
/// unknown keys are ignored and missing ones keep the defaults; an absent text is `std::nullopt`
/// and is written back as null.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design_data/localisation/localization_text.h"
#include "save/net/response_data.h"

namespace torv::save {

using OptText = std::optional<std::string>;

/// A schedule's start and end, as date-time texts turned into Unix seconds on first use.
class ScheduleTimes {
public:
    OptText StartTimeString;
    OptText EndTimeString;
    OptText MinVersion;

    std::int64_t StartTime() const;
    std::int64_t EndTime() const;

private:
    mutable std::int64_t _startTimeCache = 0;
    mutable std::int64_t _endTimeCache = 0;
};

/// The schedule of the timed events (the points activity and the board game).
struct EventData : ScheduleTimes {
    OptText ID;
    int EventListId = 0;
};

/// The running battle-pass season.
struct BattlePassData : ScheduleTimes {
    OptText ID;
    int ConfigID = 0;
};

struct AnnouncementResponseData {
    OptText AnnouncementId;
    bool ShowJumpButton = false;
    bool ShowCloseButton = false;
    std::map<std::string, std::string> AnnouncementTitleI18N;
    std::map<std::string, std::string> AnnouncementContentI18N;
    OptText LatestVersion;

    design_data::LocalizationText AnnouncementTitle() const;
    design_data::LocalizationText AnnouncementContent() const;
};

struct ServerTimeData {
    std::int64_t TimeStamp = 0;
};

struct LoginRequestData {
    OptText LoginType = std::string("firebase");
    OptText Token;
    bool IsPassive = false;
};

struct PrecheckRequestData {
    OptText IdToken;
};

struct User {
    OptText UserId;
};

struct UserDataGet {
    OptText DeviceInfo;
    std::int64_t GameTime = 0;
    int DragonPower = 0;
    int StarCount = 0;
    int GemCount = 0;
    int CoinCount = 0;
    int WoodCount = 0;
    OptText GameDataPath;
    OptText GameDataPlatform;
    OptText DataVersion;
    std::vector<std::string> VersionRange;
};

/// The body of a cloud-save summary: the first ten members of `UserDataGet`.
struct UserDataPost {
    OptText DeviceInfo;
    std::int64_t GameTime = 0;
    int DragonPower = 0;
    int StarCount = 0;
    int GemCount = 0;
    int CoinCount = 0;
    int WoodCount = 0;
    OptText GameDataPath;
    OptText GameDataPlatform;
    OptText DataVersion;
};

struct LoginResponseData {
    std::optional<save::User> User;
    std::optional<UserDataGet> UserData;
    bool IsNew = false;
};

struct UploadRequestData {
    OptText MD5;
    OptText ContentType = std::string("application/zip");
    OptText Ext = std::string("zip");
};

struct UploadData {
    OptText UploadCdnUrl;
    /// The form fields, in the answer's order, each value as text.
    std::vector<std::pair<std::string, std::string>> Fields;
    OptText FileAccessUrl;
};

/// Envelope readers: false when the text is no JSON object with the envelope's shape.
bool ParseJson(std::string_view text, ResponseData<EventData>& out);
bool ParseJson(std::string_view text, ResponseData<BattlePassData>& out);
bool ParseJson(std::string_view text, ResponseData<AnnouncementResponseData>& out);
bool ParseJson(std::string_view text, ResponseData<ServerTimeData>& out);
bool ParseJson(std::string_view text, ResponseData<LoginResponseData>& out);
bool ParseJson(std::string_view text, ResponseData<UserDataGet>& out);
bool ParseJson(std::string_view text, ResponseData<UploadData>& out);
bool ParseJson(std::string_view text, ResponseData<EmptyData>& out);

/// Request bodies: every member in order, absent texts as null.
std::string ToJson(const LoginRequestData& body);
std::string ToJson(const PrecheckRequestData& body);
std::string ToJson(const UserDataPost& body);
std::string ToJson(const UploadRequestData& body);

}  // namespace torv::save
