#include "test_scene.h"

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/window/window.h"

namespace torv {

namespace {
constexpr float kPlayZoomSize = 6.4f;  // half the view's height in units: 100 px a unit at 1280 px
}

void TestScene::Start() {
    auto camera = Node::Create("Main Camera");
    camera->Add<Camera>()->SetOrthographicSize(kPlayZoomSize);

    // The board: a grid of tiles, then a creature and a burst on it, then a dialog over all.
    // Their drawing components join as the sprite, skeleton, particle and kit pieces land.
    auto board = Node::Create("Board");
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            auto tile = Node::Create(fmt::format("tile {},{}", x, y), board);
            tile->SetLocalPosition(glm::vec2(static_cast<float>(x - kColumns / 2), static_cast<float>(y - kRows / 2)));
        }
    Node::Create("Creature", board)->SetLocalPosition(glm::vec2(-1.5f, -2));
    Node::Create("Burst", board)->SetLocalPosition(glm::vec2(1.5f, -2));

    auto dialog = Node::Create("Dialog");
    Node::Create("Title", dialog);
    Node::Create("Close Button", dialog);
    Node::Create("Confirm Button", dialog);
}

void TestScene::Tick(float) {}

void TestScene::Quit() {
    if (_shotPath.empty() || !_window) return;
    _window->SavePng(_shotPath);  // a failure is logged by the window
}

}  // namespace torv
