/*
 * Passes events and properties to the native statistics class as static bridge calls. Property
 * lists become one JSON object text on the way, and the single-key overloads wrap their pair with
 * One() and hand it to the list overloads. Init has to run first, since it sends the native "init"
 * call, and the other methods don't check that it has. The two event paths also leave a note with
 * Emissions before they cross the bridge.
 */
#include "sdk/statistics/td_analytics_manager.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>

#include "engine/bridge/native_bridge.h"
#include "engine/core/emissions.h"
#include "sdk/analytics/game_analytics.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "sdk/statistics/statistics_service.h"

namespace torv::sdk {

namespace {

// The visitor picks the JSON form by the type held, and what has no branch of its own (integers,
// doubles, flags, texts, lists) converts directly.
nlohmann::ordered_json ToJson(const StatValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, float>) {
                // The shortest text of 0.1f is "0.1", which reads back as the double 0.1; a plain
                // cast would send 0.10000000149011612.
                return std::stod(fmt::format("{}", v));  // as written, not widened digit by digit
            } else if constexpr (std::is_same_v<V, StatDateTime>) {
                const std::time_t t = static_cast<std::time_t>(v.localSeconds);
                std::tm tm{};
                // The zone offset is already inside localSeconds, so the UTC conversion is the
                // right one; localtime_r would add the offset twice. For example, 90061 becomes
                // "1970-01-02 01:01:01".
                gmtime_r(&t, &tm);
                char text[32];
                std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
                return std::string(text);
            } else {
                return v;
            }
        },
        value);
}

// The span looks into the caller's braced list, which lives only until the call statement ends.
void Call(std::string_view method, std::initializer_list<BridgeValue> args) {
    NativeBridge::CallStatic(kStatisticsClass, method, std::span(args.begin(), args.size()));
}

StatProperties One(std::string_view key, StatValue value) {
    StatProperties p;
    p.emplace_back(std::string(key), std::move(value));
    return p;
}

}  // namespace

std::string StatPropertiesToJson(const StatProperties& properties) {
    // Starting from an explicit object makes an empty list "{}" and not "null".
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value. Texts must be valid UTF-8,
    // because dump() throws on anything else.
    for (const auto& [key, value] : properties) object[key] = ToJson(value);
    return object.dump();
}

void TDAnalyticsManager::Init(bool debug) {
    if (_started) return;
    // Set before the calls below, so an Init reached again from inside them returns at once.
    _started = true;
    Call("init", {debug});
    // Identification follows "init" and comes before the set-once properties below. If the
    // analytics library isn't initialized yet, the id sent is the empty text.
    Call("identify", {GameAnalytics::IsInitialized() ? GameAnalytics::GetUUID() : std::string()});
    Call("enableAutoTrack", {std::int32_t{kAutoTrackEvents}});
    AnalyzerTD::UserProperty::DebugFlagOnce();
    AnalyzerTD::UserProperty::DeviceIDOnce();
    AnalyzerTD::UserProperty::FirstLoginTimeOnce();
}

void TDAnalyticsManager::SetAccountID(std::string_view accountId) {
    Call("login", {std::string(accountId)});
}

void TDAnalyticsManager::SetBuid(std::string_view buid) {
    SetUserProperty("buid", std::string(buid));
}

// The three property verbs differ only in the native method: this one overwrites, the Once form
// sets a value the first time, and the Add form adds to a number.
void TDAnalyticsManager::SetUserProperty(std::string_view key, StatValue value) {
    SetUserProperty(One(key, std::move(value)));
}
void TDAnalyticsManager::SetUserProperty(const StatProperties& properties) {
    Call("userSet", {StatPropertiesToJson(properties)});
}
void TDAnalyticsManager::SetUserPropertyOnce(std::string_view key, StatValue value) {
    SetUserPropertyOnce(One(key, std::move(value)));
}
void TDAnalyticsManager::SetUserPropertyOnce(const StatProperties& properties) {
    Call("userSetOnce", {StatPropertiesToJson(properties)});
}
void TDAnalyticsManager::SetUserPropertyAdd(std::string_view key, StatValue value) {
    SetUserPropertyAdd(One(key, std::move(value)));
}
void TDAnalyticsManager::SetUserPropertyAdd(const StatProperties& properties) {
    Call("userAdd", {StatPropertiesToJson(properties)});
}
void TDAnalyticsManager::SetSuperProperty(std::string_view key, StatValue value) {
    SetSuperProperty(One(key, std::move(value)));
}
void TDAnalyticsManager::SetSuperProperty(const StatProperties& properties) {
    Call("setSuperProperties", {StatPropertiesToJson(properties)});
}

// Both the name and firstCheckId cross the bridge; the check for a first occurrence is left to the
// service, and the note is made on each call regardless.
void TDAnalyticsManager::LogFirstEvent(std::string_view name, std::string_view firstCheckId,
                                       const StatProperties& properties) {
    Emissions::Note(EmissionKind::Statistics, name);
    Call("trackFirst", {std::string(name), std::string(firstCheckId), StatPropertiesToJson(properties)});
}

void TDAnalyticsManager::LogEvent(std::string_view name, const StatProperties& properties) {
    Emissions::Note(EmissionKind::Statistics, name);
    Call("track", {std::string(name), StatPropertiesToJson(properties)});
}

// Goes through the list overload, so the event is noted once, not twice.
void TDAnalyticsManager::LogEvent(std::string_view name, std::string_view key, StatValue value) {
    LogEvent(name, One(key, std::move(value)));
}

void TDAnalyticsManager::HandleAppsflyerCallback(std::string_view channel, std::string_view campaign,
                                                 std::string_view campaignId) {
    SetUserPropertyOnce("channel", std::string(channel));
    // A set-once property keeps its first value, so sending an empty text here would block a real
    // campaign arriving later. The channel has no such test and is sent even when empty.
    if (!campaign.empty()) SetUserPropertyOnce("campaign", std::string(campaign));
    if (!campaignId.empty()) SetUserPropertyOnce("campaign_id", std::string(campaignId));
}

std::string TDAnalyticsManager::GetDeviceId() {
    return NativeBridge::CallStatic<std::string>(kStatisticsClass, "getDeviceId", {}, std::string());
}

// A list holding 1 and 2 under key "a" gives the line "a : 1,2". Each entry ends with a newline,
// the last one too, and an empty list gives an empty text.
std::string TDAnalyticsManager::DicToLogString(const StatProperties& properties) {
    std::string out;
    for (const auto& [key, value] : properties) {
        out += key + " : ";
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    out += "null";
                } else if constexpr (std::is_same_v<V, std::vector<int>> ||
                                     std::is_same_v<V, std::vector<std::string>>) {
                    // The separator goes before each item except the first, so an empty list
                    // leaves nothing after the colon.
                    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + fmt::format("{}", v[i]);
                } else if constexpr (std::is_same_v<V, StatDateTime>) {
                    // Taking the string out of the JSON value avoids the quotes that dump() would
                    // add.
                    out += ToJson(v).template get<std::string>();
                } else if constexpr (std::is_same_v<V, bool>) {
                    // This branch must come before the general one, which would print "true" and
                    // "false" in lower case.
                    out += v ? "True" : "False";
                } else {
                    out += fmt::format("{}", v);
                }
            },
            value);
        out += "\n";
    }
    return out;
}

}  // namespace torv::sdk
