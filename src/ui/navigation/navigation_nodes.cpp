/*
 * Runs the buttons of the navigation bar and the folder that groups the small ones. A normal node
 * passes taps to its callback and hands checks and disposal on to its checkers. The folder reacts
 * to visibility events from those checkers: it shows itself while a tested button is active and
 * reapplies its fold state. Opening or closing tweens one value that drives both the background's
 * height and the content's alpha, and each tick fits the content above the button below and then
 * resizes the background.
 */
#include "ui/navigation/navigation_nodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/audio/audio_manager.h"
#include "core/framework/events/ui_events.h"
#include "design_data/constants/configure.h"
#include "engine/anim/tween.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "engine/storage/preferences.h"
#include "save/storage/preference_key.h"
#include "ui/helpers/activity_config_helper.h"
#include "ui/helpers/ui_helper.h"

namespace torv::ui {

using design_data::Configure;

// --- Normal node ----------------------------------------------------------------------------------

NavigationNormalNode::NavigationNormalNode(Ref<Node> master, std::function<void()> callback,
                                           const core::IAssetUri* clickAudioUri, bool isInFolderAndHasRedDot)
    : NavigationBaseNode(std::move(master)),
      IsInFolderAndHasRedDot(isInFolderAndHasRedDot),
      _callback(std::move(callback)) {
    if (_callback)
        UIHelper::AddClickEvent(Master, this, [this] { OnClick(); }, clickAudioUri, EventSystemType::ClickAnim);
}

void NavigationNormalNode::OnClick() {
    if (_callback) _callback();
}

void NavigationNormalNode::Check() {
    if (VisibleChecker) VisibleChecker->Check();
    if (RedDotChecker) RedDotChecker->Check();
    if (SpecialChecker) SpecialChecker->Check();
}

void NavigationNormalNode::Dispose() {
    // Ends the bus subscriptions of bound checkers. The checkers themselves live on until the node
    // is destroyed.
    if (VisibleChecker) VisibleChecker->Dispose();
    if (RedDotChecker) RedDotChecker->Dispose();
    if (SpecialChecker) SpecialChecker->Dispose();
}

// --- Folder background ----------------------------------------------------------------------------

void NavigationFolderBg::Describe(ComponentFields<NavigationFolderBg>& fields) {
    fields.Field("reference", &NavigationFolderBg::_reference)
        .Field("target", &NavigationFolderBg::_target)
        .Field("minHeight", &NavigationFolderBg::_minHeight);
}

void NavigationFolderBg::SetVValue(float value) {
    // The back easing dips below 0 and rises above 1 on its way. The dip is cut off at 0, while
    // the rise is let through up to 1.5.
    _vValue = std::clamp(value, 0.0f, 1.5f);
}

void NavigationFolderBg::UpdateSize() {
    if (!_reference || !_target) return;
    // The reference may be scaled down to fit its column; the backing follows its drawn height.
    const float span = _reference->GetSize().y * _reference->GetNode().GetLocalScale().y - _minHeight;
    // With a closed height of 100 and a drawn reference of 500 the span is 400: a value of 0.5
    // gives 300, and an overshoot of 1.1 gives 540. A reference shorter than the closed height
    // makes the span negative, and the outer max then holds the height at 100.
    const float height = std::max(_minHeight, _minHeight + span * _vValue);
    if (std::abs(height - _target->GetSize().y) >= std::numeric_limits<float>::min()) _target->SetHeight(height);
}

// --- Folder ---------------------------------------------------------------------------------------

NavigationFolderNode::NavigationFolderNode(Ref<Node> master) : NavigationBaseNode(std::move(master)) {
    _content = UIHelper::FindChild(Master, "Content");
    _group = UIHelper::GetComponent<CanvasGroup>(_content);
    _folderBg = UIHelper::GetComponent<NavigationFolderBg>(Master, "BgImage");
    _btnOpen = UIHelper::FindChild(Master, "OpenButton");
    _btnClose = UIHelper::FindChild(Master, "Content/CloseButton");
    // The button below is a sibling of the folder, so it is looked up from the parent. Without it
    // the content is never rescaled.
    if (const Ref<Node> parent = Master->GetParent()) _below = UIHelper::FindChild(parent, "Chain");
    UIHelper::AddClickEventToChild(Master, "OpenButton", this, PlainCallback([this] { Open(); }), nullptr,
                                   EventSystemType::ClickAnim);
    UIHelper::AddClickEventToChild(Master, "Content/CloseButton", this, PlainCallback([this] { Close(); }), nullptr,
                                   EventSystemType::ClickAnim);
    // Must be paired with the `UnRegister` in `Dispose`, which has to run before the node is
    // destroyed.
    core::EventManager::Register(this, &NavigationFolderNode::OnVisibleChange);
}

void NavigationFolderNode::Dispose() {
    core::EventManager::UnRegister(this, &NavigationFolderNode::OnVisibleChange);
}

void NavigationFolderNode::OnTick(float) {
    // The fit comes first, so that a scale it changes is already set when the background measures
    // its reference.
    FitAboveTheButtonBelow();
    if (_folderBg) _folderBg->UpdateSize();
}

void NavigationFolderNode::FitAboveTheButtonBelow() {
    if (!_content || !_below) return;
    const Ref<RectTransform> content = _content->Get<RectTransform>();
    const Ref<RectTransform> below = _below->Get<RectTransform>();
    // The content hangs from its top, so that its top stays put while it scales.
    const auto corners = content->GetWorldCorners();
    const float scale = _content->GetLocalScale().y;
    // Dividing by the current scale gives the full height, so the result does not depend on the
    // last fit. Drawn 400 high at scale 0.8, the content is 500 at full size; with 450 of room the
    // fit is 0.9.
    const float height = (corners[1].y - corners[0].y) / scale;
    const float room = corners[1].y - below->GetWorldCorners()[1].y;
    if (height <= 0 || room <= 0) return;
    const float fit = std::clamp(room / height, kLeastScale, 1.0f);
    // Tiny differences are ignored, so rounding does not rewrite the scale on every tick.
    if (std::abs(fit - scale) > kScaleStep) _content->SetLocalScale(glm::vec3(fit, fit, 1));
}

void NavigationFolderNode::OnVisibleChange(const core::NavigationVisibleChangeEvent&) {
    CheckShow();
}

void NavigationFolderNode::CheckShow() {
    if (!Master) return;
    for (std::size_t i = 1; i < ContainedItemPathes.size(); ++i) {
        const Ref<Node> item = UIHelper::FindChild(Master, ContainedItemPathes[i]);
        // Tests the item's own flag, not its parents', so a button inside the closed, inactive
        // content still keeps the folder shown.
        if (item && item->IsActiveSelf()) {
            Master->SetActive(true);
            FoldSwitch(_isOpen, false);
            return;
        }
    }
    Master->SetActive(false);
}

void NavigationFolderNode::FoldSwitch(bool isOpen, bool isAnim) {
    UIHelper::SetActive(_btnOpen, !isOpen);
    UIHelper::SetActive(_btnClose, isOpen);
    UIHelper::SetActive(_content, isOpen);
    const float end = isOpen ? 1.0f : 0.0f;
    if (isAnim && _content && _folderBg) {
        Ref<NavigationFolderBg> bg = _folderBg;
        Ref<CanvasGroup> group = _group;
        // Starts from the current value, so a tap during the animation turns it around without a
        // jump. The handles are captured by copy and tested on each step, so the tween does not
        // reach back into the folder node.
        Tween::Value<float>(*_content, _folderBg->VValue(), end, kFoldSeconds, [bg, group](const float& v) {
            if (bg) bg->SetVValue(v);
            if (group) group->SetAlpha(v);
        }).Ease(Ease::InOutBack);
    } else {
        if (_folderBg) _folderBg->SetVValue(end);
        if (_group) _group->SetAlpha(end);
    }
    auto& prefs = Preferences::Main();
    // Written once, the first time the folder is laid out open. As `_isOpen` starts true,
    // `CheckShow` can reach this without a tap.
    if (isOpen && prefs.GetInt(save::PreferenceKey::FolderOpen, 0) == 0)
        prefs.SetInt(save::PreferenceKey::FolderOpen, 1);
}

void NavigationFolderNode::Open() {
    // A repeated call neither restarts the tween nor plays the sound again.
    if (_isOpen) return;
    _isOpen = true;
    FoldSwitch(true, true);
    AudioHelper::PlayRandom(Configure::Audio::DialogOpenSlimUris);
}

void NavigationFolderNode::Close() {
    if (!_isOpen) return;
    _isOpen = false;
    FoldSwitch(false, true);
    core::AudioManager::PlaySound(&Configure::Audio::DialogCloseCommonUri);
}

}  // namespace torv::ui
