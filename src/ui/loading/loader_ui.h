#pragma once
/// The start-up loading screen: the title picture, a bar that follows the preloading, the
/// version, and a tip that changes every few seconds once the tables are in.
#include <string>
#include <vector>

#include "core/framework/events/app_events.h"
#include "engine/task/task.h"
#include "ui/core/base_ui.h"

namespace torv {
class Slider;
class Text;
}  // namespace torv

namespace torv::ui {

class LoaderUI final : public BaseUI {
public:
    /// The bar never shows less.
    static constexpr float MinProgress = 0.134f;
    static constexpr int MaxTipsCount = 64;
    /// Seconds between tips.
    static constexpr float TipInterval = 8.0f;
    /// The phone shell's class that owns the native splash logo.
    static constexpr std::string_view kSplashLogoClass = "com.quillo.boot.SplashLogo";

    LoaderUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(0);
    }

    /// Asks the phone shell to take its own splash logo away.
    static void HideSplashLogo();
    /// A developer aid: opens the screen, fills the tips, and closes it when Escape goes down.
    static void DebugReview();

    /// The tips in showing order, drawn from `texts` (at most `MaxTipsCount`), starting at the
    /// `start`-th and taking each next one at that position of the shrinking list.
    static std::vector<std::string> ShuffleTips(std::vector<std::string> texts, int start);

    float GetProgress() const;
    const std::vector<std::string>& GetTips() const { return _tips; }
    int GetTipsIndex() const { return _tipsIndex; }

    void OnLoaderEvent(const core::LoaderEvent& e);
    void OnLoadConfigFinished(const core::LoadConfigFinishedEvent& e);

protected:
    void OnOpen(const UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    static Task<> DebugReviewRoutine();
    void SetProgress(float value);
    void ShowNextTip();

    Ref<Slider> _loadingBar;
    Ref<Text> _loadingTips;
    std::vector<std::string> _tips;
    int _tipsIndex = -1;
    float _lastTime = 0;
};

}  // namespace torv::ui
