#include "core/host/preloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catalog/preload_define.h"
#include "core/assets/asset_manager.h"
#include "core/assets/asset_pack_pool.h"
#include "core/assets/asset_uri.h"
#include "core/host/torv_configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/config_manager.h"
#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "support/engine_test.h"

namespace torv::core {
namespace {

namespace fs = std::filesystem;

/// The asset manager's start-up, marking when it has ended, as the game's boot awaits it.
Task<> StartAssets(bool& started) {
    co_await AssetManager::GetInstance().Initialize(std::string(TorvConfigure::AssetPackManifestName));
    started = true;
}

/// A handle whose state the test sets.
class FakeVisitor final : public IAssetVisitor {
public:
    explicit FakeVisitor(bool loaded, std::string error = {}) : loaded(loaded), error(std::move(error)) {}
    bool IsLoaded() const override { return loaded; }
    float Progress() const override { return loaded ? 1.f : 0.f; }
    std::string GetError() const override { return error; }
    bool loaded;
    std::string error;
};

// Loaded handles leave the queue, loading ones keep their order at its tail, and one that will
// never load is named, so that the loading screen can end in an error instead of for ever.
TEST(PreloaderDrain, LoadedHandlesMoveAndAFailureIsNamed) {
    auto ready = std::make_shared<FakeVisitor>(true);
    auto slow = std::make_shared<FakeVisitor>(false);
    auto broken = std::make_shared<FakeVisitor>(false, "the bundle npc/npc_200011 could not be read");
    std::vector<std::shared_ptr<IAssetVisitor>> queue{slow, ready, broken}, held;
    std::string error;
    EXPECT_EQ(Preloader::Drain(queue, held, error), 1);
    EXPECT_EQ(held, (std::vector<std::shared_ptr<IAssetVisitor>>{ready}));
    EXPECT_EQ(queue, (std::vector<std::shared_ptr<IAssetVisitor>>{slow, broken}));
    EXPECT_EQ(error, broken->error);

    slow->loaded = true;
    error.clear();
    broken->error.clear();
    EXPECT_EQ(Preloader::Drain(queue, held, error), 1);
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_TRUE(error.empty());
}

/// The start-up preloading over the packed content, as the loader state runs it.
class PreloaderContent : public test::EngineTest {
protected:
    void SetUp() override {
        const fs::path packed = Bundles::PackedFolderBesideProgram();
        if (!fs::exists(packed)) GTEST_SKIP() << "no packed bundles beside the program; `make test` packs them";
        EngineTest::SetUp();
        _data = fs::path(::testing::TempDir()) / "torv_preloader";
        fs::create_directories(_data);
        ASSERT_EQ(Bundles::Initialize(packed, _data), "");
        // The asset manager ends its start-up before the loader begins, as in the game's boot.
        bool started = false;
        Routines::Start(StartAssets(started));
        for (int frame = 0; frame < 3000 && !started; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        ASSERT_TRUE(started) << "the asset manager's start-up never ended";
        _listener = Log::AddListener([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) _lines.emplace_back(line);
        });
        _ready = true;
    }
    void TearDown() override {
        if (!_ready) return;
        Log::RemoveListener(_listener);
        _preloader.reset();
        design_data::ConfigManager::Destroy();
        design_data::Lang::Destroy();
        AssetManager::GetInstance().Shutdown();
        Bundles::Shutdown();
        EngineTest::TearDown();
    }

    static void Frame() {
        Bundles::Update();
        AssetManager::GetInstance().Update();
        test::RunFrame();
    }

    /// Starts a preloading and plays frames until it ends, for three seconds at most.
    void Preload() {
        _preloader.emplace(
            [this](int l, int t) {
                _loaded = l;
                _total = t;
                _reportFrames.push_back(_frame);
            },
            [this](bool error) {
                _failed = error;
                _finishedFrame = _frame;
            });
        _preloader->Start();
        for (_frame = 0; _frame < 3000 && !_failed; ++_frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
    }

    bool _ready = false;
    fs::path _data;
    int _listener = 0;
    std::vector<std::string> _lines;
    std::optional<Preloader> _preloader;
    int _loaded = -1, _total = -1;
    std::optional<bool> _failed;
    int _frame = -1;
    std::vector<int> _reportFrames;  // the frame of each progress report
    int _finishedFrame = -1;
};

// Every table and text loads without a word of warning, every request of the list is counted
// once, and the progress ends at its total: the creature models that the content holds, the
// element and land sheets, the four stones and three screens.
TEST_F(PreloaderContent, EveryRequestLoadsAndProgressReachesItsTotal) {
    Preload();
    ASSERT_TRUE(_failed.has_value()) << "preloading never ended; " << _loaded << " of " << _total;
    EXPECT_FALSE(*_failed) << _preloader->GetError();

    const int models = static_cast<int>(catalog::PreloadDefine::PackedNpcTemplates().size());
    EXPECT_GT(models, 0);
    EXPECT_EQ(_total, models + 2 + 4 + 3);
    EXPECT_EQ(_loaded, _total);
    EXPECT_EQ(_preloader->HeldCount(), _total);
    for (const auto& line : _lines) EXPECT_NE(line.find("PreloadingTime"), std::string::npos) << "unexpected: " << line;

    // One report per drain pass, each followed by a frame's wait: the loading screen hears the
    // full count once, and the next state comes a frame after it.
    ASSERT_FALSE(_reportFrames.empty());
    EXPECT_EQ(std::adjacent_find(_reportFrames.begin(), _reportFrames.end()), _reportFrames.end())
        << "two progress reports in one frame";
    EXPECT_GT(_finishedFrame, _reportFrames.back());
}

// The bundles are asked for as the tables finish, so that the frame's own asset update starts
// their reads and they decode while that frame draws the first loading screen.
TEST_F(PreloaderContent, ReadsBeginInTheFrameTheTablesLoad) {
    _preloader.emplace([](int, int) {}, [](bool) {});
    _preloader->Start();
    ASSERT_TRUE(_preloader->GetError().empty()) << _preloader->GetError();
    AssetManager::GetInstance().Update();
    const std::string sheet = AssetUri("art/element", "atlas_0").AssetPackName();
    const auto pack = AssetPackPool::GetInstance().Find(sheet);
    ASSERT_NE(pack, nullptr) << sheet << " was not asked for";
    EXPECT_NE(pack->GetState(), AssetPackEntityStateType::TypeStandby);
}

// Reads begun before the game has a loader open the bundles by themselves, and a preloading that
// follows takes them over and ends as one without them does.
TEST_F(PreloaderContent, BundlesReadBeforeTheLoaderOpenAndThePreloadingEnds) {
    Preloader::BeginReading();
    const std::string sheet = AssetUri("art/element", "atlas_0").AssetPackName();
    const auto open = [&] {
        const auto bundles = Bundles::ListBundles();
        return std::any_of(bundles.begin(), bundles.end(), [&](const Bundle* b) { return b->GetName() == sheet; });
    };
    for (int frame = 0; frame < 3000 && !open(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Bundles::Update();
    }
    ASSERT_TRUE(open()) << sheet << " did not open";

    Preload();
    ASSERT_TRUE(_failed.has_value()) << "preloading never ended; " << _loaded << " of " << _total;
    EXPECT_FALSE(*_failed) << _preloader->GetError();
    EXPECT_EQ(_loaded, _total);
}

}  // namespace
}  // namespace torv::core
