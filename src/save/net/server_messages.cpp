/*
 * Translates between the game server's JSON and the plain data classes. An answer enters through a
 * ParseJson overload, which calls ParseEnvelope; that checks the outer shape, reads the status and
 * lets the ReadData overload for the data class fill a fresh object. The Read helpers below it
 * take one key each and leave the field alone when the value does not fit, so one bad field does
 * not fail the whole answer. Request bodies go the other way through ToJson, with Text turning
 * absent texts into null. The ordered JSON type keeps keys in the order they were read or written.
 */
#include "save/net/server_messages.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/host/user_time_stamp.h"

namespace torv::save {

namespace {

using json = nlohmann::ordered_json;

// Lenient readers: a missing key, a null or a value of another type keeps the default.
void Read(const json& object, const char* key, OptText& out) {
    // An empty text is still a text: "" gives an engaged optional, while null leaves it as it was.
    const auto it = object.find(key);
    if (it != object.end() && it->is_string()) out = it->get<std::string>();
}
// As a plain function this wins over the integer template for bool fields. The numbers 0 and 1 are
// not taken as booleans.
void Read(const json& object, const char* key, bool& out) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_boolean()) out = it->get<bool>();
}
template <class N>
    requires std::is_integral_v<N>
void Read(const json& object, const char* key, N& out) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    // Unsigned has to be tested first, because is_number_integer() is true for unsigned values as
    // well. For an int field 3000000000 exceeds 2147483647 and the default stays.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<N>::max())) out = static_cast<N>(value);
    } else if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (std::in_range<N>(value)) out = static_cast<N>(value);
    } else if (it->is_number_float()) {
        // A number past what the field holds (or not finite) is no value, as any other wrong type.
        const double value = std::trunc(it->get<double>());
        // For int this is 2147483648. The bound is exclusive because a double holds a power of two
        // exactly, while the largest 64-bit integer would round up and let an overflowing value
        // pass. Fractions are cut first, so 12.9 is stored as 12.
        const double end = std::ldexp(1.0, std::numeric_limits<N>::digits);  // the largest value + 1
        if (value >= (std::is_signed_v<N> ? -end : 0.0) && value < end) out = static_cast<N>(value);
    }
}
void Read(const json& object, const char* key, std::map<std::string, std::string>& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object()) return;
    // Entries that are not texts are skipped one by one and the rest are kept. The map is not
    // cleared first, so it should arrive empty.
    for (const auto& [name, value] : it->items())
        if (value.is_string()) out[name] = value.get<std::string>();
}
void Read(const json& object, const char* key, std::vector<std::string>& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return;
    // Skipped elements leave no gap: ["a", 5, "b"] gives two entries, so positions may differ from
    // those in the answer.
    for (const auto& value : *it)
        if (value.is_string()) out.push_back(value.get<std::string>());
}

json Text(const OptText& text) {
    return text ? json(*text) : json(nullptr);
}

// Fills only the texts. The caches behind StartTime() and EndTime() are not reset, so this has to
// run on an object whose times have not been asked for yet.
void ReadSchedule(const json& o, ScheduleTimes& out) {
    Read(o, "start_time", out.StartTimeString);
    Read(o, "end_time", out.EndTimeString);
    Read(o, "min_version", out.MinVersion);
}

void ReadData(const json& o, EventData& out) {
    Read(o, "id", out.ID);
    Read(o, "event_id", out.EventListId);
    ReadSchedule(o, out);
}
void ReadData(const json& o, BattlePassData& out) {
    Read(o, "id", out.ID);
    Read(o, "config_id", out.ConfigID);
    ReadSchedule(o, out);
}
void ReadData(const json& o, AnnouncementResponseData& out) {
    Read(o, "id", out.AnnouncementId);
    Read(o, "jump_button_visible", out.ShowJumpButton);
    Read(o, "close_button_visible", out.ShowCloseButton);
    Read(o, "i18n_title", out.AnnouncementTitleI18N);
    Read(o, "i18n_content", out.AnnouncementContentI18N);
    Read(o, "latest_version", out.LatestVersion);
}
void ReadData(const json& o, ServerTimeData& out) {
    Read(o, "timestamp", out.TimeStamp);
}
// Several keys differ from their members: "sprite_count" fills DragonPower and "game_data" fills
// GameDataPath. ToJson for UserDataPost writes the same names, so a key changed here must be
// changed there too.
void ReadData(const json& o, UserDataGet& out) {
    Read(o, "device_info", out.DeviceInfo);
    Read(o, "game_time", out.GameTime);
    Read(o, "sprite_count", out.DragonPower);
    Read(o, "star_count", out.StarCount);
    Read(o, "gem_count", out.GemCount);
    Read(o, "coin_count", out.CoinCount);
    Read(o, "wood_count", out.WoodCount);
    Read(o, "game_data", out.GameDataPath);
    Read(o, "game_data_platform", out.GameDataPlatform);
    Read(o, "game_data_version", out.DataVersion);
    Read(o, "version_range", out.VersionRange);
}
void ReadData(const json& o, LoginResponseData& out) {
    // A null or missing "user" leaves the optional empty, whereas {} gives a User without an id.
    // The same holds for "user_data" below.
    if (const auto it = o.find("user"); it != o.end() && it->is_object()) {
        User user;
        Read(*it, "user_id", user.UserId);
        out.User = std::move(user);
    }
    if (const auto it = o.find("user_data"); it != o.end() && it->is_object()) {
        UserDataGet data;
        ReadData(*it, data);
        out.UserData = std::move(data);
    }
    Read(o, "is_new", out.IsNew);
}
void ReadData(const json& o, UploadData& out) {
    Read(o, "url", out.UploadCdnUrl);
    // Fields are appended in the answer's order. Values that are not texts are kept as their JSON
    // form, so 5 becomes "5" and true becomes "true".
    if (const auto it = o.find("fields"); it != o.end() && it->is_object())
        for (const auto& [name, value] : it->items())
            out.Fields.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
    Read(o, "cdn_url", out.FileAccessUrl);
}
void ReadData(const json&, EmptyData&) {}

