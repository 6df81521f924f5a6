#pragma once
/// A scene for screen tests: the root canvas with its three layer canvases over a 720 x 1280
/// screen, a bundle of small screen templates, the screen manager started, and frames that run
/// the manager, the tweens and the routines in the application's order on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets/asset_fixture.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "engine/anim/tween.h"
#include "engine/app/engine_components.h"
#include "engine/canvas/canvas.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::ui::test {

using Lines = std::vector<std::string>;

/// Templates of the test bundle.
inline const core::AssetUri kPanelUri("ui/uifw_test", "uifw_panel");
inline const core::AssetUri kDialogUri("ui/uifw_test", "uifw_dialog");
inline const core::AssetUri kMissingUri("ui/uifw_test", "uifw_missing");

/// Writes what the screens and the bus report.
struct EventLog : Object {
    Lines* log = nullptr;
    void OnOpen(const core::OpenUIEvent& e) { log->push_back("OpenUIEvent " + std::string(e.UIType->name)); }
    void OnOpenAnimEnd(const core::OpenUIAnimEndEvent& e) {
        log->push_back("OpenUIAnimEndEvent " + std::string(e.UIType->name) + (e.ClosedEarly ? " closed early" : ""));
    }
    void OnClose(const core::CloseUIEvent& e) { log->push_back("CloseUIEvent " + std::string(e.UIType->name)); }
    void OnCloseAnimEnd(const core::CloseUIAnimEndEvent& e) {
        log->push_back("CloseUIAnimEndEvent " + std::string(e.UIType->name));
    }
};

class ScreenFixture : public torv::test::AssetFixture {
protected:
    static constexpr std::string_view kPanelXml = R"(<Template><Node name="uifw_panel">
        <RectTransform sizeDelta="720,1280"/></Node></Template>)";
    /// A dialog as every dialog template is: a root image for the backdrop, a "Dialog" panel.
    static constexpr std::string_view kDialogXml = R"(<Template><Node name="uifw_dialog">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
        <Node name="Dialog"><RectTransform sizeDelta="400,300"/>
          <Node name="Confirm"><RectTransform sizeDelta="160,80"/><HitArea/><Button/></Node>
          <Node name="Plain"><RectTransform sizeDelta="160,80" anchoredPosition="0,-120"/><HitArea/></Node>
        </Node></Node></Template>)";

    void SetUp() override {
        BundleWriter screens;
        screens.Add("uifw_panel", AssetKind::Template, kPanelXml);
        screens.Add("uifw_dialog", AssetKind::Template, kDialogXml);
        _extraBundles.emplace_back("ui/uifw_test", std::move(screens));
        RegisterEngineComponents();
        AssetFixture::SetUp();
        Input::Reset();
        EventSystem::SetEnabled(true);
        Screen::Set({720, 1280}, 1);
        Screen::SetSafeArea({0, 0, 720, 1280});
        auto eye = Node::Create("Main Camera");
        eye->SetLocalPosition(glm::vec3(0, 0, -10));
        eye->Add<Camera>()->SetOrthographicSize(6.4f);
        CreateRootCanvas();
        core::EventManager::Startup();
        UIRegistry::Clear();
        UIManager::Startup();
        UIQueueHelper::Clear();
        UIAnimController::Reset();
        events.log = &log;
        core::EventManager::Register(&events, &EventLog::OnOpen);
        core::EventManager::Register(&events, &EventLog::OnOpenAnimEnd);
        core::EventManager::Register(&events, &EventLog::OnClose);
        core::EventManager::Register(&events, &EventLog::OnCloseAnimEnd);
    }

    void TearDown() override {
        UIQueueHelper::Clear();
        UIManager::Shutdown();
        Step();
        UIRegistry::Clear();
        core::EventManager::Startup();
        Input::Reset();
        EXPECT_EQ(Faults::Count(), 0);
        AssetFixture::TearDown();
    }

    /// Registers a test screen class on one of the test templates.
    static void Register(std::string_view className, const core::AssetUri& uri, UIDepthMode mode, int depth,
                         bool openMore = false, bool permanent = false) {
        UIRegistry::Register(className, UIDescriptor(uri, openMore, false, permanent, mode, depth));
    }

    /// One frame in the host's order.
    static void Step(double dt = Clock::kFrameStep) {
        Bundles::Update();
        core::AssetManager::GetInstance().Update();
        core::OldAssetManager::Update();
        Clock::BeginFrame(dt);
        Routines::ResumeFrame();
        UIManager::Tick(Clock::DeltaTime());
        Scene::Get().Update(Clock::DeltaTime());
        Tweens::Update(Clock::DeltaTime(), Clock::UnscaledDeltaTime());
        Scene::Get().LateUpdate(Clock::DeltaTime());
        Routines::ResumeEndOfFrame();
        Scene::Get().EndFrame();
    }
    static void StepFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += Clock::kFrameStep) Step();
    }

    /// A tap at canvas coordinates (the origin is the screen's centre).
    static void Tap(float x, float y) {
        Canvas::RefreshAll();
        Input::PointerDown(0, {360 + x, 640 + y});
        Input::PointerUp(0, {360 + x, 640 + y});
    }

    Lines log;
    EventLog events;
};

}  // namespace torv::ui::test
