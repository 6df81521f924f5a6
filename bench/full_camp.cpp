#include "full_camp.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design_data/tables/table_enums.h"
#include "engine/app/app.h"
#include "engine/assets/bundles.h"
#include "engine/core/random.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/window/window.h"
#include "frame_timer.h"
#include "game_library.h"
#include "game_start.h"
#include "player/player_manager.h"
#include "save/storage/archive_system.h"
#include "save/storage/file_ops.h"
#include "stage_probe.h"
#include "tutorial/core/guide_debug_view.h"
#include "ui/core/base_ui.h"
#include "ui/core/ui_manager.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_entity.h"
#include "world/npc/npc_layer.h"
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
/// The chains the merges are made in: the flower and the fruit tree, from their first levels up.
constexpr int kMergeChains[] = {10000, 10001};
/// What the camp is measured with, and the small camp that the growth is measured against.
constexpr std::size_t kElements = 1500, kFewElements = 150;
constexpr int kCreatures = 60;
/// The creatures walk in from the start area, as two kinds.
constexpr struct {
    int id;
    core::Tile tile;
} kCreatureKinds[] = {{2001, {2, 34}}, {2002, {3, 35}}};
/// The merges a player makes in the measured stretch: each drags a third element onto a pair.
constexpr int kMerges = 8;
constexpr double kDragSeconds = 0.3, kMergeWaitSeconds = 0.7;
/// Untimed frames between laying out a merge and making it.
constexpr int kArrangeFrames = 10;
/// The part of the screen the HUD leaves to the board, in screen pixels from the bottom left.
constexpr glm::vec2 kBoardMin{60, 320}, kBoardMax{660, 980};
constexpr int kSaves = 7;

/// The frames a view is timed for: more when the variable `name` asks for them.
int FramesFromEnvironment(const char* name) {
    const char* more = std::getenv(name);
    return more ? std::max(kTimedFrames, std::atoi(more)) : kTimedFrames;
}

int FramesFor(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * 60)));
}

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

std::size_t BoardSize() {
    return world::WorldManager::GetWorld()->GetElementLayerInfo().GetElementInfoList().size();
}

/// Puts an element on free land tiles, dead land too (where it stands locked, as the map's own
/// elements may), until the board holds `elements`; the tiles filled.
std::vector<core::Tile> FillTheLand(std::size_t elements) {
    world::GameWorld* current = world::WorldManager::GetWorld();
    world::ElementLayer* layer = current->GetElementLayer();
    std::vector<core::Tile> placed;
    for (const core::Tile tile : current->GetStoneLayer()->GetEmptyPosList()) {
        if (BoardSize() >= elements) break;
        const int n = static_cast<int>(placed.size());
        const int chain = kChains[n % std::size(kChains)];
        const int id = chain * 100 + 1 + (n / static_cast<int>(std::size(kChains))) % kLevels;
        auto info = std::make_shared<world::ElementInfo>(id, world::ItemFrom::None, "", true);
        if (layer->PushElementAbsolute(std::move(info), tile, /*isNew=*/false, /*fromMerge=*/false, std::nullopt, true))
            placed.push_back(tile);
    }
    return placed;
}

int CountCreatures() {
    const world::NpcLayer* npcs = world::WorldManager::GetWorld()->GetNpcLayer();
    return npcs ? npcs->GetNpcCount() : 0;
}

/// Brings the camp's creatures up to `count`, walking in from the start area.
void AddCreatures(int count) {
    world::GameWorld* current = world::WorldManager::GetWorld();
    world::NpcLayer* npcs = current->GetNpcLayer();
    if (!npcs) return;
    for (int i = 0; CountCreatures() < count && i < 2 * count; ++i) {
        const auto& kind = kCreatureKinds[static_cast<std::size_t>(i) % std::size(kCreatureKinds)];
        npcs->PushNpc(kind.id, current->GetTileWorldPosWithIndex(kind.tile), /*isNew=*/false, world::ItemFrom::None,
                      {});
    }
}

bool OnBoardPart(glm::vec2 screen) {
    return screen.x >= kBoardMin.x && screen.y >= kBoardMin.y && screen.x <= kBoardMax.x && screen.y <= kBoardMax.y;
}

