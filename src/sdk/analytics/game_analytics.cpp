/*
 * Sends events, user properties and ids to the native analytics package through static bridge
 * calls and takes its answers from one bridge listener. An event is a transaction:
 * beginTransaction yields an id, the arguments are added under it, and send or sendWithValueToSum
 * ends it with the mask. The tracer follows the same steps and works only when Init has enabled
 * it. Conversion data is stored as it arrives, so a handler may be set before or after it. A queue
 * of deferred actions and a language code lookup stand apart from this flow.
 */
#include "sdk/analytics/game_analytics.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "engine/core/emissions.h"
#include "engine/core/log.h"
#include "sdk/device/android_native.h"

namespace torv::sdk {

namespace {

constexpr std::string_view kLogPrefix = "[QuilloAnalytics] ";

// ASCII only: the bytes of a letter such as é count as invalid characters in the name checks.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

BridgeValue Call(std::string_view method, std::initializer_list<BridgeValue> args = {}) {
    return NativeBridge::CallStatic(kGameAnalyticsClass, method, std::span(args.begin(), args.size()));
}

std::string TextAnswer(const BridgeValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

/// Checks events and user properties against the services' limits, in debug runs only.
class Tracer {
public:
    void Configure(bool enabled, bool raise) {
        _enabled = enabled;
        _raise = raise;
    }
    bool Enabled() const { return _enabled; }

    void Begin(std::int64_t id, std::string_view name) {
        if (!_enabled) return;
        CheckName(name, "event name null:", "event name too short, less than 2:", "event name too long, more than 40:",
                  "event name start with invalid character:", "event name has invalid character:", {});
        if (_open.contains(id)) {
            Log::Error("{}Error in begin transaction exist [TransactionId] = {}", kLogPrefix, id);
            return;
        }
        _open[id] = Record{std::string(name), 0, fmt::format("[Analyze:{}]", name)};
    }

    void Pair(std::int64_t id, std::string_view key, std::string_view value, bool isText) {
        if (!_enabled) return;
        auto it = _open.find(id);
        const std::string event = it == _open.end() ? std::string() : it->second.name;
        if (key.empty()) {
            Fail(fmt::format("empty event param name:{}", event));
        } else if (key.size() < 2) {
            Fail(fmt::format("event param name too short, less than 2:{}-{}", event, key));
        } else if (key.size() > GameAnalytics::kMaxNameLength) {
            Fail(fmt::format("event param name too long, more than 40:{}-{}", event, key));
        } else {
            if (!IsLetter(key[0]) && key[0] != '_')
                Fail(fmt::format("event param name starts with invalid character:{}  {}", event, key));
            // Each bad character is reported on its own: with raising off, "a-b-c" logs twice.
            for (std::size_t i = 1; i < key.size(); ++i)
                if (!IsLetter(key[i]) && !IsDigit(key[i]) && key[i] != '_')
                    Fail(fmt::format("event param name has invalid character:{}  {}", event, key));
        }
        // Only texts have a length limit, and size() counts bytes, so a two-byte UTF-8 letter
        // counts as two.
        if (isText && value.size() > GameAnalytics::kMaxTextValue)
            Fail(fmt::format("event param value too long, more than 100:\n{}\n {}\n {}", event, key, value));
        if (it == _open.end()) return;
        it->second.count++;
        it->second.line += fmt::format("[{}:{}]", key, value);
    }

    void Close(std::int64_t id, AnalyticsPlatform mask) {
        if (!_enabled) return;
        auto it = _open.find(id);
        if (it == _open.end()) return;
        // The record is taken out before the limit check, so the id is free again even if Fail
        // throws.
        Record record = std::move(it->second);
        _open.erase(it);
        if (record.count > GameAnalytics::kMaxParams) Fail("event has more than 25 params:" + record.name);
        static constexpr std::array<std::pair<AnalyticsPlatform, std::string_view>, 4> kNames{
            {{AnalyticsPlatform::AppsFlyer, "AppsFlyer"},
             {AnalyticsPlatform::Facebook, "Facebook"},
             {AnalyticsPlatform::Firebase, "Firebase"},
             {AnalyticsPlatform::Brackwell, "Brackwell"}}};
        std::string names;
        for (const auto& [flag, text] : kNames)
            if (HasPlatform(mask, flag)) names += (names.empty() ? "" : ", ") + std::string(text);
        Log::Info("{}{}=> [{}]", kLogPrefix, record.line, names);
    }

    void UserProperty(std::string_view name, std::string_view value) {
        if (!_enabled) return;
        CheckName(name, "empty user property name", nullptr,
                  "user property name is too long:", "user property name start with invalid character:",
                  "user property name has invalid character:", GameAnalytics::kMaxUserPropertyName);
        if (value.size() > GameAnalytics::kMaxUserPropertyValue)
            Fail(fmt::format("user property value is too long:[{}][{}]", name, value));
        // A repeated name does not grow the set. A name past the limit stays in it, so each later
        // call fails too until Reset.
        _userProperties.insert(std::string(name));
        if (static_cast<int>(_userProperties.size()) > GameAnalytics::kMaxUserProperties)
            Fail("user property reach max count >>>> 25");
        Log::Info("{}set user property:[{}][{}]", kLogPrefix, name, value);
    }

    void Reset() {
        _open.clear();
        _userProperties.clear();
    }

private:
    struct Record {
        std::string name;
        int count = 0;
        std::string line;
    };

    // Without maxLength the event name limit applies, and a null tooShort skips that check. Checks
    // after the empty one do not stop at a failure: with raising off, the event name "9" logs both
    // too short and invalid start.
    void CheckName(std::string_view name, std::string_view empty, const char* tooShort, std::string_view tooLong,
                   std::string_view badStart, std::string_view badChar, std::optional<int> maxLength) {
        const int limit = maxLength.value_or(GameAnalytics::kMaxNameLength);
        if (name.empty()) {
            Fail(std::string(empty));
            // Needed when Fail only logs: name[0] below must not be read from an empty name.
            return;
        }
        if (tooShort && name.size() < 2) Fail(tooShort + std::string(name));
        if (static_cast<int>(name.size()) > limit) Fail(std::string(tooLong) + std::string(name));
        if (!IsLetter(name[0]) && name[0] != '_') Fail(std::string(badStart) + std::string(name));
        for (std::size_t i = 1; i < name.size(); ++i)
            if (!IsLetter(name[i]) && !IsDigit(name[i]) && name[i] != '_')
                Fail(std::string(badChar) + std::string(name));
    }

    // For an event, raising leaves Send before its closing send call, so the event does not go
    // out; otherwise the failure is logged and the event goes on unchanged.
    void Fail(std::string message) {
        if (_raise) throw AnalyticsTraceError(message);
        Log::Error("{}{}", kLogPrefix, message);
    }

    bool _enabled = false;
    bool _raise = false;
    std::map<std::int64_t, Record> _open;
    std::set<std::string, std::less<>> _userProperties;
};

Tracer& TheTracer() {
    static Tracer tracer;
    return tracer;
}

}  // namespace

// The settings and the initialized flag are set before the conversion data is fetched: the fetch
// reads IsDebug, and a handler registered earlier may run inside this call and send events, which
// CheckInit then accepts.
void GameAnalytics::Init(const AnalyticsSettings& settings) {
    _settings = settings;
    TheTracer().Configure(settings.IsDebug, settings.ExceptionWhenError);
    _initialized = true;
    AFConversionDataListener::Init(GetAfConversionData());
}

void GameAnalytics::CheckInit() {
    if (!_initialized) throw AnalyticsNotInitialized();
}

void GameAnalytics::SendEvent(std::string_view name, const AnalyticsArgs& args, AnalyticsPlatform mask) {
    Send(name, nullptr, args, mask);
}

void GameAnalytics::SendEvent(std::string_view name, double valueToSum, const AnalyticsArgs& args,
                              AnalyticsPlatform mask) {
    Send(name, &valueToSum, args, mask);
}

// valueToSum is a pointer so that null, not zero, means no sum: a sum of 0 still goes through
// sendWithValueToSum.
void GameAnalytics::Send(std::string_view name, const double* valueToSum, const AnalyticsArgs& args,
                         AnalyticsPlatform mask) {
    CheckInit();
    // An event for no service ends here, before it is noted or a native transaction is opened.
    if (mask == AnalyticsPlatform::None) return;
    Emissions::Note(EmissionKind::Analytics, name);
    const BridgeValue idValue = Call("beginTransaction", {std::string(name)});
    // The id ties the pairs and the final send to this event; an answer that is not a 64-bit
    // integer gives id 0.
    const std::int64_t id = std::holds_alternative<std::int64_t>(idValue) ? std::get<std::int64_t>(idValue) : 0;
    Tracer& tracer = TheTracer();
    tracer.Begin(id, name);
    for (const auto& [key, value] : args) {
        const std::string k = key;
        // Branches match the exact stored type. A null matches none, so it is neither traced nor
        // sent. In each branch the tracer goes first, so a raising check stops the pair before it
        // reaches the native package.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    tracer.Pair(id, k, v, true);
                    // An empty text is traced and counted as a parameter but adds no native pair.
                    if (!v.empty()) Call("addEventPairString", {id, k, v});
                } else if constexpr (std::is_same_v<V, double>) {
                    tracer.Pair(id, k, fmt::format("{}", v), false);
                    Call("addEventPairDouble", {id, k, v});
                } else if constexpr (std::is_same_v<V, float>) {
                    tracer.Pair(id, k, fmt::format("{}", v), false);
                    Call("addEventPairFloat", {id, k, v});
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    // The native pair is 32 bits wide: only the low half travels.
                    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xffffffff));
                    // The trace shows the full number: 4294967301 is traced as such and travels as
                    // 5, while -1 comes through the mask and casts as -1.
                    tracer.Pair(id, k, fmt::format("{}", v), false);
                    Call("addEventPairInt", {id, k, low});
                } else if constexpr (std::is_same_v<V, std::int32_t>) {
                    tracer.Pair(id, k, fmt::format("{}", v), false);
                    Call("addEventPairInt", {id, k, v});
                } else if constexpr (std::is_same_v<V, bool>) {
                    tracer.Pair(id, k, v ? "True" : "False", false);
                    Call("addEventPairBool", {id, k, v});
                }
            },
            value);
    }
    // Closing before sending lets the parameter count check, when it raises, hold the event back.
    tracer.Close(id, mask);
    const auto maskValue = static_cast<std::int32_t>(mask);
    if (valueToSum)
        Call("sendWithValueToSum", {id, *valueToSum, maskValue});
    else
        Call("send", {id, maskValue});
}

void GameAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    CheckInit();
    TheTracer().UserProperty(name, value);
    Call("setUserProperty", {std::string(name), std::string(value)});
}

void GameAnalytics::SetEventProperty(std::string_view name, std::string_view value) {
    CheckInit();
    Call("setEventProperty", {std::string(name), std::string(value)});
}

void GameAnalytics::SetBUID(std::string_view buid) {
    CheckInit();
    Call("setBuid", {std::string(buid)});
}

std::string GameAnalytics::GetUUID() {
    CheckInit();
    return TextAnswer(Call("getUUID"));
}

std::string GameAnalytics::GetAfConversionData() {
    std::string data = TextAnswer(Call("getAfConversionData"));
    if (_settings.IsDebug) Log::Info("{}GetAfConversionData : {}", kLogPrefix, TextAnswer(Call("getAfConversionData")));
    return data;
}

// There is one handler slot, so a new handler replaces one still waiting. A known id is handed
// over before this returns; otherwise the answer comes as OnBrackwellIdFetched through
// FetchBrackwellId. The handler gets a view of the stored id and must copy what it keeps.
void GameAnalytics::GetBrackwellId(std::function<void(std::string_view)> handler) {
    _idHandler = std::move(handler);
    if (!_brackwellId.empty()) {
        if (_settings.IsDebug) Log::Info("{}fetch brackwellId = {}", kLogPrefix, _brackwellId);
        if (_idHandler) _idHandler(_brackwellId);
        return;
    }
    Call("getBrackwellId");
}

