// torv-test-scene: a fixed scene for clicking, dragging and screenshots under a virtual display:
// a kit dialog over a field of tiles, an animated creature and a burst of particles.
#include <fmt/format.h>

#include "engine/app/app.h"
#include "engine/app/app_flags.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/window/window.h"
#include "test_scene.h"

int main(int argc, char** argv) {
    using namespace torv;
    CLI::App cli{"A fixed scene of the engine's pieces, for clicking under a virtual display", "torv-test-scene"};
    AppOptions options;
    AddAppFlags(cli, options);
    std::string shot;
    std::string content = "content";
    cli.add_option("--shot", shot, "Write a screenshot to this PNG when quitting");
    cli.add_option("--content", content, "The content folder, for the effect presets (default: content)");
    if (auto exit = ParseCommandLine(cli, argc, argv)) return *exit;

    App::InstallSignalHandlers();
    std::string error;
    auto window = Window::Open(WindowOptions{.logicalSize = options.windowSize, .title = "Torv test scene"}, error);
    if (!window) {
        fmt::print(stderr, "torv-test-scene: {}\n", error);
        return 1;
    }
    TestScene scene(window.get(), content, options.dataDir, shot);
    App app(scene, options, ClockMode::Real, window.get());
    return app.Run();
}