/// Three like elements for one merge: a pair side by side, and a third two rows away that the
/// player drags onto the pair.
struct MergeSet {
    core::Tile pair, partner, moved;
    int id = 0;
};

/// Whether a screen or the HUD takes a finger pressed at the point before the board does.
bool UnderTheHud(glm::vec2 screen) {
    std::vector<RaycastHit> hits;
    EventSystem::RaycastCanvases(screen, hits);
    return !hits.empty();
}

/// The kind of the `n`th merge: the first, third and fifth levels of the two chains in turn, so
/// that no merge's product is of the kind of another merge.
int MergeKind(int n) {
    const int chain = kMergeChains[static_cast<std::size_t>(n) % std::size(kMergeChains)];
    return chain * 100 + 1 + 2 * ((n / static_cast<int>(std::size(kMergeChains))) % 3);
}

/// Lays out the next merge in view, of kind `id`, just before the player makes it: on open land
/// where no button of the HUD lies over the tiles, either empty or holding a plain element that a
/// player could pick up (one the land was filled with, the map's own, or the product of an earlier
/// merge, which is never of a merge's kind). None when the view has no room left.
std::optional<MergeSet> ArrangeMerge(const std::vector<core::Tile>& filled, int id) {
    world::GameWorld* current = world::WorldManager::GetWorld();
    world::ElementLayer* layer = current->GetElementLayer();
    const world::MapEntity* map = world::WorldManager::GetMap();
    auto usable = [&](core::Tile tile) {
        const glm::vec2 screen = map->GetScreenPosOfTile(tile);
        if (!OnBoardPart(screen) || UnderTheHud(screen) || !layer->IsUnlockPosition(tile)) return false;
        const world::ElementPtr element = layer->GetMainElement(tile);
        if (!element) return true;
        if (!element->IsUnlocked || !element->IsMoveAble || element->GetLocation().GetSize() != core::Tile{1, 1})
            return false;
        return std::find(filled.begin(), filled.end(), tile) != filled.end() ||
               world::GetElementType(*element) == design_data::ElementType::Normal;
    };
    // Where the third stands from the pair: two rows above or below, or two tiles along.
    constexpr core::Tile kThird[] = {{0, 2}, {0, -2}, {3, 0}, {1, 2}};
    for (int x = 0; x < current->Width; ++x)
        for (int y = 0; y < current->Height; ++y)
            for (const core::Tile third : kThird) {
                const MergeSet set{{x, y}, {x + 1, y}, {x + third.x, y + third.y}, id};
                if (!usable(set.pair) || !usable(set.partner) || !usable(set.moved)) continue;
                for (const core::Tile t : {set.pair, set.partner, set.moved}) {
                    if (const world::ElementPtr element = layer->GetMainElement(t)) layer->PopElement(element);
                    auto info = std::make_shared<world::ElementInfo>(id, world::ItemFrom::None, "", true);
                    layer->PushElementAbsolute(std::move(info), t, /*isNew=*/false, /*fromMerge=*/false, std::nullopt,
                                               true);
                }
                return set;
            }
    return std::nullopt;
}

int MainElementId(core::Tile tile) {
    const world::ElementPtr element = world::WorldManager::GetWorld()->GetElementLayer()->GetMainElement(tile);
    return element ? world::GetElementId(*element) : 0;
}

/// A finger pressed at `from`, moved to `to` over `seconds` and lifted, every frame timed.
void Drag(App& app, Window& window, FrameSampler& sampler, glm::vec2 from, glm::vec2 to, double seconds) {
    Input::PointerDown(0, from);
    sampler.Run(app, window);
    const int steps = FramesFor(seconds);
    for (int i = 1; i <= steps; ++i) {
        Input::PointerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        sampler.Run(app, window);
    }
    Input::PointerUp(0, to);
    sampler.Run(app, window);
}

