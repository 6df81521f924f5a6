#pragma once
/// A character speaks a few lines: its portrait and name at the left, the words typing out in a
/// bubble. A tap goes on to the next line; after the last the screen calls back and closes.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/events/ui_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/task/task.h"
#include "ui/core/base_ui.h"

namespace torv {
class ClipPlayer;
class Text;
}  // namespace torv

namespace torv::ui {

class TypeWriterEffect;

class TalkUI final : public BaseUI {
public:
    /// Taps within this long of a line's appearance are ignored (real time).
    static constexpr float DIALOG_SWITCH_DELAY = 0.3f;
    static constexpr std::string_view kInClip = "talkui_dialog_in_left";
    static constexpr std::string_view kOutClip = "talkui_dialog_out_left";
    static constexpr float kOutSeconds = 0.25f;
    /// The dialog's place at the screen's foot and its height, with the speaker (canvas units).
    static constexpr float kDialogBottom = 24, kDialogHeight = 380;
    /// Where the dialog stands while the camp's bar (132 high) lies at the screen's foot with no
    /// dialog over it: on the bar, so that the name's ribbon leaves the bar's words alone.
    static constexpr float kOverBarBottom = 136;
    /// The screen of the camp's bar at the board's foot.
    static constexpr std::string_view kFootBarClass = "WorldStatusUI";
    /// Room between the speaker and what it keeps clear of, and the currency bar's height at the
    /// top that the dialog never reaches into while the bar is in sight.
    static constexpr float kHoleGap = 12, kTopBarHeight = 100;
    /// The screen of the currency bar at the top.
    static constexpr std::string_view kTopBarClass = "CurrencyUI";
    /// Where the dialog's foot stands, out of `places` (from the screen's foot) tried in order: the
    /// first at which its drawn `parts` (measured with its foot at 0) cover neither the lesson's
    /// `hole` nor anything of `presses`, what the player is to press on the screen under the
    /// speaker. Where every place covers some press, the first hiding the least of them, the
    /// presses it covers summed by their size (a dialog's close before its main button); a place
    /// that covers the hole is taken only when every place does, and then the first.
    static float ChooseBottom(std::span<const float> places, std::span<const Rect> parts,
                              const std::optional<Rect>& hole, std::span<const Rect> presses);
    /// How far the dialog stands above the screen's foot.
    float Lift() const { return _placedBottom < 0 ? 0 : _placedBottom - kDialogBottom; }

    /// The tutorial banner that a talk waits for while it is closing.
    static constexpr std::string_view kBannerClass = "GuideHeadUpUI";

    TalkUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(60);
    }

    int GetTalkIndex() const { return _talkIndex; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsWaiting() const { return _waiting; }
    /// The line is still typing itself out.
    bool IsTyping() const;
    /// The whole line on the label.
    std::string GetShownText() const;

    void OnTap();
    /// A press beside the speaker and her words on the last line ends the talk at once. Once the
    /// talk has called back, that press and those made while the talk went away go on to what the
    /// lesson then points at, when they lie on it (a finger still down carries on there, one that
    /// has come up taps it), so that the first tap on the thing Moss spoke of is not spent on her.
    void OnPress(const EventSystemData& e);
    void OnCloseUI(const core::CloseUIEvent& e);

protected:
    /// (line keys, avatar icon name, speaker name key, callback or none).
    void OnOpen(const UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    static Task<> WaitForBanner(Ref<TalkUI> self);
    void Initialize();
    /// Stands the dialog where it leaves the lesson's hole and the buttons of the screen under it
    /// in sight.
    void KeepClear();
    /// What the player is to press on the screens under the speaker, from the screen's lower left.
    std::vector<Rect> PressTargets() const;
    /// A part's rectangle in this screen's coordinates, from the screen's lower left.
    Rect BoxOnScreen(const RectTransform& part) const;
    /// The camp's bar is at the screen's foot, with no dialog over it.
    static bool FootBarInSight();
    /// The currency bar stands at the top, at least in part.
    static bool TopBarInSight();
    void StopWaiting();
    void ShowLine(int index);
    void Finish();
    static Task<> FinishRoutine(Ref<TalkUI> self);
    void PassPressesOn();

    struct Press {
        int id = 0;
        glm::vec2 at{0};
    };
    /// The press beside the dialog that ended the talk, and those made while it went away.
    std::vector<Press> _presses;

    Ref<ClipPlayer> _dialogAnimation;
    std::function<void()> _callback;
    double _lastDisplayTime = 0;
    bool _finished = false;
    bool _isInitialized = false;
    bool _waiting = false;
    UIParams _params;
    std::vector<std::string> _talkTexts;
    int _talkIndex = 0;
    std::string _talkAvatar;
    std::string _talkName;
    Ref<Text> _text;
    Ref<TypeWriterEffect> _typeWriter;
    /// Keeps the clip bundle open while the screen lives.
    std::shared_ptr<const void> _clips;
    /// The dialog's bottom as last placed; below 0 before the first placing.
    float _placedBottom = -1;
};

}  // namespace torv::ui
