/*
 * Holds the fixed tables of ad errors and ad networks, and the small relays for analytics and
 * logging. Each network constant enters itself into a name map and an ordered list as it is
 * constructed, which happens during static initialization. FromName and All then read those two
 * containers, and AdDetailInfo::FromJson uses FromName to turn a reported name into one of the
 * constants.
 */
#include "sdk/ads/ad_records.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/log.h"

namespace torv::sdk {

namespace {

// A local static is built on first use, so the map exists before the first AdPlatform constructor
// writes to it, wherever that constant is defined. InOrder works the same way for the list.
std::map<std::string, const AdPlatform*, std::less<>>& ByName() {
    static std::map<std::string, const AdPlatform*, std::less<>> byName;
    return byName;
}

std::vector<const AdPlatform*>& InOrder() {
    static std::vector<const AdPlatform*> order;
    return order;
}

}  // namespace

// Timeout, for example, gives "errorCode=270:msg=timeout".
std::string AdError::ToString() const {
    return fmt::format("errorCode={}:msg={}", Code, Msg);
}

// The members are positional: the code, then the message.
const AdError AdError::Wft{250, "wtf error"};
const AdError AdError::JustError{251, "just error"};
const AdError AdError::NetwrokError{260, "network error"};
const AdError AdError::Timeout{270, "timeout"};
const AdError AdError::PlatformInitFail{1000, "ad platform init fail"};
const AdError AdError::AdsdkInitFail{1001, "adsdk init fail"};
const AdError AdError::InvalidAd{1100, "try to show an invalid ad"};
const AdError AdError::AdTypeMismatch{1101, "ad type not match"};
const AdError AdError::WeakRefActivityNull{1102, "activity weak ref null"};
const AdError AdError::AdIsLoading{1103, "ad is loading"};
const AdError AdError::NoFill{1200, "no fill"};
const AdError AdError::AdNotAvailable{1201, "ad disabled or not available"};
const AdError AdError::AdgroupAllFail{1300, "adgroup adunits all fail"};
const AdError AdError::EmptyAdgoups{1302, "try to load empty adgroups in placementAdUnit"};
const AdError AdError::NoValidAdunit{1303, "no valid adUnit to show"};
const AdError AdError::EmptyAdunits{1304, "try to load empty adUnits in adgroup"};
const AdError AdError::AdLoadFail{2010, "ad load fail"};
const AdError AdError::AdShowFail{2110, "ad show fail"};

// The address is stored, so an instance made here has to live as long as the tables do. The body
// reads _name because the parameter has already been moved from.
AdPlatform::AdPlatform(std::string name) : _name(std::move(name)) {
    // A second instance of the same name would take over the map entry, while the list would hold
    // both.
    ByName()[_name] = this;
    InOrder().push_back(this);
}

// In the order of the table: the left column, then the right.
const AdPlatform AdPlatform::ADMOB{"admob"};
// Definitions in one source file are constructed from top to bottom, so moving a line changes the
// order that All returns. Names must be lower case, because FromName lowers only the name it is
// asked for.
const AdPlatform AdPlatform::ADMOBMEDIATION{"admobmediation"};
const AdPlatform AdPlatform::FACEBOOK{"facebook"};
const AdPlatform AdPlatform::ENGINEADS{"engineads"};
const AdPlatform AdPlatform::APPLOVIN{"applovin"};
// The lookup goes by the text, not by the constant's identifier: "MAX" finds this instance,
// "applovinmax" gives UNKNOWN.
const AdPlatform AdPlatform::APPLOVINMAX{"max"};
const AdPlatform AdPlatform::VUNGLE{"vungle"};
const AdPlatform AdPlatform::ADCOLONY{"adcolony"};
const AdPlatform AdPlatform::CHARTBOOST{"chartboost"};
const AdPlatform AdPlatform::IRONSOURCE{"ironsource"};
const AdPlatform AdPlatform::GDTAD{"gdtad"};
const AdPlatform AdPlatform::BUAD{"buad"};
const AdPlatform AdPlatform::PANGLE{"pangle"};
const AdPlatform AdPlatform::MOPUB{"mopub"};
const AdPlatform AdPlatform::SMAATO{"smaato"};
const AdPlatform AdPlatform::CRITEO{"criteo"};
const AdPlatform AdPlatform::FYBER{"fyber"};
const AdPlatform AdPlatform::BIDDERDESK{"bidderdesk"};
const AdPlatform AdPlatform::INMOBI{"inmobi"};
const AdPlatform AdPlatform::AMAZON{"amazon"};
const AdPlatform AdPlatform::MINTEGRAL{"mintegral"};
const AdPlatform AdPlatform::TAPJOY{"tapjoy"};
const AdPlatform AdPlatform::YANDEX{"yandex"};
const AdPlatform AdPlatform::SIGMOB{"sigmob"};
const AdPlatform AdPlatform::KUAISHOU{"kuaishou"};
const AdPlatform AdPlatform::PUBMATIC{"pubmatic"};
const AdPlatform AdPlatform::BRACKWELL{"brackwell"};
const AdPlatform AdPlatform::BIDMACHINE{"bidmachine"};
const AdPlatform AdPlatform::OPPO{"oppo"};
const AdPlatform AdPlatform::MAIO{"maio"};
const AdPlatform AdPlatform::TOPON{"topon"};
const AdPlatform AdPlatform::NEND{"nend"};
const AdPlatform AdPlatform::ABUAD{"abuad"};
const AdPlatform AdPlatform::APS{"aps"};
const AdPlatform AdPlatform::MYTARGET{"mytarget"};
const AdPlatform AdPlatform::UNKNOWN{"unknown"};

// Callers can compare the address of the result with a constant, since a reference to the
// registered instance is returned, not a copy.
const AdPlatform& AdPlatform::FromName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto it = ByName().find(lower);
    return it == ByName().end() ? UNKNOWN : *it->second;
}