/// The envelope: an object whose "status", when present, is an object; "data" is read when it is
/// an object and left absent otherwise.
template <class T>
bool ParseEnvelope(std::string_view text, ResponseData<T>& out) {
    // The last argument turns exceptions off; malformed text gives a discarded value instead.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    // Text that is no object returns before this and leaves `out` untouched, but a bad "status"
    // returns false after `out` was cleared. For {"status": {"code": 3000}} the result is true,
    // with Code 3000, an empty message and no data.
    out = {};
    if (const auto it = root.find("status"); it != root.end()) {
        // A null "status" counts as the wrong shape and fails, unlike a null "data", which only
        // leaves the data absent.
        if (!it->is_object()) return false;
        OptText message;
        Read(*it, "message", message);
        out.Status.Message = message.value_or("");
        Read(*it, "code", out.Status.Code);
    }
    if (const auto it = root.find("data"); it != root.end() && it->is_object()) {
        T data;
        ReadData(*it, data);
        out.Data = std::move(data);
    }
    return true;
}

std::int64_t Cached(const OptText& text, std::int64_t& cache) {
    // Zero means not converted yet, so a text that converts to 0 is converted again on each call,
    // and an absent text gives 0. Once a nonzero time is stored, later changes to the text have no
    // effect.
    if (cache == 0 && text) cache = core::UserTimeStamp::DateStringToTimeStampSeconds(*text);
    return cache;
}

// Copies the texts into a new shared map on each call, so the result does not depend on the
// announcement staying alive.
design_data::LocalizationText Dynamic(const std::map<std::string, std::string>& texts) {
    return design_data::LocalizationText::CreateDynamicText(
        std::make_shared<design_data::LocalizationText::TextMap>(texts.begin(), texts.end()));
}

}  // namespace

std::int64_t ScheduleTimes::StartTime() const {
    return Cached(StartTimeString, _startTimeCache);
}
std::int64_t ScheduleTimes::EndTime() const {
    return Cached(EndTimeString, _endTimeCache);
}

design_data::LocalizationText AnnouncementResponseData::AnnouncementTitle() const {
    return Dynamic(AnnouncementTitleI18N);
}
design_data::LocalizationText AnnouncementResponseData::AnnouncementContent() const {
    return Dynamic(AnnouncementContentI18N);
}

// The type of `out` selects the ReadData overload. An overload for a new data class has to be
// declared above ParseEnvelope, or the template will not find it.
bool ParseJson(std::string_view text, ResponseData<EventData>& out) {
    return ParseEnvelope(text, out);
}
bool ParseJson(std::string_view text, ResponseData<BattlePassData>& out) {
    return ParseEnvelope(text, out);
}
bool ParseJson(std::string_view text, ResponseData<AnnouncementResponseData>& out) {
    return ParseEnvelope(text, out);
}
bool ParseJson(std::string_view text, ResponseData<ServerTimeData>& out) {
    return ParseEnvelope(text, out);
}
bool ParseJson(std::string_view text, ResponseData<LoginResponseData>& out) {
    return ParseEnvelope(text, out);
}
bool ParseJson(std::string_view text, ResponseData<UserDataGet>& out) {
    return ParseEnvelope(text, out);
}
bool ParseJson(std::string_view text, ResponseData<UploadData>& out) {
    return ParseEnvelope(text, out);
}
bool ParseJson(std::string_view text, ResponseData<EmptyData>& out) {
    return ParseEnvelope(text, out);
}

// Each inner pair becomes one key of an object. Texts must be valid UTF-8, since dump() throws
// otherwise.
std::string ToJson(const LoginRequestData& body) {
    return json{{"login_type", Text(body.LoginType)}, {"id_token", Text(body.Token)}, {"is_passive", body.IsPassive}}
        .dump();
}

std::string ToJson(const PrecheckRequestData& body) {
    return json{{"id_token", Text(body.IdToken)}}.dump();
}

// Zero counts are written like any other value, and there is no "version_range", which is only
// read.
std::string ToJson(const UserDataPost& body) {
    return json{{"device_info", Text(body.DeviceInfo)},
                {"game_time", body.GameTime},
                {"sprite_count", body.DragonPower},
                {"star_count", body.StarCount},
                {"gem_count", body.GemCount},
                {"coin_count", body.CoinCount},
                {"wood_count", body.WoodCount},
                {"game_data", Text(body.GameDataPath)},
                {"game_data_platform", Text(body.GameDataPlatform)},
                {"game_data_version", Text(body.DataVersion)}}
        .dump();
}

std::string ToJson(const UploadRequestData& body) {
    return json{{"md5", Text(body.MD5)}, {"content_type", Text(body.ContentType)}, {"ext", Text(body.Ext)}}.dump();
}

}  // namespace torv::save
