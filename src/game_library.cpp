// The game library: its features register here as they land.
#include "game_library.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace torv {

namespace {

/// The game until its boot lands: the main camera over an empty sky.
class Game final : public AppDelegate {
public:
    void Start() override {
        auto camera = Node::Create("Main Camera");
        camera->Add<Camera>();
    }
};

}  // namespace

std::unique_ptr<AppDelegate> CreateGame() {
    return std::make_unique<Game>();
}

}  // namespace torv
