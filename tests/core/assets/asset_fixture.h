#pragma once
/// A packed folder for the asset layer's tests: a template bundle that needs a second bundle,
/// a table bundle, and a frame that runs the asset layer before the engine's steps.
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/assets/asset_manager.h"
#include "core/assets/old_asset_manager.h"
#include "engine/assets/bundles.h"
#include "support/engine_test.h"

namespace torv::test {

class AssetFixture : public EngineTest {
protected:
    static constexpr std::string_view kPanelXml =
        R"(<Template><Node name="Panel"><Node name="Title"/></Node></Template>)";
    static constexpr std::string_view kHiddenXml = R"(<Template><Node name="Hidden" active="false"/></Template>)";

    void SetUp() override {
        EngineTest::SetUp();
        _root = std::filesystem::temp_directory_path() / fmt::format("torv-assets-{}", ::getpid());
        std::filesystem::remove_all(_root);
        BundleWriter kit;
        kit.Add("Panel", AssetKind::Template, kPanelXml);
        kit.Add("Hidden", AssetKind::Template, kHiddenXml);
        kit.Add("notes", AssetKind::Text, "not a template");
        Write("ui/kit", kit);
        BundleWriter shared;
        shared.Add("palette", AssetKind::Text, "cream");
        Write("ui/shared", shared);
        BundleWriter tables;
        tables.Add("rulefeature", AssetKind::Text, "rows");
        Write("data/tables", tables);
        std::vector<ManifestEntry> manifest{
            {"ui/shared", "1", {}}, {"ui/kit", "2", {"ui/shared"}}, {"data/tables", "3", {}}};
        for (const auto& [name, writer] : _extraBundles) {
            Write(name, writer);
            manifest.push_back({name, "x", {}});
        }
        WriteManifest(std::move(manifest));
        ASSERT_EQ(Bundles::Initialize(_root, _root / "data"), "");
        core::OldAssetManager::Startup();
        Routines::Start(core::AssetManager::GetInstance().Initialize("StreamingAssets.torv"));
        Frame();
    }

    void TearDown() override {
        core::OldAssetManager::Shutdown();
        Scene::Get().Clear();
        Scene::Get().EndFrame();
        core::AssetManager::GetInstance().Shutdown();
        Bundles::Shutdown();
        std::filesystem::remove_all(_root);
        EngineTest::TearDown();
    }

    void Write(const std::string& bundle, const BundleWriter& writer) {
        const auto path = _root / BundleFileName(bundle);
        std::filesystem::create_directories(path.parent_path());
        const auto bytes = writer.Finish();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteManifest(std::vector<ManifestEntry> entries) {
        BundleWriter w;
        w.Add(std::string(bundle_format::kManifestAsset), AssetKind::Manifest, Manifest(std::move(entries)).Encode());
        Write(std::string(bundle_format::kManifestName), w);
    }

    /// One frame in the host's order: the asset manager, the facade, then the engine.
    static void Frame(double dt = Clock::kFrameStep) {
        Bundles::Update();
        core::AssetManager::GetInstance().Update();
        core::OldAssetManager::Update();
        RunFrame(dt);
    }
    /// Frames until the test holds, giving the reading threads time; false if it never does.
    template <class Test>
    static bool FramesUntil(Test test, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        return test();
    }
    /// Frames covering `seconds` of real time.
    static void FramesFor(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) Frame(0.25);
    }

    std::filesystem::path _root;
    /// Further bundles a suite packs, filled in before `SetUp`.
    std::vector<std::pair<std::string, BundleWriter>> _extraBundles;
};

}  // namespace torv::test