/// Points of the board's part of the screen where a drag may move the camera: with no element
/// under them, or a locked one that cannot be picked up; nearest the screen's middle first.
std::vector<glm::vec2> CameraDragPoints() {
    const world::MapEntity* map = world::WorldManager::GetMap();
    const world::ElementLayer* layer = world::WorldManager::GetWorld()->GetElementLayer();
    std::vector<glm::vec2> points;
    for (float y = kBoardMin.y; y <= kBoardMax.y; y += 40)
        for (float x = kBoardMin.x; x <= kBoardMax.x; x += 40) {
            const world::ElementPtr element = layer->GetMainElement(map->GetTileIndexWithScreenPos(x, y));
            if (!element || !element->IsUnlocked) points.emplace_back(x, y);
        }
    const glm::vec2 middle = (kBoardMin + kBoardMax) / 2.0f;
    std::sort(points.begin(), points.end(),
              [&](glm::vec2 a, glm::vec2 b) { return glm::length(a - middle) < glm::length(b - middle); });
    return points;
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
        Close(app, window, [this](const ui::BaseUI& screen) { return !IsHud(screen); });
    }
    /// What a merge opened (a new element's card, say) goes as a player's tap would send it.
    void CloseNow() const {
        const auto open = ui::UIManager::OpenScreens();
        const std::vector<Ref<ui::BaseUI>> screens(open.begin(), open.end());
        for (const Ref<ui::BaseUI>& screen : screens)
            if (screen && !screen->IsClosed() && !IsHud(*screen)) ui::UIManager::CloseUI(screen);
    }

private:
    bool IsHud(const ui::BaseUI& screen) const {
        return std::find(_hud.begin(), _hud.end(), screen.GetName()) != _hud.end();
    }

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

/// The bundles that TORV_BENCH_RSS=list names: those that hold more bytes than this.
constexpr std::size_t kListedBundleBytes = 100'000;

/// For finding what holds the peak: with TORV_BENCH_RSS set, the memory in use and the peak so
/// far at each stage of the run, on standard error.
void NoteMemory(std::string_view stage) {
    if (!std::getenv("TORV_BENCH_RSS")) return;
    std::ifstream status("/proc/self/status");
    std::string line, rss, peak, anonymous, files;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) rss = line.substr(6);
        if (line.starts_with("VmHWM:")) peak = line.substr(6);
        if (line.starts_with("RssAnon:")) anonymous = line.substr(8);
        if (line.starts_with("RssFile:")) files = line.substr(8);
    }
    constexpr double kMegabyte = 1024.0 * 1024.0;
    std::size_t held = 0, inPlace = 0;
    for (const Bundle* bundle : Bundles::ListBundles())
        (bundle->IsReadInPlace() ? inPlace : held) += bundle->GetHeldSize();
    fmt::print(stderr,
               "memory {}: in use {}, peak {}; not from files {}, from files {}; textures {:.1f} MB, bundle "
               "bytes {:.1f} MB and {:.1f} MB read in place\n",
               stage, rss, peak, anonymous, files, static_cast<double>(Textures::TotalBytes()) / kMegabyte,
               static_cast<double>(held) / kMegabyte, static_cast<double>(inPlace) / kMegabyte);
    // TORV_BENCH_RSS=list also lists the textures and the larger bundles.
    if (std::string_view(std::getenv("TORV_BENCH_RSS")) != "list") return;
    for (const Textures::Entry& texture : Textures::List())
        fmt::print(stderr, "  texture {:.1f} MB {} {}x{}{}\n", static_cast<double>(texture.bytes) / kMegabyte,
                   texture.name, texture.size.x, texture.size.y,
                   texture.heldBytes
                       ? fmt::format(", {:.1f} MB held", static_cast<double>(texture.heldBytes) / kMegabyte)
                       : "");
    for (const Bundle* bundle : Bundles::ListBundles())
        if (bundle->GetHeldSize() > kListedBundleBytes)
            fmt::print(stderr, "  bundle {:.1f} MB {}{}\n", static_cast<double>(bundle->GetHeldSize()) / kMegabyte,
                       bundle->GetName(), bundle->IsReadInPlace() ? ", read in place" : "");
}

int Fail(const std::string& reason) {
    fmt::print(stderr, "torv-bench: full camp: {}\n", reason);
    return 1;
}

