#include "full_camp.h"

#include <fmt/format.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/phone_services.h"
#include "engine/app/app.h"
#include "engine/app/data_dir.h"
#include "engine/assets/bundles.h"
#include "engine/core/random.h"
#include "engine/storage/preferences.h"
#include "engine/window/window.h"
#include "frame_timer.h"
#include "game_library.h"
#include "local_server.h"
#include "tutorial/core/guide_debug_view.h"
#include "ui/core/base_ui.h"
#include "ui/core/ui_manager.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_entity.h"
#include "world/records/element_records.h"
#include "world/records/item_from.h"
#include "world/stone/stone_layer.h"

namespace torv {

namespace {

constexpr const char* kCampName = "Map_0000";
/// The same start every run: the clock and the seed.
constexpr double kStartUtc = 1'799'323'200;  // 2027-01-04T12:00:00Z
constexpr std::uint64_t kSeed = 1;
constexpr int kFramesToCamp = 60 * 60;
constexpr int kFramesToOpenFog = 60 * 60;
constexpr int kSettleFrames = 120;
constexpr int kFramesToClear = 5 * 60;
constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 240;
constexpr float kZoomedOutSize = 40;
/// The camp's elements: the first six levels of the flower, the fruit tree, gems, coins and wood.
constexpr int kChains[] = {10000, 10001, 19100, 19101, 19102};
constexpr int kLevels = 6;

bool RunUntil(App& app, Window& window, int frames, bool (*done)()) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        RunFrame(app, window);
    }
    return done();
}

bool CampLoaded() {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    return current && current->WorldName == kCampName && current->GetFogLayer() && current->GetElementLayer();
}

bool FogGone() {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    const world::FogLayer* fog = current ? current->GetFogLayer() : nullptr;
    if (!fog) return false;
    if (fog->GetChunkCount() > 0) return false;
    for (int x = 0; x < current->Width; ++x)
        for (int y = 0; y < current->Height; ++y)
            if (fog->GetFog({x, y})) return false;
    return true;
}

/// Puts an element on every free land tile, dead land too (where it stands locked, as the map's own
/// elements may); the number placed.
int FillTheLand() {
    world::GameWorld* current = world::WorldManager::GetWorld();
    world::ElementLayer* layer = current->GetElementLayer();
    int placed = 0;
    for (const core::Tile tile : current->GetStoneLayer()->GetEmptyPosList()) {
        const int chain = kChains[placed % std::size(kChains)];
        const int id = chain * 100 + 1 + (placed / static_cast<int>(std::size(kChains))) % kLevels;
        auto info = std::make_shared<world::ElementInfo>(id, world::ItemFrom::None, "", true);
        if (layer->PushElementAbsolute(std::move(info), tile, /*isNew=*/false, /*fromMerge=*/false, std::nullopt, true))
            ++placed;
    }
    return placed;
}

/// The camp as a player who is done with the lessons sees it: the HUD in place and nothing in front.
/// What opens once the camp is shown, and while the fog opens and the land fills (dialogs, talks,
/// introductions, some queued to open one after the other), is closed frame by frame for a while.
class ViewClearer {
public:
    void SkipTheLessons(App& app, Window& window) {
        tutorial::GuideDebugView::Setup("guide skip");
        Close(app, window, [](const ui::BaseUI& screen) { return screen.GetScreenType().isDialog; });
        for (const Ref<ui::BaseUI>& screen : ui::UIManager::OpenScreens())
            if (screen) _hud.emplace_back(screen->GetName());
    }
    void CloseWhatCameSince(App& app, Window& window) {
        Close(app, window, [this](const ui::BaseUI& screen) {
            return std::find(_hud.begin(), _hud.end(), screen.GetName()) == _hud.end();
        });
    }

private:
    template <class Which>
    static void Close(App& app, Window& window, Which which) {
        for (int i = 0; i < kFramesToClear; ++i) {
            const auto open = ui::UIManager::OpenScreens();
            const std::vector<Ref<ui::BaseUI>> screens(open.begin(), open.end());
            for (const Ref<ui::BaseUI>& screen : screens)
                if (screen && !screen->IsClosed() && which(*screen)) ui::UIManager::CloseUI(screen);
            RunFrame(app, window);
        }
    }

    std::vector<std::string> _hud;
};

int Fail(const std::string& reason) {
    fmt::print(stderr, "torv-bench: full camp: {}\n", reason);
    return 1;
}

}  // namespace

int RunFullCamp(const char* shots) {
    AppOptions options;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / fmt::format("torv-bench-{}", ::getpid());
    options.dataDir = scratch;
    std::string error;
    int result = 0;
    {
        DataDir dataDir;
        if (!dataDir.Open(options.dataDir, error)) return Fail(error);
        if (error = Bundles::Initialize(Bundles::PackedFolderBesideProgram(), options.dataDir); !error.empty())
            return Fail(error);
        if (error = Preferences::Main().Open(options.dataDir / Preferences::kFileName); !error.empty())
            return Fail(error);
        if (error = PrepareGame(options); !error.empty()) return Fail(error);
        desktop::PhoneServices::Install(options.dataDir);
        LocalServer server;
        if (!server.StartUnlessNamed(options.server, options.dataDir, error)) return Fail(error);
        auto window =
            Window::Open(WindowOptions{.logicalSize = options.windowSize, .headless = true, .vsync = false}, error);
        if (!window) return Fail(error);

        Random::Seed(kSeed);
        auto game = CreateGame(/*seeded=*/true);
        App app(*game, options, ClockMode::Virtual, window.get());
        app.Start(kStartUtc);
        if (!RunUntil(app, *window, kFramesToCamp, CampLoaded)) {
            result = Fail("the camp did not load");
        } else {
            ViewClearer clearer;
            clearer.SkipTheLessons(app, *window);
            world::WorldManager::GetWorld()->GetFogLayer()->UnlockAllChunkDebug();
            if (!RunUntil(app, *window, kFramesToOpenFog, FogGone)) {
                result = Fail("the fog did not open");
            } else {
                const int filled = FillTheLand();
                clearer.CloseWhatCameSince(app, *window);
                for (int i = 0; i < kSettleFrames; ++i) RunFrame(app, *window);
                const auto& board = world::WorldManager::GetWorld()->GetElementLayerInfo().GetElementInfoList();
                Print("full_camp_elements", static_cast<long long>(board.size()));
                Print("full_camp_placed", static_cast<long long>(filled));
                PrintFrames("full_camp_play", TimeFrames(app, *window, kWarmUpFrames, kTimedFrames));
                SaveShot(app, *window, shots, "full_camp_play");
                if (world::MapEntity* map = world::WorldManager::GetMap())
                    if (world::CameraOperator* camera = map->GetCameraOperator()) camera->SetSize(kZoomedOutSize);
                PrintFrames("full_camp_zoomed_out", TimeFrames(app, *window, kWarmUpFrames, kTimedFrames));
                SaveShot(app, *window, shots, "full_camp_zoomed_out");
                Print("full_camp_faults", static_cast<long long>(app.GetFaultCount()));
            }
        }
        app.Quit();
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return result;
}

}  // namespace torv
