#include "core/host/preloader.h"

#include <array>
#include <deque>
#include <string_view>

#include "catalog/npc_uri.h"
#include "catalog/preload_define.h"
#include "core/assets/asset_manager.h"
#include "core/assets/asset_uri.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/config_manager.h"
#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/scene/ref.h"
#include "sdk/events/common_event.h"

namespace torv::core {

namespace {

/// The stone models of the map, in the catalog folder "map/stone".
constexpr std::array<std::string_view, 4> kMapStonePreloads{"stone_00001", "stone_00002", "stone_00003", "stone_00004"};
constexpr std::string_view kMapStoneFolder = "map/stone";

struct Preload {
    std::string_view folder;
    std::string_view name;
};
/// The sprite sheets of the elements and the land: the first page of each, which holds its whole
/// bundle of pages open.
constexpr std::array<Preload, 2> kSpriteSheets{{
    {"art/element", "atlas_0"},
    {"art/tile_land", "atlas_0"},
}};
/// Screen templates the first scenes open: the currency bar, the activity screen, the level map.
constexpr std::array<Preload, 3> kOtherTemplatePreloads{{
    {"ui/currency", "CurrencyUI"},
    {"ui/activity/activity", "ActivityMainUI"},
    {"ui/level/level", "LevelMapUI"},
}};

/// The reads `BeginReading` started.
std::vector<BundleRequest>& EarlyReads() {
    static std::vector<BundleRequest> reads;
    return reads;
}

}  // namespace

void Preloader::BeginReading() {
    if (!Bundles::IsInitialized()) return;
    std::vector<std::string> packs;
    packs.reserve(std::size(kSpriteSheets) + catalog::PreloadDefine::PackedNpcTemplates().size() +
                  std::size(kMapStonePreloads) + std::size(kOtherTemplatePreloads));
    // The sprite sheets first: their large pages take the longest to decode, and the camp waits for them.
    for (const auto& sheet : kSpriteSheets) packs.push_back(AssetUri(sheet.folder, sheet.name).AssetPackName());
    for (const auto model : catalog::PreloadDefine::PackedNpcTemplates())
        packs.push_back(catalog::NpcTemplateUri(model).AssetPackName());
    for (const auto stone : kMapStonePreloads) packs.push_back(AssetUri(kMapStoneFolder, stone).AssetPackName());
    for (const auto& screen : kOtherTemplatePreloads)
        packs.push_back(AssetUri(screen.folder, screen.name).AssetPackName());
    for (const auto& pack : packs) EarlyReads().push_back(Bundles::OpenAsync(pack));
}

Preloader::Preloader(Progress progress, Finished finished)
    : _progress(std::move(progress)), _finished(std::move(finished)) {
    _preloadedVisitors.reserve(kHeldCapacity);
}

Preloader::~Preloader() = default;

void Preloader::Start() {
    design_data::Lang::Create();
    if (!design_data::ConfigManager::Create(true)) {
        // The loading screen stays; the reason must be visible rather than an endless wait.
        _error = design_data::ConfigManager::LastError().empty() ? "the game's tables did not load"
                                                                 : design_data::ConfigManager::LastError();
        Log::Error("Tables failed to load: {}", _error);
        Faults::Report("Preloader", _error);
        return;
    }
    EventManager::Send(LoadConfigFinishedEvent());
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Preload_Start);
    // Asked for now, the bundles are read and decoded on their own threads while this frame draws
    // the loading screen, its first and slowest; the routine counts them from the next frame.
    _requests = RequestAll();
    Routines::Start(Preloading(), _owner.GetLifeline());
}

std::vector<std::shared_ptr<IAssetVisitor>> Preloader::RequestAll() const {
    std::vector<std::shared_ptr<IAssetVisitor>> requests;
    auto& assets = AssetManager::GetInstance();
    // The creature models that the content holds (the list grows to its 74 as they are drawn); a
    // request whose bundle is then missing is an error like any other, since the build packed it.
    for (const auto model : catalog::PreloadDefine::PackedNpcTemplates())
        requests.push_back(assets.LoadAsset<Template>(catalog::NpcTemplateUri(model)));
    for (const auto& sheet : kSpriteSheets)
        requests.push_back(assets.LoadAsset<TextAsset>(AssetUri(sheet.folder, sheet.name)));
    for (const auto stone : kMapStonePreloads)
        requests.push_back(assets.LoadAsset<Template>(AssetUri(kMapStoneFolder, stone)));
    for (const auto& screen : kOtherTemplatePreloads)
        requests.push_back(assets.LoadAsset<Template>(AssetUri(screen.folder, screen.name)));
    return requests;
}

int Preloader::Drain(std::vector<std::shared_ptr<IAssetVisitor>>& queue,
                     std::vector<std::shared_ptr<IAssetVisitor>>& held, std::string& error) {
    int moved = 0;
    std::deque<std::shared_ptr<IAssetVisitor>> pending(queue.begin(), queue.end());
    queue.clear();
    for (auto& handle : pending) {
        if (handle->IsLoaded()) {
            held.push_back(std::move(handle));
            ++moved;
            continue;
        }
        if (auto why = handle->GetError(); !why.empty() && error.empty()) error = std::move(why);
        queue.push_back(std::move(handle));
    }
    return moved;
}

Task<> Preloader::Preloading() {
    const double started = Clock::RealTime();
    co_await NextFrame{};

    auto requests = std::move(_requests);
    const int total = static_cast<int>(requests.size());
    int loaded = 0;
    std::vector<std::shared_ptr<IAssetVisitor>> queue;
    queue.reserve(kMaxInFlight);
    auto drainOnce = [&] {
        loaded += Drain(queue, _preloadedVisitors, _error);
        _progress(loaded, total);
    };
    for (auto& request : requests) {
        queue.push_back(std::move(request));
        while (queue.size() >= kMaxInFlight && _error.empty()) {
            drainOnce();
            co_await NextFrame{};
        }
    }
    while (!queue.empty() && _error.empty()) {
        drainOnce();
        co_await NextFrame{};
    }
    // The bundles read early are the asset manager's now.
    EarlyReads().clear();
    if (!_error.empty()) {
        // An unreadable bundle never finishes: say so instead of loading for ever.
        Log::Error("Preloading failed: {}", _error);
        Faults::Report("Preloader", _error);
        _finished(true);
        co_return;
    }
    Log::Warning("PreloadingTime : {}", Clock::RealTime() - started);
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Preload_Finish);
    AudioManager::StartInit();
    _finished(false);
}

}  // namespace torv::core