/// The real file system without the syncs: what a save costs the frame it runs in, the disk's
/// own pace left out.
class UnsyncedFiles final : public save::FileOps {
public:
    void WriteSynced(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) throw std::runtime_error("cannot open " + path.string());
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) {
                ::close(fd);
                throw std::runtime_error("cannot write " + path.string());
            }
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        std::filesystem::rename(from, to);
    }
};

/// The game's own save of the camp (the world gathered into its records, encoded, written and put
/// in place) in milliseconds, as a median; 0 when it failed.
double TimeSaves() {
    save::ArchiveSystem* archive = player::PlayerManager::ArchiveSys();
    if (!archive) return 0;
    UnsyncedFiles files;
    save::FileOps::SetCurrent(&files);
    std::vector<double> ms;
    bool ok = true;
    // TORV_BENCH_SAVES makes more of them, for a profiler to watch.
    const char* more = std::getenv("TORV_BENCH_SAVES");
    const int saves = more ? std::max(kSaves, std::atoi(more)) : kSaves;
    for (int i = 0; i < saves; ++i) {
        const double start = MonotonicSeconds();
        ok = archive->InnerDoSave() && ok;
        ms.push_back((MonotonicSeconds() - start) * 1000);
    }
    save::FileOps::SetCurrent(nullptr);
    std::sort(ms.begin(), ms.end());
    return ok ? ms[ms.size() / 2] : 0;
}

/// A player's stretch of play, every frame timed: merges made by dragging a third element onto a
/// pair, then a pan across the camp and back with the camera's glide. Prints how many merges took
/// and how many were laid out (each just before it is made, the frames between untimed).
FrameFigures TimePlay(App& app, Window& window, const std::vector<core::Tile>& filled, const ViewClearer& clearer) {
    const world::MapEntity* map = world::WorldManager::GetMap();
    FrameSampler sampler(4000);
    int merged = 0, arranged = 0;
    for (int n = 0; n < kMerges; ++n) {
        const std::optional<MergeSet> next = ArrangeMerge(filled, MergeKind(n));
        if (!next) break;
        const MergeSet& set = *next;
        ++arranged;
        for (int i = 0; i < kArrangeFrames; ++i) RunFrame(app, window);
        Drag(app, window, sampler, map->GetScreenPosOfTile(set.moved), map->GetScreenPosOfTile(set.partner),
             kDragSeconds);
        for (int i = 0; i < FramesFor(kMergeWaitSeconds); ++i) sampler.Run(app, window);
        clearer.CloseNow();
        for (int i = 0; i < FramesFor(kMergeWaitSeconds); ++i) sampler.Run(app, window);
        if (MainElementId(set.partner) != set.id) ++merged;
    }
    Print("full_camp_merges", static_cast<long long>(merged));
    Print("full_camp_merges_arranged", static_cast<long long>(arranged));
    world::CameraOperator* camera = map->GetCameraOperator();
    const glm::vec2 before = camera->Center();
    float panned = 0;
    // A pan across the camp and back, twice; a drag that moved nothing (it met an orb or a bubble)
    // is tried again from the next point.
    const glm::vec2 across{(kBoardMax.x - kBoardMin.x) / 2, (kBoardMax.y - kBoardMin.y) / 4};
    const std::vector<glm::vec2> points = CameraDragPoints();
    std::size_t at = 0;
    for (int pans = 0, tries = 0; pans < 4 && at < points.size() && tries < 12; ++tries) {
        const glm::vec2 step = pans % 2 ? across : -across;
        const glm::vec2 from = glm::clamp(points[at] - step / 2.0f, kBoardMin, kBoardMax);
        const glm::vec2 start = camera->Center();
        Drag(app, window, sampler, from, from + step, 0.4);
        for (int i = 0; i < FramesFor(1.0); ++i) sampler.Run(app, window);
        const float moved = glm::length(camera->Center() - start);
        panned += moved;
        if (moved > 0.1f)
            ++pans;
        else
            ++at;
    }
    Print("full_camp_pan_units", static_cast<double>(panned));
    camera->StopInertial();
    camera->SetPosition(before);
    return sampler.Figures();
}

