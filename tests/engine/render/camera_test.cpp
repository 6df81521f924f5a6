/*
 * Checks how an orthographic camera maps world units to screen pixels and back, and which camera
 * counts as the main one. The fixture sets a 720 by 1280 screen and puts one camera off the
 * origin, so a conversion that ignored the camera's position would fail.
 */
#include "engine/render/camera.h"

#include <glm/gtc/epsilon.hpp>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv {
namespace {

class CameraTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Set({720, 1280}, 1);
        auto node = Node::Create("Main Camera");
        node->SetLocalPosition(glm::vec3(3, 2, -10));
        camera = node->Add<Camera>();
    }
    Ref<Camera> camera;
};

TEST_F(CameraTest, ScreenCentreIsTheCameraAndPixelsAreHundredthsOfAUnit) {
    EXPECT_EQ(Camera::Main(), camera.Get());
    EXPECT_FLOAT_EQ(camera->GetUnitsPerPixel(), 0.01f);
    EXPECT_EQ(camera->WorldToScreen({3, 2, 0}), glm::vec2(360, 640));
    // Worked through: x is 360 + (0 - 3) / 0.01 = 60 and y is 640 + (0 - 2) / 0.01 = 440. The
    // depth of 5 changes nothing.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(camera->WorldToScreen({0, 0, 5}), glm::vec2(60, 440), 1e-3f)));
    const ViewRect view = GetCameraView(*camera);
    // The screen spans 7.2 by 12.8 units, so the view reaches 3.6 and 6.4 either side of (3, 2).
    EXPECT_TRUE(glm::all(glm::epsilonEqual(view.min, glm::vec2(-0.6f, -4.4f), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(view.max, glm::vec2(6.6f, 8.4f), 1e-4f)));
}

TEST_F(CameraTest, ConversionsRoundTripAtEveryZoom) {
    for (float size : {0.5f, 6.4f, 40.0f}) {
        camera->SetOrthographicSize(size);
        // A corner, the last pixel and a point off the screen: conversion must not clamp to the
        // visible area.
        for (glm::vec2 p : {glm::vec2(0), glm::vec2(719, 1279), glm::vec2(-50, 2000)}) {
            const glm::vec2 back = camera->WorldToScreen(camera->ScreenToWorld(p));
            EXPECT_TRUE(glm::all(glm::epsilonEqual(back, p, 1e-2f))) << size << " " << p.x << "," << p.y;
        }
    }
}

TEST_F(CameraTest, TheFirstCameraStaysMainUntilItGoes) {
    auto second = Node::Create("Other")->Add<Camera>();
    EXPECT_EQ(Camera::Main(), camera.Get());
    camera->GetNode().DestroyImmediate();
    Scene::Get().EndFrame();
    EXPECT_EQ(Camera::Main(), second.Get());
}

}  // namespace
}  // namespace torv
