/*
 * Drives three small screens that share little beyond their registration. The quit question closes
 * itself first and leaves a delayed task to save and send the app to the background. The progress
 * error hands its button to a callback from the opener, or closes if there is none. The burst
 * screen has no controls and lives exactly as long as its particle effect.
 */
#include "ui/dialogs/common_dialogs.h"

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/host/torv_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/selectable.h"
#include "player/player_manager.h"
#include "save/storage/archive_system.h"
#include "sdk/device/android_native.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::ui {

using design_data::Configure;

using design_data::Lang;

// The indices 30, 0 and 60 are repeated in the constructors of the three classes.
TORV_REGISTER_UI(QuitUI, UIRow::Top(catalog::ResDefine::UiCommon::QuitUI, 30))
TORV_REGISTER_UI(ErrorContactUsUI, UIRow::Top(catalog::ResDefine::UiCommon::ErrorContactUsUI, 0).Permanent())
TORV_REGISTER_UI(SupperFairyUI, UIRow::Top(catalog::ResDefine::UiCommon::SupperFairyUI, 60))

namespace {
// Shared by the binding in OnOpen and the disabling in OnQuitClick, so both act on the same
// button.
constexpr std::string_view kQuitButton = "Dialog/Button/Button1";
}

void QuitUI::OnOpen(const UIParams&) {
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/NameText", Lang::Get("CommonQuit_Alert_Title"));
    UIHelper::SetText(root, "Dialog/Desc/Text", Lang::Get("CommonQuit_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/Button/Button1/TitleText", Lang::Get("CommonQuit_Alert_BtnConfirm"));
    UIHelper::SetText(root, "Dialog/Button/Button2/TitleText", Lang::Get("CommonQuit_Alert_BtnCancel"));
    AddClickEventToChild(kQuitButton, &QuitUI::OnQuitClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/CloseButton", &QuitUI::OnCloseClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/Button/Button2", &QuitUI::OnCloseClick, &Configure::Audio::ClickUri);
    if (const auto button = GetComponent<Button>(kQuitButton)) button->SetInteractable(true);
}

void QuitUI::OnCloseClick() {
    UIQueueHelper::Close(Ref<BaseUI>(this));
}

void QuitUI::OnQuitClick() {
    // The exchange returns the old value while setting the new one: the first press reads false
    // and goes on, a second reads true and stops here. That keeps the delayed task from being
    // started twice.
    if (std::exchange(_quitting, true)) return;
    UIQueueHelper::Close(Ref<BaseUI>(this));
    if (const auto button = GetComponent<Button>(kQuitButton)) button->SetInteractable(false);
    // Unbound: the dialog is gone by the time the app leaves.
    Routines::Start(QuitAfterDelay());
}

// Static on purpose of lifetime: it touches no member of the dialog, which may be destroyed during
// the 0.4 s wait.
Task<> QuitUI::QuitAfterDelay() {
    co_await Seconds{kQuitDelay};
    core::TorvManager::IsQuit = true;
    // The save comes before the move to the background, since Android may end a background process
    // without further notice. Without an archive system the save is skipped and the app still
    // leaves.
    if (auto* archive = player::PlayerManager::ArchiveSys()) archive->SaveArchive();
    sdk::AndroidNative::Quit::MoveTaskToBack();
}

// The callback is replaced at each opening, so one from an earlier use cannot fire.
void ErrorContactUsUI::OnOpen(const UIParams& paramsList) {
    _callback = params::Action(paramsList, 0);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/TitleText", Lang::Get("GameProgressError_Alert_Title"));
    UIHelper::SetText(root, "Dialog/Desc/Text", Lang::Get("GameProgressError_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/Button/Text", Lang::Get("GameProgressError_Alert_BtnContact"));
    AddClickEventToChild("Dialog/Button", &ErrorContactUsUI::OnButtonClick, &Configure::Audio::ClickUri);
}

void ErrorContactUsUI::OnButtonClick() {
    if (_callback)
        _callback();
    else
        UIManager::CloseUI(Ref<BaseUI>(this));
}

// Closing hangs on the callback given to the particle effect. The lambda holds the Ref and not a
// raw this pointer.
void SupperFairyUI::OnOpen(const UIParams&) {
    const Ref<BaseUI> self(this);
    const auto burst =
        core::SfxManager::PlayParticleSfx(GetUITransform(), &catalog::ResDefine::SfxCommon::EffRareBanner.Uri(), false,
                                          std::nullopt, [self] { UIManager::CloseUI(self); });
    core::AudioManager::PlaySound(&Configure::Audio::EggNest2Appear);
    // Without its burst nothing else would ever close the screen.
    if (!burst) UIManager::CloseUI(self);
}

}  // namespace torv::ui