// The handler stays set and runs again for each later id. An empty id is stored too, which makes
// the next GetBrackwellId ask again.
void GameAnalytics::FetchBrackwellId(std::string_view id) {
    _brackwellId = id;
    if (_settings.IsDebug) Log::Info("{}fetch brackwellId = {}", kLogPrefix, _brackwellId);
    if (_idHandler) _idHandler(_brackwellId);
}

// After this CheckInit throws until the next Init, and the tracer is both emptied and switched
// off.
void GameAnalytics::Reset() {
    _initialized = false;
    _settings = {};
    _brackwellId.clear();
    _idHandler = nullptr;
    TheTracer().Reset();
    TheTracer().Configure(false, false);
    AFConversionDataListener::Reset();
}

namespace {

struct MainThreadQueue {
    std::mutex lock;
    std::vector<std::function<void()>> actions;
};
MainThreadQueue& Queue() {
    static MainThreadQueue queue;
    return queue;
}

}  // namespace

void AnalyticsEngineHelper::RunOnMainThread(std::function<void()> action) {
    // An empty function would throw bad_function_call when RunQueued invoked it.
    if (!action) return;
    MainThreadQueue& queue = Queue();
    const std::lock_guard guard(queue.lock);
    queue.actions.push_back(std::move(action));
}

