#pragma once
/// A clean scene for each test, and a frame that runs the engine's steps in the application's order.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/gui/gui_pass.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"

namespace torv::test {

inline void RunFrame(double dt = Clock::kFrameStep) {
    Clock::BeginFrame(dt);
    Routines::ResumeFrame();
    Scene::Get().Update(Clock::DeltaTime());
    Scene::Get().LateUpdate(Clock::DeltaTime());
    Routines::ResumeEndOfFrame();
    Scene::Get().EndFrame();
}

inline void RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        Routines::Clear();
        Scene::Get().Clear();
        Scene::Get().EndFrame();
        // The GUI's last pass is drawn over every frame until the next pass: the pass over the
        // emptied scene draws nothing, as the game's next frame does.
        gui::GuiPass::Run(0, Screen::GetSize());
        Clock::Reset(1'800'000'000.0, 0);
        Clock::SetTimeScale(1);
        Faults::Reset();
    }
};

}  // namespace torv::test