const std::vector<const AdPlatform*>& AdPlatform::All() {
    return InOrder();
}

AdDetailInfo AdDetailInfo::FromJson(std::string_view json) {
    // With exceptions off, malformed text gives a discarded value, which is no object. Bad syntax
    // and a wrong top-level type thus end in the same exception.
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) throw std::invalid_argument("ad details are no JSON object");
    // The numbers are mandatory and checked up front, as operator[] on a const object needs an
    // existing key. The text members are optional and read as empty.
    for (const char* key : {"Ecpm", "TotalWaterfallFloor", "CurrentWaterfallFloor"})
        if (!j.contains(key) || !j[key].is_number())
            throw std::invalid_argument(fmt::format("ad details lack {}", key));
    AdDetailInfo info;
    const auto text = [&j](const char* key) {
        return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
    };
    // A missing platform gives an empty name and so UNKNOWN; the pointer is never null.
    info.Platform = &AdPlatform::FromName(text("Platform"));
    info.AdUnitId = text("AdUnitId");
    info.Ecpm = j["Ecpm"].get<double>();
    info.AdType = text("AdType");
    // A floor written with a fraction loses it: 2.7 becomes 2.
    info.TotalWaterfallFloor = j["TotalWaterfallFloor"].get<std::int32_t>();
    info.CurrentWaterfallFloor = j["CurrentWaterfallFloor"].get<std::int32_t>();
    return info;
}

// Without a listener the event is dropped, not queued for one installed later.
void AdEventHelper::SendEvent(std::string_view name, const AdEventParams& params) {
    if (_listener) _listener->SendEvent(name, params);
}

void AdEventHelper::SetEventProperty(std::string_view key, std::string_view value) {
    if (_listener) _listener->SetEventProperty(key, value);
}

void AdLog::Log(std::string_view content) {
    // The switch starts on, so messages are logged until SetLog(false).
    if (_on) torv::Log::Info("[{}]: {}", TAG, content);
}

}  // namespace torv::sdk