void AnalyticsEngineHelper::RunQueued() {
    std::vector<std::function<void()>> due;
    {
        MainThreadQueue& queue = Queue();
        const std::lock_guard guard(queue.lock);
        // The swap keeps the lock short and lets the actions run unlocked, so an action may call
        // RunOnMainThread without deadlocking; what it adds waits for the next RunQueued.
        due.swap(queue.actions);
    }
    for (const auto& action : due) action();
}

void AFConversionDataListener::Init(std::string_view json) {
    // _listening outlives Reset, so a later Init reuses this listener and only passes its data on.
    if (!_listening) {
        _listening = true;
        NativeBridge::Listen(std::string(kAnalyticsEngineHelper), Object::Forever(),
                             [](std::string_view method, std::string_view text) {
                                 if (method == "OnAppsflyerConversionDataSucceed")
                                     SetupAfSuccessData(text);
                                 else if (method == "OnAppsflyerConversionDataFail")
                                     SetupAfFailData(text);
                                 else if (method == "OnBrackwellIdFetched")
                                     GameAnalytics::FetchBrackwellId(text);
                             });
    }
    SetupAfSuccessData(json);
}

// Malformed text and non-objects are logged and leave the stored data as it was; empty text is
// skipped silently.
void AFConversionDataListener::SetupAfSuccessData(std::string_view json) {
    if (json.empty()) return;
    try {
        const auto parsed = nlohmann::ordered_json::parse(json);
        if (!parsed.is_object()) throw std::runtime_error("conversion data is not an object");
        // Stored before the handler runs, so that SetListener can replay it to a later handler.
        // dump() writes compact text, so an empty object is stored as exactly {}.
        _data = parsed.dump();
        if (_handler) _handler(_data);
    } catch (const std::exception& e) {
        Log::Error("conversion data: {}", e.what());
    }
}

// Replays stored data at once, so a handler set after Init still gets it. An empty object is not
// replayed, though SetupAfSuccessData passes one on as it arrives. A null handler just clears the
// slot.
void AFConversionDataListener::SetListener(Handler handler) {
    _handler = std::move(handler);
    if (_data.empty() || _data == "{}") return;
    try {
        if (_handler) _handler(_data);
    } catch (const std::exception& e) {
        Log::Error("conversion data: {}", e.what());
    }
}

// Keeps the text only; no handler runs and earlier conversion data stays.
void AFConversionDataListener::SetupAfFailData(std::string_view text) {
    _failure = text;
}

// _listening is left set, because the bridge listener is still registered.
void AFConversionDataListener::Reset() {
    _data.clear();
    _failure.clear();
    _handler = nullptr;
}

// Names are compared whole and with case, so "french" falls through to "EN" like an unlisted name.
// The returned views point at string literals and stay valid. A new row needs a larger array size;
// a size beyond the rows would add entries with an empty name and code.
std::string_view LocalHelper::CodeOf(std::string_view languageName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 43> kCodes{{
        {"Afrikaans", "AF"},
        {"Arabic", "AR"},
        {"Basque", "EU"},
        {"Belarusian", "BY"},
        {"Bulgarian", "BG"},
        {"Catalan", "CA"},
        {"Chinese", "ZH"},
        {"Czech", "CS"},
        {"Danish", "DA"},
        {"Dutch", "NL"},
        {"English", "EN"},
        {"Estonian", "ET"},
        {"Faroese", "FO"},
        {"Finnish", "FI"},
        {"French", "FR"},
        {"German", "DE"},
        {"Greek", "EL"},
        {"Hebrew", "IW"},
        {"Hungarian", "HU"},
        {"Icelandic", "IS"},
        {"Indonesian", "IN"},
        {"Italian", "IT"},
        {"Japanese", "JA"},
        {"Korean", "KO"},
        {"Latvian", "LV"},
        {"Lithuanian", "LT"},
        {"Norwegian", "NO"},
        {"Polish", "PL"},
        {"Portuguese", "PT"},
        {"Romanian", "RO"},
        {"Russian", "RU"},
        {"SerboCroatian", "SH"},
        {"Slovak", "SK"},
        {"Slovenian", "SL"},
        {"Spanish", "ES"},
        {"Swedish", "SV"},
        {"Thai", "TH"},
        {"Turkish", "TR"},
        {"Ukrainian", "UK"},
        {"Vietnamese", "VI"},
        {"ChineseSimplified", "ZH"},
        {"ChineseTraditional", "ZH_TW"},
        {"Unknown", "EN"},
    }};
    for (const auto& [name, code] : kCodes)
        if (name == languageName) return code;
    return "EN";
}

std::string_view LocalHelper::GetLanguage() {
    return CodeOf(AndroidNative::Helper::GetSystemLanguage());
}

}  // namespace torv::sdk
