#include "desktop/phone_services.h"

#include <SDL.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "desktop/account_stand_in.h"
#include "desktop/advert_stand_in.h"
#include "desktop/store_stand_in.h"
#include "engine/app/app.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace torv::desktop {

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kApiLevel = 33;
constexpr std::int64_t kVersionCode = 190;
constexpr std::string_view kCountry = "us";
// The one bit of an event's mask that `send` tells apart; the rest are treated alike.
constexpr int kFlagAppsFlyer = 1;

/// Keys whose values are secrets: never written.
bool IsSecretKey(std::string_view key) {
    // Matches anywhere in the key and in any letter case: "authToken" is a secret, and so is
    // "token_count", whose harmless number is hidden as well.
    std::string lower(key);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view word : {"token", "password", "passwd", "secret"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// Works on its own copy and goes down through nested objects. A secret key loses its whole value,
// even when that is an object with ordinary keys inside.
json Scrubbed(json value) {
    if (value.is_object())
        for (auto& [k, v] : value.items()) v = IsSecretKey(k) ? json("[hidden]") : Scrubbed(v);
    return value;
}

/// One service's file of JSON lines.
class LineFile {
public:
    LineFile(fs::path path) : _path(std::move(path)) {}  // NOLINT(google-explicit-constructor)

    // Appends one JSON object as one line. The time and the kind come first because ordered_json
    // keeps the order of insertion; a field named "utc" or "kind" would replace the one set here.
    void Write(std::string_view kind, json fields) {
        json line;
        line["utc"] = static_cast<std::int64_t>(Clock::UtcNow());
        line["kind"] = kind;
        const json scrubbed = Scrubbed(std::move(fields));
        for (const auto& [k, v] : scrubbed.items()) line[k] = v;
        std::error_code ec;
        // The size is looked at before the append, so a file can pass the limit by the last line
        // written. The full file then becomes the old one, "analytics.jsonl" turning into
        // "analytics.old.jsonl", in place of an earlier old file; so at most two files are kept
        // for a service.
        if (fs::exists(_path, ec) && fs::file_size(_path, ec) >= PhoneServices::kFileLimit) {
            fs::path old = _path;
            old.replace_extension(".old.jsonl");
            fs::rename(_path, old, ec);
        }
        // Opened and closed for each line, so what is written has left the program's buffer when
        // the call returns.
        std::ofstream out(_path, std::ios::app);
        out << line.dump() << '\n';
    }

private:
    fs::path _path;
};

// A random UUID of version 4. The masks fix the version digit and the variant bits: a third group
// of 0x1abc becomes 0x0abc, then 0x4abc, and the fourth group starts with 8, 9, a or b.
std::string NewId() {
    std::random_device device;
    std::uniform_int_distribution<std::uint32_t> word;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:08x}{:04x}", word(device), word(device) & 0xffff,
                       (word(device) & 0x0fff) | 0x4000, (word(device) & 0x3fff) | 0x8000, word(device),
                       word(device) & 0xffff);
}

/// The ids of this device, made once and kept in the data folder.
class DeviceIds {
public:
    explicit DeviceIds(fs::path file) : _file(std::move(file)) {
        std::ifstream in(_file);
        // Parsing without exceptions: a damaged file gives a discarded value, which the next line
        // turns into an empty object, as it does for a missing file. New ids are then made when
        // they are asked for.
        if (in) _ids = json::parse(in, nullptr, false);
        if (!_ids.is_object()) _ids = json::object();
    }
    /// True the first time `key` is seen on this device.
    bool FirstTime(const std::string& key) {
        // The seen keys live in the same object as the ids, so "first_events" must not be used as
        // a name for Get.
        json& seen = _ids["first_events"];
        if (!seen.is_array()) seen = json::array();
        for (const auto& k : seen)
            if (k == key) return false;
        seen.push_back(key);
        // The whole file is rewritten, so the answer holds after a restart too.
        std::ofstream(_file) << _ids.dump(2) << '\n';
        return true;
    }
    // Makes the id at the first request and saves it before returning it; later requests get the
    // stored one.
    std::string Get(std::string_view name) {
        if (!_ids.contains(name)) {
            _ids[std::string(name)] = NewId();
            std::ofstream(_file) << _ids.dump(2) << '\n';
        }
        return _ids[std::string(name)].get<std::string>();
    }

private:
    fs::path _file;
    json _ids;
};

