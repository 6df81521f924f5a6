/*
 * Registers handlers for the ad package's bridge classes and for a control class; those that keep
 * state share one Advert. The game names a receiver for a placement and asks for a load; Show then
 * takes the placement out of the loaded set, puts up the card and starts PlayCard, which counts
 * the seconds down frame by frame. The card's buttons end in Close, which clears the show, reports
 * it and loads the next advert. Where no card can be made, Show goes straight to Close, and the
 * game still gets the messages of a fully watched advert in the same order. Answers to the game
 * travel by NativeBridge::SendMessage, while the control class answers with return values.
 */
#include "desktop/advert_stand_in.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/bundles.h"
#include "engine/bridge/native_bridge.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "engine/task/task.h"

namespace torv::desktop {

namespace {

using json = nlohmann::json;

constexpr std::string_view kBridge = "com.mossden.engine.adsdk.AdSdkBridge";
constexpr std::string_view kBridgeSettings = "com.mossden.engine.adsdk.AdSdkBridgeSettings";
constexpr std::string_view kScreenCanvas = "Canvas-Top";
constexpr std::string_view kCardBundle = "ui/ads";
constexpr std::string_view kInitReceiver = "EventCallback_Listener";
constexpr int kNoFillCode = 1200, kInvalidAdCode = 1100, kShowFailCode = 2110;

// advertState uses these values as indexes into its table of names, so the order here and there
// must stay the same.
enum class Mode { Fill, NoFill, Fail };

// A missing argument and one of another type both give an empty string, so handlers need no check
// of the argument count.
std::string TextArg(std::span<const BridgeValue> args, std::size_t i) {
    if (i < args.size())
        if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

// Takes either integer width the bridge may carry and widens it; -1 stands for a missing argument
// or another type.
std::int64_t Int(std::span<const BridgeValue> args, std::size_t i) {
    if (i < args.size()) {
        if (const auto* v = std::get_if<std::int32_t>(&args[i])) return *v;
        if (const auto* v = std::get_if<std::int64_t>(&args[i])) return *v;
    }
    return -1;
}

struct Advert {
    Mode mode = Mode::Fill;
    std::string initReceiver;
    /// The receiver of each placement's events, as the game named it.
    std::map<std::string, std::string, std::less<>> receivers;
    // Placements with an advert ready. Load fills it and Show takes from it, so one load serves
    // one show.
    std::set<std::string, std::less<>> loaded;
    Ref<Node> card;
    /// Keeps the card's bundle open while it shows.
    BundleHandle cardBundle;
    // The placement of the show in progress, empty when there is none. Show sets it before the
    // card exists and refuses a second show while it is filled.
    std::string showing;
    float secondsLeft = 0;
    // Set when PlayCard has run the seconds out and sent the completion message; Close reads it so
    // that the message is not sent twice for one show. It keeps its value until the next show
    // begins.
    bool watched = false;

    // A placement whose receiver was never named gets no message; the text is dropped without an
    // error.
    void Send(std::string_view placement, std::string method, std::string text) const {
        const auto it = receivers.find(placement);
        if (it != receivers.end()) NativeBridge::SendMessage(it->second, std::move(method), std::move(text));
    }
    void SendError(std::string_view placement, int code, std::string_view message) const {
        Send(placement, "OnError", json{{"platform", kPlatformName()}, {"code", code}, {"msg", message}}.dump());
    }
    static std::string kPlatformName() { return std::string(AdvertStandIn::kPlatform); }

    /// Loads an advert for the placement: ready at once, or a no-fill error.
    void Load(std::string_view placement) {
        if (mode == Mode::NoFill) {
            loaded.erase(std::string(placement));
            SendError(placement, kNoFillCode, "no fill");
            return;
        }
        loaded.insert(std::string(placement));
        Send(placement, "OnADLoaded", kPlatformName());
    }
    // NoFill hides adverts loaded earlier without removing them: they count again if the mode
    // changes before a new Load erases them.
    bool IsLoaded(std::string_view placement) const { return mode != Mode::NoFill && loaded.contains(placement); }

    // Ends a show, from a button or from Show when there is no card. `completed` alone is enough
    // for the completion message if PlayCard has not sent it: the close button passes true after
    // `watched` is set, so nothing is repeated, while the skip button passes false and the game
    // gets only OnADClose.
    void Close(bool completed) {
        if (card) card->Destroy();
        // Letting go of the card is also what ends PlayCard's loops, which test this field.
        card = {};
        cardBundle = {};
        // Taken out and emptied in one step, as the name is still needed for the messages below
        // while a new show must find the field empty.
        const std::string placement = std::exchange(showing, {});
        if (completed && !watched) Send(placement, "OnRewardedVideoCompleted", kPlatformName());
        Send(placement, "OnADClose", kPlatformName());
        Log::Info("advert stand-in: the test advert {}", completed || watched ? "was watched" : "was skipped");
        // Comes last, so the game hears of the close before it hears OnADLoaded, or the no-fill
        // error, for the next advert.
        Load(placement);
    }
};

/// A part of the card; one its template lacks is a fault of the template.
Ref<Node> CardPart(const Ref<Node>& card, std::string_view path) {
    if (Node* part = card->TryFind(path)) return part->Self();
    Faults::Report("Template", fmt::format("no child \"{}\" under {}", path, card->GetPath()));
    return {};
}

void SetLabel(const Ref<Node>& card, std::string_view path, const std::string& text) {
    if (const Ref<Node> node = CardPart(card, path)) node->Get<torv::Text>()->SetText(text);
}

/// The card's seconds: the bar fills, then the skip button gives way to the close button. The
/// routine lasts as long as the card, and when it ends, however the card went (closed, or torn down
/// with the scene at quit), the card's bundle is let go while the bundles still stand.
Task<> PlayCard(std::shared_ptr<Advert> advert) {
    // Its destructor runs whether the routine returns or is destroyed while suspended, so the
    // bundle's release does not depend on reaching the last line. The routine holds its own shared
    // pointer, which outlives this local object.
    struct ReleaseBundle {
        Advert& advert;
        ~ReleaseBundle() { advert.cardBundle = {}; }
    } release{*advert};
    while (advert->card && advert->secondsLeft > 0) {
        co_await NextFrame{};
        // Clamped at zero because the last frame usually overshoots; the bar then ends at exactly
        // 1. Unscaled time is used, so the game's time scale does not stretch the countdown.
        advert->secondsLeft = std::max(0.0f, advert->secondsLeft - static_cast<float>(Clock::UnscaledDeltaTime()));
        // The card may have been closed during the wait for the frame, so it is read anew after
        // each one.
        const Ref<Node> card = advert->card;
        if (!card) co_return;
        if (const Ref<Node> bar = CardPart(card, "Card/Progress"))
            bar->Get<Slider>()->SetValue(1.0f - advert->secondsLeft / AdvertStandIn::kAdvertSeconds, false);
        // Rounded up, so the label reads 5 at the start and 1 until the last second is over: with
        // 1.2 seconds left it shows 2, and the bar stands at 1 - 1.2 / 5 = 0.76.
        SetLabel(card, "Card/Progress/Label", fmt::format("{}", static_cast<int>(std::ceil(advert->secondsLeft))));
    }
    const Ref<Node> card = advert->card;
    if (!card) co_return;
    // Set before the message goes out and before the close button appears, so a Close from here on
    // knows the completion is already reported.
    advert->watched = true;
    advert->Send(advert->showing, "OnRewardedVideoCompleted", Advert::kPlatformName());
    for (const std::string_view part : {"Card/Skip", "Card/Progress"})
        if (const Ref<Node> node = CardPart(card, part)) node->SetActive(false);
    for (const std::string_view part : {"Card/Close", "Card/Watched"})
        if (const Ref<Node> node = CardPart(card, part)) node->SetActive(true);
    while (advert->card) co_await NextFrame{};
}

void Show(const std::shared_ptr<Advert>& advert, const std::string& placement) {
    // Checked before the loaded set, so in this mode a show fails with this code even for a
    // placement that was never loaded. The Load that follows makes the placement ready again, and
    // the next show fails in the same way.
    if (advert->mode == Mode::Fail) {
        advert->loaded.erase(placement);
        advert->SendError(placement, kShowFailCode, "ad show fail");
        advert->Load(placement);
        return;
    }
    // One show at a time, for all placements together: a second placement is refused while the
    // first one's card is up, even if it is loaded.
    if (!advert->IsLoaded(placement) || advert->card || !advert->showing.empty()) {
        advert->SendError(placement, kInvalidAdCode, "try to show an invalid ad");
        return;
    }
    advert->loaded.erase(placement);
    advert->showing = placement;
    advert->watched = false;
    advert->secondsLeft = AdvertStandIn::kAdvertSeconds;
    // Sent before the card is tried, so OnADShow precedes OnADClose also when no card can be made.
    advert->Send(placement, "OnADShow", Advert::kPlatformName());
    const Ref<Node> canvas = Node::FindAnywhere(kScreenCanvas);
    if (canvas && Bundles::IsInitialized()) {
        BundleResult opened = Bundles::Open(kCardBundle);
        if (opened.handle) {
            // The handle is kept before the template is instantiated, as the card's assets need
            // the bundle open for as long as the card shows.
            advert->cardBundle = std::move(opened.handle);
            advert->card = Templates::Instantiate(AdvertStandIn::kCardTemplate, canvas);
        }
    }
    if (!advert->card) {
        // Nowhere to draw it (a test without screens): it counts as watched to its end.
        advert->Close(true);
        return;
    }
    advert->card->SetName(std::string(AdvertStandIn::kCardName));
    advert->card->SetAsLastSibling();
    const auto lifeline = advert->card->GetLifeline();
    // The click handlers hold the advert weakly, so a button on the card does not keep alive the
    // object that holds the card.
    std::weak_ptr<Advert> weak = advert;
    auto connect = [&](std::string_view path, bool completed) {
        if (const Ref<Node> node = CardPart(advert->card, path))
            node->Get<Button>()->onClick.Connect(lifeline, [weak, completed] {
                if (const auto a = weak.lock()) a->Close(completed);
            });
    };
    connect("Card/Skip", false);
    connect("Card/Close", true);
    // Bound to the card's lifeline, so the countdown does not outlive the card.
    Routines::Start(PlayCard(advert), lifeline);
}

// Wraps a handler without a result into one that returns an empty BridgeValue, the form the bridge
// takes.
void Register(std::string_view cls, std::string method, std::function<void(std::span<const BridgeValue>)> f) {
    NativeBridge::Register(std::string(cls), std::move(method), [f](std::span<const BridgeValue> args) -> BridgeValue {
        f(args);
        return {};
    });
}

}  // namespace

void AdvertStandIn::Install(const std::filesystem::path&) {
    auto advert = std::make_shared<Advert>();

    for (const char* setting : {"setProductionId", "setLocalDomainConfigPath", "setLocalUacPath", "setDebug",
                                "setShowLog", "setTestMode", "setForceLocal", "setStatsAdImpression", "setMediaSource",
                                "setCampaignId", "setAfStatus", "setBuid", "setAbTestJson", "setInstallTime"})
        Register(kBridgeSettings, setting, [](std::span<const BridgeValue>) {});
    Register(kBridgeSettings, "setInitListenerCallback",
             [advert](std::span<const BridgeValue> args) { advert->initReceiver = TextArg(args, 0); });
    Register(kBridge, "init", [advert](std::span<const BridgeValue>) {
        NativeBridge::SendMessage(advert->initReceiver.empty() ? std::string(kInitReceiver) : advert->initReceiver,
                                  "OnInitSuccess", "");
    });
    Register(kBridge, "setADListener",
             [advert](std::span<const BridgeValue> args) { advert->receivers[TextArg(args, 0)] = TextArg(args, 1); });
    Register(kBridge, "load", [advert](std::span<const BridgeValue> args) { advert->Load(TextArg(args, 0)); });
    // The questions: (placement, position, [show id,] receiver, question id).
    Register(kBridge, "isValid", [advert](std::span<const BridgeValue> args) {
        // The asker becomes the placement's receiver only if none is known; a name given by
        // setADListener is kept. It also puts the placement among those that a later "fill" loads.
        advert->receivers.try_emplace(TextArg(args, 0), TextArg(args, 2));
        NativeBridge::SendMessage(TextArg(args, 2), "IsValid",
                                  fmt::format("{} {}", advert->IsLoaded(TextArg(args, 0)), Int(args, 3)));
    });
    Register(kBridge, "isReady", [advert](std::span<const BridgeValue> args) {
        advert->receivers.try_emplace(TextArg(args, 0), TextArg(args, 3));
        NativeBridge::SendMessage(TextArg(args, 3), "IsReady",
                                  fmt::format("{} {}", advert->IsLoaded(TextArg(args, 0)), Int(args, 4)));
    });
    Register(kBridge, "show", [advert](std::span<const BridgeValue> args) { Show(advert, TextArg(args, 0)); });
    for (const char* quiet : {"setMuteAd", "setBannerSize", "disableAdPlatform", "showBanner", "hideBanner",
                              "requestForCampaign", "isValidWithValue"})
        Register(kBridge, quiet, [](std::span<const BridgeValue>) {});

    // An unknown mode returns false and leaves the current one in force.
    NativeBridge::Register(std::string(kControlClass), "setAdvertMode", [advert](std::span<const BridgeValue> args) {
        const std::string mode = TextArg(args, 0);
        if (mode == "fill")
            advert->mode = Mode::Fill;
        else if (mode == "nofill")
            advert->mode = Mode::NoFill;
        else if (mode == "fail")
            advert->mode = Mode::Fail;
        else
            return BridgeValue{false};
        // A filled stand-in has an advert for every placement the game asked for.
        if (advert->mode == Mode::Fill)
            for (const auto& [placement, receiver] : advert->receivers) advert->Load(placement);
        return BridgeValue{true};
    });
    NativeBridge::Register(std::string(kControlClass), "advertState", [advert](std::span<const BridgeValue>) {
        static constexpr const char* kModes[] = {"fill", "nofill", "fail"};
        // `loaded` is the set as it stands, so under "nofill" it can list placements that isValid
        // and isReady answer with false.
        json state = {{"mode", kModes[static_cast<int>(advert->mode)]},
                      {"loaded", advert->loaded},
                      {"card", static_cast<bool>(advert->card)},
                      {"secondsLeft", advert->secondsLeft},
                      {"watched", advert->watched}};
        return BridgeValue{state.dump()};
    });
}

}  // namespace torv::desktop
