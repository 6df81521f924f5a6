#pragma once
/// The test scene as an application: it builds itself on start and can leave a screenshot behind.
#include <string>

#include "engine/app/app.h"

namespace torv {

class Window;

class TestScene final : public AppDelegate {
public:
    static constexpr int kColumns = 9, kRows = 16;  // tiles of one unit under a 720 x 1280 view

    TestScene(Window* window, std::string shotPath) : _window(window), _shotPath(std::move(shotPath)) {}

    void Start() override;
    void Tick(float dt) override;
    void Quit() override;

private:
    Window* _window;
    std::string _shotPath;
};

}  // namespace torv