/// The system's language from the locale variables: its code and its English name.
struct SystemLanguage {
    std::string code = "en";
    std::string name = "English";
};

SystemLanguage ReadSystemLanguage() {
    static const std::map<std::string, std::string> kNames{
        {"af", "Afrikaans"}, {"ar", "Arabic"},    {"eu", "Basque"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},   {"cs", "Czech"},     {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},
        {"et", "Estonian"},  {"fo", "Faroese"},   {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},     {"he", "Hebrew"},    {"hu", "Hungarian"}, {"is", "Icelandic"},  {"id", "Indonesian"},
        {"it", "Italian"},   {"ja", "Japanese"},  {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"},
        {"nb", "Norwegian"}, {"no", "Norwegian"}, {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},
        {"ru", "Russian"},   {"sk", "Slovak"},    {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},
        {"th", "Thai"},      {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    };
    SystemLanguage language;
    // The order in which POSIX ranks these variables for messages: the first one set to a real
    // language decides.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string locale(value);
        // Cuts off territory, encoding and modifier: "de_DE.UTF-8" gives "de", and "C.UTF-8" gives
        // "C", which is passed over in favour of the next variable.
        const std::string code = locale.substr(0, locale.find_first_of("_.@"));
        if (code == "C" || code == "POSIX") continue;
        // Chinese needs its script as well, so the code keeps a territory: "zh_HK.UTF-8" gives
        // "zh_TW" with the traditional name, while a plain "zh" gives "zh_CN".
        if (code == "zh") {
            const bool traditional = locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos;
            return {traditional ? "zh_TW" : "zh_CN", traditional ? "ChineseTraditional" : "ChineseSimplified"};
        }
        if (auto it = kNames.find(code); it != kNames.end()) return {code, it->second};
        // A language outside the table keeps its code, and only the name is unknown; the search
        // does not go on to the next variable.
        return {code, "Unknown"};
    }
    return language;
}

std::string Text(std::span<const BridgeValue> args, std::size_t i) {
    if (i < args.size())
        if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

// Keeps the bridge value's own type in JSON, with null for no value. A float goes through its
// shortest text: 0.1f widened directly would be logged as 0.10000000149011612, but by way of "0.1"
// it stays 0.1.
json ValueJson(const BridgeValue& v) {
    return std::visit(
        [](const auto& x) -> json {
            using V = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<V, float>)
                return std::stod(fmt::format("{}", x));  // as written, not widened digit by digit
            else
                return x;
        },
        v);
}

// Text that is not JSON, or is JSON but not an object, gives an empty object, so callers can add
// keys to the result or walk it without a check.
json ParsedObject(const std::string& text) {
    json parsed = json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : json::object();
}

struct Services {
    explicit Services(const fs::path& dir)
        : dir(dir),
          ids(dir / "device.json"),
          analytics(dir / "analytics.jsonl"),
          statistics(dir / "statistics.jsonl"),
          attribution(dir / "attribution.jsonl"),
          crash(dir / "crash.jsonl"),
          reminders(dir / "reminders.jsonl"),
          language(ReadSystemLanguage()) {}

    fs::path dir;
    DeviceIds ids;
    LineFile analytics, statistics, attribution, crash, reminders;
    SystemLanguage language;
    /// Events of the native analytics package being put together, by transaction id.
    std::map<std::int64_t, json> open;
    // Counts up and is not saved: a transaction lives only within one run.
    std::int64_t nextTransaction = 1;
    // Held in memory only, so the game has to set them again after each start.
    json superProperties = json::object();
};

void Answer(std::string_view cls, std::string method, NativeBridge::Method answer) {
    NativeBridge::Register(std::string(cls), std::move(method), std::move(answer));
}

/// The same answer, with no value.
template <class F>
NativeBridge::Method Quiet(const F& f) {
    return [f](std::span<const BridgeValue> args) -> BridgeValue {
        f(args);
        return {};
    };
}

void InstallAnalytics(const std::shared_ptr<Services>& s) {
    constexpr std::string_view cls = "com.brackwell.engine.analytics.GameAnalytics";
    Answer(cls, "beginTransaction", [s](std::span<const BridgeValue> args) -> BridgeValue {
        // The id goes out as a 64-bit integer, and the handlers below accept that type alone: an
        // id that comes back as another type is treated as unknown.
        const std::int64_t id = s->nextTransaction++;
        s->open[id] = json{{"event", Text(args, 0)}, {"params", json::object()}};
        return id;
    });
    for (const char* method :
         {"addEventPairString", "addEventPairInt", "addEventPairFloat", "addEventPairBool", "addEventPairDouble"}) {
        // One handler serves all five methods, as the value carries its own type. Too few
        // arguments or an id that is not open are ignored; a key given twice keeps the last value.
        Answer(cls, method, Quiet([s](std::span<const BridgeValue> args) {
                   if (args.size() < 3) return;
                   const auto* id = std::get_if<std::int64_t>(&args[0]);
                   if (!id || !s->open.contains(*id)) return;
                   s->open[*id]["params"][Text(args, 1)] = ValueJson(args[2]);
               }));
    }
    // Finishes a transaction: the event leaves `open` before it is written, so a second send with
    // the same id does nothing. Both callers check the argument count first, which the indexing
    // below relies on.
    const auto send = [s](std::span<const BridgeValue> args, bool withValue) {
        const auto* id = args.empty() ? nullptr : std::get_if<std::int64_t>(&args[0]);
        if (!id || !s->open.contains(*id)) return;
        json event = std::move(s->open[*id]);
        s->open.erase(*id);
        // The mask comes last: after the id in "send", after the id and the value in
        // "sendWithValueToSum". One that is not a 32-bit integer counts as 0.
        const BridgeValue& maskValue = args[withValue ? 2 : 1];
        const int mask = std::holds_alternative<std::int32_t>(maskValue) ? std::get<std::int32_t>(maskValue) : 0;
        event["mask"] = mask;
        if (withValue) event["value_to_sum"] = ValueJson(args[1]);
        // The attribution service hears the events of its bit; the analytics services the others.
        if (mask & kFlagAppsFlyer) s->attribution.Write("event", event);
        // Not an else, since one event can go to both files: mask 1 writes attribution only, 2
        // analytics only, 3 both, and 0 neither.
        if (mask & ~kFlagAppsFlyer) s->analytics.Write("event", event);
    };
    Answer(cls, "send", Quiet([send](std::span<const BridgeValue> args) {
               if (args.size() >= 2) send(args, false);
           }));
    Answer(cls, "sendWithValueToSum", Quiet([send](std::span<const BridgeValue> args) {
               if (args.size() >= 3) send(args, true);
           }));
    Answer(cls, "setUserProperty", Quiet([s](std::span<const BridgeValue> args) {
               s->analytics.Write("user_property", {{"name", Text(args, 0)}, {"value", Text(args, 1)}});
           }));
    Answer(cls, "setEventProperty", Quiet([s](std::span<const BridgeValue> args) {
               s->analytics.Write("event_property", {{"name", Text(args, 0)}, {"value", Text(args, 1)}});
           }));
    Answer(cls, "setBuid",
           Quiet([s](std::span<const BridgeValue> args) { s->analytics.Write("buid", {{"buid", Text(args, 0)}}); }));
    Answer(cls, "getUUID", [s](std::span<const BridgeValue>) -> BridgeValue { return s->ids.Get("uuid"); });
    // A desktop install has no advertising campaign behind it.
    Answer(cls, "getAfConversionData",
           [](std::span<const BridgeValue>) -> BridgeValue { return std::string(R"({"af_status":"Organic"})"); });
    // The id comes back as a message and not as the return value, which stays empty.
    Answer(cls, "getBrackwellId", Quiet([s](std::span<const BridgeValue>) {
               NativeBridge::SendMessage("AnalyticsEngineHelper", "OnBrackwellIdFetched", s->ids.Get("brackwell_id"));
           }));
}

void InstallStatistics(const std::shared_ptr<Services>& s) {
    constexpr std::string_view cls = "com.torv.services.Statistics";
    Answer(cls, "init", Quiet([s](std::span<const BridgeValue> args) {
               s->statistics.Write("init", {{"debug", args.empty() ? json(false) : ValueJson(args[0])}});
           }));
    Answer(cls, "identify", Quiet([s](std::span<const BridgeValue> args) {
               s->statistics.Write("identify", {{"distinct_id", Text(args, 0)}});
           }));
    Answer(cls, "login", Quiet([s](std::span<const BridgeValue> args) {
               s->statistics.Write("login", {{"account_id", Text(args, 0)}});
           }));
    Answer(cls, "enableAutoTrack", Quiet([s](std::span<const BridgeValue> args) {
               s->statistics.Write("auto_track", {{"flags", args.empty() ? json(0) : ValueJson(args[0])}});
           }));
    for (const char* method : {"userSet", "userSetOnce", "userAdd"}) {
        const std::string kind = method;
        Answer(cls, method, Quiet([s, kind](std::span<const BridgeValue> args) {
                   s->statistics.Write(kind, {{"properties", ParsedObject(Text(args, 0))}});
               }));
    }
    // Merges into the properties already set; a name given again takes the new value, and the
    // others stay.
    Answer(cls, "setSuperProperties", Quiet([s](std::span<const BridgeValue> args) {
               const json added = ParsedObject(Text(args, 0));
               for (const auto& [k, v] : added.items()) s->superProperties[k] = v;
           }));
    const auto track = [s](const std::string& name, const std::string& propertiesJson) {
        // The super properties in force go with every event; the event's own win over them.
        json properties = ParsedObject(propertiesJson);
        // With a super property level = 3 and an event that has level = 4, the line says 4; an
        // event without a level gets 3.
        for (const auto& [k, v] : s->superProperties.items())
            if (!properties.contains(k)) properties[k] = v;
        s->statistics.Write("track", {{"event", name}, {"properties", properties}});
    };
    Answer(cls, "track", Quiet([track](std::span<const BridgeValue> args) { track(Text(args, 0), Text(args, 1)); }));
    // Arguments are the event, a check id and the properties. The first two form the remembered
    // key, so the same event with another check id is written once more. The key is saved before
    // the event is written.
    Answer(cls, "trackFirst", Quiet([s, track](std::span<const BridgeValue> args) {
               const std::string key = Text(args, 0) + "/" + Text(args, 1);
               if (!s->ids.FirstTime(key)) return;
               track(Text(args, 0), Text(args, 2));
           }));
    // The same stored id that the analytics class gives as its UUID, so the records of both
    // services can be matched.
    Answer(cls, "getDeviceId", [s](std::span<const BridgeValue>) -> BridgeValue { return s->ids.Get("uuid"); });
}

void InstallDevice(const std::shared_ptr<Services>& s) {
    Answer("com.brackwell.engine.buid.BuidHelper", "init", Quiet([](std::span<const BridgeValue>) {}));
    // The caller names the receiver in its first argument; the id is made once and then repeated.
    Answer("com.brackwell.engine.buid.BuidHelper", "generate", Quiet([s](std::span<const BridgeValue> args) {
               NativeBridge::SendMessage(Text(args, 0), "OnGenerate", s->ids.Get("buid"));
           }));

    constexpr std::string_view helper = "com.torv.plait7.Helper";
    Answer(helper, "getVersionCode", [](std::span<const BridgeValue>) -> BridgeValue { return kVersionCode; });
    Answer(helper, "GetAndroidCode", [](std::span<const BridgeValue>) -> BridgeValue { return kApiLevel; });
    Answer(helper, "getCountry", [](std::span<const BridgeValue>) -> BridgeValue { return std::string(kCountry); });
    Answer("com.quillo.util.CountryUtil", "getCountry",
           [](std::span<const BridgeValue>) -> BridgeValue { return std::string(kCountry); });
    Answer(helper, "getLanguage", [s](std::span<const BridgeValue>) -> BridgeValue { return s->language.code; });
    Answer(helper, "getSystemLanguage", [s](std::span<const BridgeValue>) -> BridgeValue { return s->language.name; });
    // Minimizes the window whose GL context is current on the calling thread and tells the app
    // itself that it is in the background. Each step is left out when there is no such window or
    // app.
    Answer(helper, "moveTaskToBack", Quiet([](std::span<const BridgeValue>) {
               if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_MinimizeWindow(window);
               if (App* app = App::Current()) app->EnterBackground();
           }));

    constexpr std::string_view crash = "com.torv.services.CrashReporter";
    Answer(crash, "checkAndFixDependencies", Quiet([](std::span<const BridgeValue>) {
               NativeBridge::SendMessage("CrashReporter", "OnDependencies", "0 [DEFAULT]");
           }));
    Answer(crash, "logException", Quiet([s](std::span<const BridgeValue> args) {
               s->crash.Write("non_fatal", {{"message", Text(args, 0)}});
           }));
    Answer(crash, "setCustomKey", Quiet([s](std::span<const BridgeValue> args) {
               s->crash.Write("custom_key", {{"key", Text(args, 0)}, {"value", Text(args, 1)}});
           }));

    constexpr std::string_view social = "com.torv.services.SocialSdk";
    Answer(social, "isInitialized", [](std::span<const BridgeValue>) -> BridgeValue { return false; });
    Answer(social, "init",
           Quiet([](std::span<const BridgeValue>) { NativeBridge::SendMessage("SocialSdk", "OnInitComplete", "1"); }));
    Answer(social, "setAdvertiserTracking", Quiet([](std::span<const BridgeValue>) {}));
    Answer(social, "setAutoLogAppEvents", Quiet([](std::span<const BridgeValue>) {}));

    constexpr std::string_view notes = "com.mossden.notifications.EngineAPI";
    Answer(notes, "startListenerNotificationEvent", Quiet([](std::span<const BridgeValue>) {}));
    // Only recorded: no notification is handed to the system.
    Answer(notes, "scheduleNotification", Quiet([s](std::span<const BridgeValue> args) {
               s->reminders.Write("schedule", {{"notification", ParsedObject(Text(args, 0))}});
           }));
    Answer(notes, "cancelNotification", Quiet([s](std::span<const BridgeValue> args) {
               s->reminders.Write("cancel", {{"id", args.empty() ? json(-1) : ValueJson(args[0])}});
           }));
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each group of three bytes, the last one possibly short, becomes four characters: 4 bytes
    // need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to unsigned char matters: a negative char would extend its sign over the bits
        // of the whole group. For "Hi" the group is 0x486900, whose digits 18, 6 and 36 give
        // "SGk", and "=" stands for the missing third byte.
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(group >> 18) & 63];
        out += kDigits[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
    }
    return out;
}

