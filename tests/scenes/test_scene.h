#pragma once
/// The test scene as an application: a field of tiles with a walking creature and a burst of
/// sparkles, under a dialog with two buttons. It can leave a screenshot behind when it quits.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/bundles.h"

#include "engine/app/app.h"
#include "engine/scene/ref.h"

namespace torv {

class Node;
class ParticleSystem;
class Window;

class TestScene final : public AppDelegate {
public:
    static constexpr double kBurstEvery = 1.5;  // seconds between sparkle bursts

    /// The packed pictures, fonts and styles the scene shows.
    static constexpr const char* kBundles[] = {"art/test", "art/fx", "art/ui", "ui/styles", "fonts"};

    TestScene(Window* window, std::filesystem::path content, std::filesystem::path dataDir, std::string shotPath)
        : _window(window), _content(std::move(content)), _dataDir(std::move(dataDir)), _shotPath(std::move(shotPath)) {}

    void Start() override;
    void Tick(float dt) override;
    void Quit() override;

private:
    void OpenBundles();
    void BuildBoard();
    void BuildCreature(const Ref<Node>& board);
    void BuildBurst(const Ref<Node>& board);
    void BuildDialog();

    Window* _window;
    std::filesystem::path _content;
    std::filesystem::path _dataDir;
    std::string _shotPath;
    std::vector<BundleHandle> _bundles;
    Ref<ParticleSystem> _burst;
    double _nextBurst = 0;
};

}  // namespace torv