/// For finding what splits the draw calls: with TORV_BENCH_DRAW_CALLS set, each call of the view as
/// it stands (a sum of its vertices, sorting order and depth, clip, material, quads, the screens'
/// worth of pixels its rectangles fill, texture) on standard error. A call whose sum differs from
/// the frame before's changed: what keeps it out of the renderer's kept picture.
void DumpDrawCalls(std::string_view view) {
    const Camera* camera = Camera::Main();
    if (!camera || !std::getenv("TORV_BENCH_DRAW_CALLS")) return;
    DrawList list;
    FrameStats stats;
    const ViewRect rect = GetCameraView(*camera);
    list.SetPixelsPerUnit(static_cast<float>(Screen::GetWidth()) / rect.GetSize().x);
    CollectDrawables(nullptr, rect, list, stats);
    list.Sort();
    const auto vertices = list.Vertices();
    const float pixelsPerUnit = list.GetPixelsPerUnit();
    const float screen = static_cast<float>(Screen::GetWidth()) * static_cast<float>(Screen::GetHeight());
    for (const DrawBatch& batch : list.Batches()) {
        float area = 0;
        for (std::uint32_t v = batch.firstVertex; v + 3 < batch.firstVertex + batch.vertexCount; v += 4) {
            const glm::vec2 size = vertices[v + 2].position - vertices[v].position;
            area += std::abs(size.x * size.y);
        }
        static_assert(sizeof(Vertex) == 24);
        std::uint64_t sum = 0;
        for (std::uint32_t v = batch.firstVertex; v < batch.firstVertex + batch.vertexCount; ++v) {
            std::uint64_t word[3];
            std::memcpy(word, &vertices[v], sizeof word);
            sum = (sum ^ word[0] ^ (word[1] << 1) ^ (word[2] << 2)) * 0x9e3779b97f4a7c15ull;
        }
        fmt::print(stderr, "{} {:x} order {} depth {:.4f} clip {} material {} quads {} fill {:.4f} {}\n", view, sum,
                   batch.key.order, batch.key.depth, batch.clip, static_cast<int>(batch.material),
                   batch.vertexCount / 4, area * pixelsPerUnit * pixelsPerUnit / screen,
                   batch.texture ? batch.texture->GetName() : std::string("-"));
    }
}

