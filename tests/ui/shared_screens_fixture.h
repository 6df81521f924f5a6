/*
 * Gives tests a scene in which the shared screens can be opened from small XML templates. SetUp
 * packs the templates into a bundle, lets the base fixture start the scene and the managers, and
 * then starts the motions and registers each screen class on its template. Tests advance time with
 * Frame or FrameFor, which tick the motions before the base's Step. Press and the button points
 * work together with the message box template, whose layout they repeat.
 */
#pragma once
/// The screen scene with small templates of the shared screens: the node paths their code reads
/// and nothing else (the message box's serves the quit question too), registered as the game
/// registers them, and frames that also run the motions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/motion/motion_manager.h"
#include "engine/canvas/text.h"
#include "ui/core/screen_type.h"
#include "ui/core/ui_components.h"
#include "ui/core/ui_manager.h"
#include "ui/screen_fixture.h"

namespace torv::ui::test {

// The second part of each address must equal a name that SetUp adds to the ui/screens_test bundle.
inline const core::AssetUri kToastUri("ui/screens_test", "toast");
inline const core::AssetUri kBigToastUri("ui/screens_test", "big_toast");
inline const core::AssetUri kMessageBoxUri("ui/screens_test", "message_box");
inline const core::AssetUri kCountDownUri("ui/screens_test", "count_down");
inline const core::AssetUri kTalkUri("ui/screens_test", "talk");
inline const core::AssetUri kLoaderUri("ui/screens_test", "loader");
inline const core::AssetUri kCoverUri("ui/screens_test", "cover");

/// Canvas points of the message box's buttons.
inline constexpr glm::vec2 kFirstButton{-150, -200};
// Repeats the anchoredPosition of Button2 in kMessageBoxXml, so the two must change together. Tap
// adds the screen's centre: (150, -200) becomes the pointer position (510, 440).
inline constexpr glm::vec2 kSecondButton{150, -200};
// Lies on CloseButton, which spans 80 by 80 around (250, 250) and so reaches from 210 to 290 on
// both axes.
inline constexpr glm::vec2 kCloseButton{250, 250};

class ScreensFixture : public ScreenFixture {
protected:
    // The node name Value is also the path by which the toasts' words are read back, here and in
    // the toast tests.
    static constexpr std::string_view kToastXml = R"(<Template><Node name="toast">
        <RectTransform sizeDelta="500,80"/><Image/>
        <Node name="Value"><RectTransform sizeDelta="480,60"/><Text/></Node></Node></Template>)";
    static constexpr std::string_view kBigToastXml = R"(<Template><Node name="big_toast">
        <RectTransform sizeDelta="600,200"/><CanvasGroup/>
        <Node name="Text"><RectTransform sizeDelta="600,80"/><Text/></Node>
        <Node name="SubText"><RectTransform sizeDelta="600,40"/><Text/></Node></Node></Template>)";
    // NameText occurs twice, at Dialog/Name/NameText and at Dialog/NameText, and only the full
    // path tells them apart. The icons sit at the centre of their buttons, right where Press taps,
    // so their raycastTarget is off to let the tap reach the button's own Image.
    static constexpr std::string_view kMessageBoxXml = R"(<Template><Node name="message_box">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
        <Node name="Dialog"><RectTransform sizeDelta="600,600"/>
          <Node name="Name"><Node name="NameText"><RectTransform sizeDelta="400,60"/><Text/></Node></Node>
          <Node name="NameText"><Text/></Node>
          <Node name="Desc"><RectTransform sizeDelta="500,200"/>
            <Node name="Text"><RectTransform sizeDelta="500,80"/><Text/></Node>
            <Node name="UIActor"><RectTransform sizeDelta="100,100"/></Node>
            <Node name="Image"><RectTransform sizeDelta="100,100"/><Image/></Node></Node>
          <Node name="CloseButton"><RectTransform sizeDelta="80,80" anchoredPosition="250,250"/><HitArea/><Button/></Node>
          <Node name="Button">
            <Node name="Button1"><RectTransform sizeDelta="200,100" anchoredPosition="-150,-200"/><Image/><Button/>
              <Node name="Image"><RectTransform sizeDelta="40,40"/><Image raycastTarget="false"/></Node>
              <Node name="TitleText"><RectTransform sizeDelta="180,60"/><Text/></Node></Node>
            <Node name="Button2"><RectTransform sizeDelta="200,100" anchoredPosition="150,-200"/><Image/><Button/>
              <Node name="Image"><RectTransform sizeDelta="40,40"/><Image raycastTarget="false"/></Node>
              <Node name="TitleText"><RectTransform sizeDelta="180,60"/><Text/></Node></Node>
          </Node></Node></Node></Template>)";
    static constexpr std::string_view kCountDownXml = R"(<Template><Node name="count_down">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="Content"><CanvasGroup/>
          <Node name="IconImage"><RectTransform sizeDelta="80,80"/><Image/></Node>
          <Node name="TimeText"><RectTransform sizeDelta="400,200"/><ClipPlayer/><Text/></Node></Node>
        </Node></Template>)";
    // The HitArea on the stretched root takes a tap anywhere on the screen. Only LeftName has a
    // Text below it, so a test that reads the right-hand name needs one added here.
    static constexpr std::string_view kTalkXml = R"(<Template><Node name="talk">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/><HitArea/>
        <Node name="FadeOutBg"/>
        <Node name="Dialog"><ClipPlayer/>
          <Node name="Text"><RectTransform sizeDelta="400,200"/><Text/><TypeWriterEffect/></Node>
          <Node name="LeftAvatar"><Image/></Node><Node name="RightAvatar"><Image/></Node>
          <Node name="LeftDeco"/><Node name="RightDeco"/>
          <Node name="LeftName"><Node name="Text"><Text/></Node></Node><Node name="RightName"/>
        </Node></Node></Template>)";
    static constexpr std::string_view kLoaderXml = R"(<Template><Node name="loader">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="LoadingSlider"><RectTransform sizeDelta="400,40"/><Slider/></Node>
        <Node name="LoadingTips"><RectTransform sizeDelta="600,80"/><Text/></Node>
        <Node name="Version"><RectTransform sizeDelta="200,30"/><Text/></Node></Node></Template>)";
    // A bare full-screen root that stands in for ReadyUI and LoadingUI, and for the arrow in the
    // toast tests. Nodes added here appear in all three.
    static constexpr std::string_view kCoverXml = R"(<Template><Node name="cover">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/></Node></Template>)";

    void SetUp() override {
        BundleWriter screens;
        screens.Add("toast", AssetKind::Template, kToastXml);
        screens.Add("big_toast", AssetKind::Template, kBigToastXml);
        screens.Add("message_box", AssetKind::Template, kMessageBoxXml);
        screens.Add("count_down", AssetKind::Template, kCountDownXml);
        screens.Add("talk", AssetKind::Template, kTalkXml);
        screens.Add("loader", AssetKind::Template, kLoaderXml);
        screens.Add("cover", AssetKind::Template, kCoverXml);
        // Bundles are added before the base set-up, which brings up the assets. One added after it
        // would come too late for that step.
        _extraBundles.emplace_back("ui/screens_test", std::move(screens));
        // The interface's pictures: present, though empty here, as the message box's looks name it.
        _extraBundles.emplace_back("art/ui", BundleWriter());
        // The screens' effects, as bare nodes.
        BundleWriter effects;
        effects.Add("eff_loading", AssetKind::Template, R"(<Template><Node name="eff_loading"/></Template>)");
        effects.Add("eff_common_reward", AssetKind::Template,
                    R"(<Template><Node name="eff_common_reward"/></Template>)");
        _extraBundles.emplace_back("sfx/common", std::move(effects));
        RegisterUIComponents();  // before the templates are read
        ScreenFixture::SetUp();
        core::MotionManager::Startup();
        // Registration follows the base set-up because that clears the registry. The last two
        // flags are openMore and permanent, both false when left out: MessageBoxUI has neither,
        // TalkUI is only permanent, and the toasts and LoadingUI are both.
        Register("ToastUI", kToastUri, UIDepthMode::Top, 20, true, true);
        Register("ToastBigUI", kBigToastUri, UIDepthMode::Top, 20, true, true);
        Register("MessageBoxUI", kMessageBoxUri, UIDepthMode::Top, 30);
        Register("CountDownUI", kCountDownUri, UIDepthMode::Top, 0, false, true);
        Register("TalkUI", kTalkUri, UIDepthMode::Top, 60, false, true);
        Register("LoaderUI", kLoaderUri, UIDepthMode::Top, 0, false, true);
        Register("ReadyUI", kCoverUri, UIDepthMode::Top, 80, false, true);
        Register("LoadingUI", kCoverUri, UIDepthMode::Top, 50, true, true);
    }

    void TearDown() override {
        // The reverse of SetUp's order. The base TearDown still runs one Step, which does not tick
        // the motions, so they can be stopped before it.
        core::MotionManager::Shutdown();
        ScreenFixture::TearDown();
    }

    /// A frame of the host with the motions.
    static void Frame(double dt = Clock::kFrameStep) {
        // Motions move first, so the screen manager, the scene and the tweens see their result
        // within the same frame.
        core::MotionManager::Tick(static_cast<float>(dt));
        Step(dt);
    }
    static void FrameFor(double seconds) {
        // Adding up frame steps leaves small rounding errors, and the 1e-9 keeps them from costing
        // one frame too many. A time that is no multiple of the step is rounded up. StepFor from
        // the base also advances time, but leaves the motions standing.
        for (double t = 0; t < seconds - 1e-9; t += Clock::kFrameStep) Frame();
    }
    /// The words of the small toasts on screen, oldest first.
    static std::vector<std::string> ToastTexts() {
        std::vector<std::string> texts;
        // The class is looked up by name, so this header needs no toast header, but ToastUI must
        // be a known screen type as the result is dereferenced. Closed toasts are not filtered
        // out, unlike in ToastTest::Shown.
        for (const auto& toast : UIManager::FindAllUI(*ScreenTypes::Find("ToastUI")))
            texts.push_back(toast->GetComponent<Text>("Value")->GetText());
        return texts;
    }
    /// A tap, then long enough for a delayed click to fire.
    static void Press(glm::vec2 at) {
        // Tap sends the press and the release at once with no frame between them. Whatever the
        // click sets going needs the frames that follow.
        Tap(at.x, at.y);
        FrameFor(0.2);
    }
};

}  // namespace torv::ui::test
