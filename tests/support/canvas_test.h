#pragma once
/// A scene with a main camera at the origin and the root canvas over a 720 x 1280 screen, so that
/// one canvas unit is one screen pixel and the screen's centre is the canvas's origin.
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

namespace torv::test {

class CanvasTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        EventSystem::SetEnabled(true);
        EventSystem::SetDragThreshold(EventSystem::kDefaultDragThreshold);
        Screen::Set({720, 1280}, 1);
        Screen::SetSafeArea({0, 0, 720, 1280});
        auto eye = Node::Create("Main Camera");
        eye->SetLocalPosition(glm::vec3(0, 0, -10));
        eye->Add<Camera>()->SetOrthographicSize(6.4f);
        root = CreateRootCanvas();
        normal = root->Find("Canvas-Normal");
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }

    /// A child rectangle of a size, centred in its parent unless placed.
    static Ref<RectTransform> Box(Ref<Node> parent, std::string name, glm::vec2 size, glm::vec2 at = {0, 0}) {
        auto node = Node::Create(std::move(name), parent);
        auto rect = node->Add<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }

    /// A screen point from canvas coordinates (the origin is the screen's centre).
    static glm::vec2 At(float x, float y) { return {360 + x, 640 + y}; }

    static void Tap(glm::vec2 p, int id = 0) {
        Input::PointerDown(id, p);
        Input::PointerUp(id, p);
    }

    Ref<Node> root;
    Ref<Node> normal;
};

}  // namespace torv::test