/// Base64 in the mail's lines of 76 characters.
std::string MailLines(std::string_view bytes) {
    constexpr std::size_t kLine = 76;
    const std::string encoded = Base64(bytes);
    std::string out;
    // Each line ends in a line break, the last one too, so the boundary that follows starts on its
    // own line. 60 bytes make 80 characters, that is a line of 76 and one of 4; empty input makes
    // no line.
    for (std::size_t i = 0; i < encoded.size(); i += kLine) out += encoded.substr(i, kLine) + "\r\n";
    return out;
}

/// A header value outside plain ASCII, as the mail's encoded words.
std::string HeaderText(std::string_view text) {
    // Control characters count as not plain, so a line break in a title is encoded and cannot
    // start a new header. "Café" becomes "=?UTF-8?B?Q2Fmw6k=?=".
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7f;
    });
    return plain ? std::string(text) : "=?UTF-8?B?" + Base64(text) + "?=";
}

/// The support mail as a message file that a mail program opens as a draft: "mail/support-<time>.eml"
/// in the data folder, the attachment inside it. Its path, or empty with the reason in `error`.
fs::path WriteMail(const fs::path& dataDir, std::span<const BridgeValue> args, std::string& error) {
    constexpr std::string_view kBoundary = "torv-support-mail";
    const std::string recipient = Text(args, 0), title = Text(args, 1), body = Text(args, 2);
    const std::string attachment = Text(args, 3);
    std::string attached;
    if (!attachment.empty()) {
        // Read in full before the folder or the mail is made, so an attachment that cannot be
        // opened leaves nothing behind.
        std::ifstream in(attachment, std::ios::binary);
        if (!in) {
            error = fmt::format("the attachment {} cannot be read", attachment);
            return {};
        }
        attached.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Taken once, so the file's name and the Date header agree; both are in UTC.
    const auto now = static_cast<std::time_t>(Clock::UtcNow());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32], date[64];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    const fs::path folder = dataDir / "mail";
    std::error_code ec;
    // A failure here is not looked at: the mail's file then cannot be opened, and the check after
    // closing it reports that.
    fs::create_directories(folder, ec);
    fs::path file = folder / fmt::format("support-{}.eml", stamp);
    // Mails written within the same second get a number, starting with "-2", instead of
    // overwriting the earlier one.
    for (int n = 2; fs::exists(file, ec); ++n) file = folder / fmt::format("support-{}-{}.eml", stamp, n);

    std::string mail;
    std::string to = recipient;  // a line break in it would start headers of its own
    std::erase_if(to, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    mail += "To: " + to + "\r\n";
    mail += "Subject: " + HeaderText(title) + "\r\n";
    mail += std::string("Date: ") + date + "\r\n";
    mail += "MIME-Version: 1.0\r\nX-Unsent: 1\r\n";
    // The boundary can be a fixed text because both parts are sent as base64, whose alphabet has
    // no "-", so it cannot turn up inside them.
    mail += fmt::format("Content-Type: multipart/mixed; boundary=\"{}\"\r\n\r\n", kBoundary);
    mail += fmt::format("--{}\r\nContent-Type: text/plain; charset=UTF-8\r\n", kBoundary);
    mail += "Content-Transfer-Encoding: base64\r\n\r\n" + MailLines(body);
    if (!attachment.empty()) {
        const std::string name = HeaderText(fs::path(attachment).filename().string());
        mail += fmt::format("--{}\r\nContent-Type: application/octet-stream; name=\"{}\"\r\n", kBoundary, name);
        mail += fmt::format("Content-Disposition: attachment; filename=\"{}\"\r\n", name);
        mail += "Content-Transfer-Encoding: base64\r\n\r\n" + MailLines(attached);
    }
    mail += fmt::format("--{}--\r\n", kBoundary);
    std::ofstream out(file, std::ios::binary);
    out << mail;
    // Closed before the check, because a full disk may show only when the buffer is written out.
    out.close();
    if (!out) {
        error = fmt::format("the mail could not be written to {}", file.string());
        return {};
    }
    return file;
}

/// The phone's mail composer: here the mail becomes a file, and the game is told where.
void InstallMail(const std::shared_ptr<Services>& s) {
    constexpr std::string_view cls = "com.quillo.pellmark.EmailUtil";
    // The outcome is told twice: the return value says whether the mail was written, and the
    // message to "MailComposer" carries the path or the reason.
    Answer(cls, "mailTo", [s](std::span<const BridgeValue> args) -> BridgeValue {
        std::string error;
        const fs::path file = WriteMail(s->dir, args, error);
        if (file.empty()) {
            Log::Warning("the support mail was not written: {}", error);
            NativeBridge::SendMessage("MailComposer", "OnMailFailed", error);
            return false;
        }
        Log::Info("the support mail was written to {}", file.string());
        NativeBridge::SendMessage("MailComposer", "OnMailSaved", file.string());
        return true;
    });
}

}  // namespace

// The folder must exist already: the line files and the ids only open files in it, and a folder is
// made only for mails. The ids and the system language are read here, once, when Services is
// built.
void PhoneServices::Install(const std::filesystem::path& dataDir) {
    auto services = std::make_shared<Services>(dataDir);
    InstallAnalytics(services);
    InstallStatistics(services);
    InstallDevice(services);
    InstallMail(services);
    AccountStandIn::Install(dataDir);
    StoreStandIn::Install(dataDir);
    AdvertStandIn::Install(dataDir);
    Log::Info("phone services: desktop stand-ins writing to {}", dataDir.string());
}

}  // namespace torv::desktop
