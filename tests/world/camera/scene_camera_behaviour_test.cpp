/*
 * Reads a behaviour from template text and checks the Scale it gives itself: the base orthographic
 * size divided by the size of the camera on the node "Main Camera". The fixture pins that shared
 * base to 6.4, so the expected scales are plain ratios. Each test creates cameras and behaviours
 * in a chosen order and then runs whole frames, since the new scale shows only after a frame. The
 * order matters because a behaviour looks for its camera once, when it starts.
 */
#include "world/camera/scene_camera_behaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/fault.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "support/engine_test.h"
#include "world/map/camera_define.h"

namespace torv::world {
namespace {

// No camera size used below gives a scale of 7, so reading 7 means the behaviour has not written
// Scale.
constexpr std::string_view kZoomed = R"(<Template>
  <Node name="Zoomed"><SceneCameraBehaviour Scale="7"/></Node>
</Template>)";

class SceneCameraBehaviourTest : public torv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base size is a static shared with other code, so the old value is put back in
        // TearDown.
        saved = CameraDefine::BaseOrthographicSize;
        CameraDefine::BaseOrthographicSize = 6.4f;
        SceneCameraBehaviour::Register();
    }
    void TearDown() override {
        CameraDefine::BaseOrthographicSize = saved;
        EngineTest::TearDown();
    }
    /// The behaviour as scene content carries it.
    static Ref<SceneCameraBehaviour> FromTemplate() {
        std::vector<ContentError> errors;
        auto zoomed = Template::Parse(kZoomed, "Zoomed.xml", errors);
        EXPECT_TRUE(errors.empty());
        return zoomed->Instantiate()->Get<SceneCameraBehaviour>();
    }
    float saved = 0;
};

TEST_F(SceneCameraBehaviourTest, TheScaleFollowsTheMainCamerasSizeEveryFrame) {
    Camera& camera = *Node::Create("Main Camera")->Add<Camera>();
    camera.SetOrthographicSize(3.2f);
    const Ref<SceneCameraBehaviour> zoom = FromTemplate();
    EXPECT_FLOAT_EQ(zoom->Scale, 7) << "the template's value until the first frame";
    torv::test::RunFrame();
    // 6.4 / 3.2 = 2; with the size at 12.8 further down, 6.4 / 12.8 = 0.5.
    EXPECT_FLOAT_EQ(zoom->Scale, 2);
    camera.SetOrthographicSize(12.8f);  // zoomed out
    torv::test::RunFrame();
    EXPECT_FLOAT_EQ(zoom->Scale, 0.5f);
    EXPECT_EQ(Faults::Count(), 0);
}

TEST_F(SceneCameraBehaviourTest, ItKeepsTheCameraItFoundAtStartAndTheLastScaleWhenThatCameraGoes) {
    const Ref<SceneCameraBehaviour> early = FromTemplate();
    torv::test::RunFrame();  // starts with no camera in the scene
    Ref<Node> cameraNode = Node::Create("Main Camera");
    cameraNode->Add<Camera>()->SetOrthographicSize(3.2f);
    const Ref<SceneCameraBehaviour> late = FromTemplate();
    torv::test::RunFrame();
    EXPECT_FLOAT_EQ(early->Scale, 7) << "a camera made after its start is not its camera";
    EXPECT_FLOAT_EQ(late->Scale, 2);
    cameraNode->DestroyImmediate();
    torv::test::RunFrame();
    EXPECT_FLOAT_EQ(late->Scale, 2);
    // By now one behaviour has run without a camera and the other has lost its own; neither may
    // raise a fault.
    EXPECT_EQ(Faults::Count(), 0);
}

}  // namespace
}  // namespace torv::world