/// Takes elements off the board until it holds `elements`: those placed on `filled` tiles first,
/// then the map's own.
void ThinTheBoard(const std::vector<core::Tile>& filled, std::size_t elements) {
    world::ElementLayer* layer = world::WorldManager::GetWorld()->GetElementLayer();
    for (auto tile = filled.rbegin(); tile != filled.rend() && BoardSize() > elements; ++tile)
        if (world::ElementPtr element = layer->GetMainElement(*tile)) layer->PopElement(element);
    const auto& cells = layer->GetElementList();
    const std::vector<std::shared_ptr<world::ElementBaseEntity>> rest(cells.begin(), cells.end());
    for (const auto& cell : rest) {
        if (BoardSize() <= elements) break;
        if (auto element = std::dynamic_pointer_cast<world::ElementMainEntity>(cell)) layer->PopElement(element);
    }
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
        GameStart start;
        if (error = start.Open(options); !error.empty()) return Fail(error);
        NoteMemory("started");
        auto window =
            Window::Open(WindowOptions{.logicalSize = options.windowSize, .headless = true, .vsync = false}, error);
        if (!window) return Fail(error);
        ApplyRendererSwitches();

        Random::Seed(kSeed);
        auto game = CreateGame(/*seeded=*/true);
        App app(*game, options, ClockMode::Virtual, window.get());
        app.Start(kStartUtc);
        if (!RunUntil(app, *window, kFramesToCamp, CampLoaded)) {
            result = Fail("the camp did not load");
        } else {
            NoteMemory("camp loaded");
            ViewClearer clearer;
            clearer.SkipTheLessons(app, *window);
            world::WorldManager::GetWorld()->GetFogLayer()->UnlockAllChunkDebug();
            if (!RunUntil(app, *window, kFramesToOpenFog, FogGone)) {
                result = Fail("the fog did not open");
            } else {
                NoteMemory("fog opened");
                const std::vector<core::Tile> filled = FillTheLand(kElements);
                AddCreatures(kCreatures);
                clearer.CloseWhatCameSince(app, *window);
                for (int i = 0; i < kSettleFrames; ++i) RunFrame(app, *window);
                world::CameraOperator* camera = world::WorldManager::GetMap()->GetCameraOperator();
                const glm::vec2 playCenter = camera->Center();
                const float playSize = camera->Size();
                NoteMemory("land filled");
                Print("full_camp_elements", static_cast<long long>(BoardSize()));
                Print("full_camp_placed", static_cast<long long>(filled.size()));
                Print("full_camp_creatures", static_cast<long long>(CountCreatures()));
                const std::size_t fullBoard = BoardSize();
                const int creatures = CountCreatures();
                for (int i = 0; i < kWarmUpFrames; ++i) RunFrame(app, *window);
                stage_probe::Begin();
                // TORV_BENCH_PLAY_FRAMES and TORV_BENCH_FAR_FRAMES draw more of each, for a profiler.
                const int playFrames = FramesFromEnvironment("TORV_BENCH_PLAY_FRAMES");
                const FrameFigures play = TimeFrames(app, *window, 0, playFrames);
                stage_probe::End("play", playFrames);
                PrintFrames("full_camp_play", play);
                NoteMemory("play zoom drawn");
                SaveShot(app, *window, shots, "full_camp_play");
                DumpDrawCalls("play");
                camera->SetSize(kZoomedOutSize);
                for (int i = 0; i < kWarmUpFrames; ++i) RunFrame(app, *window);
                const int farFrames = FramesFromEnvironment("TORV_BENCH_FAR_FRAMES");
                stage_probe::Begin();
                const FrameFigures far = TimeFrames(app, *window, 0, farFrames);
                stage_probe::End("far", farFrames);
                PrintFrames("full_camp_zoomed_out", far);
                NoteMemory("zoomed out drawn");
                SaveShot(app, *window, shots, "full_camp_zoomed_out");
                DumpDrawCalls("far");
                if (std::getenv("TORV_BENCH_DRAW_CALLS")) {  // and the next frame's, to hold against it
                    RunFrame(app, *window);
                    DumpDrawCalls("far2");
                }
                camera->SetTo(playCenter, playSize);
                for (int i = 0; i < kWarmUpFrames; ++i) RunFrame(app, *window);
                stage_probe::Begin();
                const FrameFigures playing = TimePlay(app, *window, filled, clearer);
                stage_probe::End("playing", playing.frames);
                PrintFrames("full_camp_playing", playing);
                NoteMemory("played");
                const double saveMs = TimeSaves();
                NoteMemory("saved");
                ThinTheBoard(filled, kFewElements);
                camera->SetTo(playCenter, playSize);
                for (int i = 0; i < kSettleFrames; ++i) RunFrame(app, *window);
                Print("full_camp_few_elements", static_cast<long long>(BoardSize()));
                const FrameFigures few = TimeFrames(app, *window, kWarmUpFrames, kTimedFrames);
                PrintFrames("full_camp_few", few);
                Print("full_camp_faults", static_cast<long long>(app.GetFaultCount()));

                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                // The figures the camp is held to, with the full board.
                Print("elements", static_cast<long long>(fullBoard));
                Print("creatures", static_cast<long long>(creatures));
                Print("frame_ms_play", play.frameMs);
                Print("frame_ms_far", far.frameMs);
                Print("cpu_ms_play", play.ownMeanMs);
                Print("cpu_ms_p99", playing.ownP99Ms);
                Print("growth", few.ownMeanMs > 0 ? play.ownMeanMs / few.ownMeanMs : 0);
                Print("draw_calls", play.drawCalls);
                Print("save_ms", saveMs);
                Print("rss_mb", static_cast<double>(usage.ru_maxrss) / 1024);
            }
        }
        app.Quit();
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return result;
}

}  // namespace torv
