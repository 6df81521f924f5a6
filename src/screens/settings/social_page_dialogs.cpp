/*
 * Runs an invitation, a thanks that pays gems and a no-connection notice. Each dialog, on opening,
 * fills its texts from a table of child paths and numeric keys and wires its buttons. The
 * invitation's connect button chooses what follows: the notice without a connection, else the
 * link, and the thanks while the reward is untaken. One flag in the camp's records, read anew at
 * each use, decides both that and which face the connect button shows.
 */
#include "screens/settings/social_page_dialogs.h"

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/core/log.h"
#include "engine/net/open_link.h"
#include "engine/net/reachability.h"
#include "player/camp/home_manager.h"
#include "player/iap/face_book_data_handler.h"
#include "save/records/camp_records.h"
#include "save/records/record_enums.h"
#include "ui/core/ui_configure.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

// The Top row and its 2 match the depth mode and index that the SocialPageDialog constructor sets;
// change them together.
TORV_REGISTER_UI(FaceBookUI, ui::UIRow::Top(catalog::ResDefine::UiHomeFacebook::FaceBookUI, 2))
TORV_REGISTER_UI(FaceBookOKUI, ui::UIRow::Top(catalog::ResDefine::UiHomeFacebook::FaceBookOKUI, 2))
TORV_REGISTER_UI(FaceBookErrUI, ui::UIRow::Top(catalog::ResDefine::UiHomeFacebook::FaceBookErrUI, 2))

namespace {

using design_data::Configure;
using Texts = std::pair<std::string_view, int>;

// Key 537 stands twice because the connect button has a label under each of its two faces. Refresh
// only switches which face is active, so both need their text beforehand.
constexpr Texts kInviteTexts[] = {
    {"Dialog/NameText", 535},
    {"Dialog/Content/Panel/TitleText", 536},
    {"Dialog/Content/Panel/SketchText", 692},
    {"Dialog/ConnectButton/NoConnected/ConnectText", 537},
    {"Dialog/ConnectButton/IsConnected/ConnectText", 537},
};
constexpr Texts kThanksTexts[] = {
    {"Dialog/NameText", 538},
    {"Dialog/Panel/DescribeText", 539},
    {"Dialog/ConfirmButton/ConfirmText", 561},
};
constexpr Texts kNoConnectionTexts[] = {
    {"Dialog/NameText", 540},
    {"Dialog/Panel/DescribeText", 541},
};

/// The gem picture whose place the reward's icons fly from.
constexpr int kGemIconElement = 1910101;

bool IsRewardTaken() {
    return player::HomeManager::GetOtherInfo().IsGetFaceBookReward;
}

}  // namespace

// The paths start from this dialog's own transform, so a table fits only the dialog whose children
// it names.
void SocialPageDialog::SetTexts(std::span<const std::pair<std::string_view, int>> texts) {
    for (const auto& [path, key] : texts) ui::UIHelper::SetText(GetUITransform(), path, design_data::Lang::Get(key));
}

void SocialPageDialog::CloseThroughQueue() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void FaceBookUI::OnOpen(const ui::UIParams&) {
    SetTexts(kInviteTexts);
    Refresh();
    AddClickEventToChild("Dialog/CloseButton", ui::PlainCallback([this] { CloseThroughQueue(); }),
                         &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/ConnectButton", &FaceBookUI::OnBtnConnectClick, &Configure::Audio::ClickUri);
}

void FaceBookUI::Refresh() {
    const bool taken = IsRewardTaken();
    SetActive("Dialog/ConnectButton/NoConnected", !taken);
    SetActive("Dialog/ConnectButton/IsConnected", taken);
}

void FaceBookUI::OnBtnConnectClick() {
    // Tested before anything else: the return keeps the link from being opened and the thanks from
    // being queued while there is no connection.
    if (NetworkReachability::Get() == Reachability::NotReachable) {
        CloseThroughQueue();
        ui::UIQueueHelper::Enqueue<FaceBookErrUI>();
        return;
    }
    std::string error;
    // A link that fails to open is only logged; the thanks below depend on the reward flag alone.
    if (!Links::Open(Configure::FaceBook::URL, error)) Log::Warning("the social page did not open: {}", error);
    if (!IsRewardTaken()) {
        ui::UIQueueHelper::Enqueue<FaceBookOKUI>();
        Refresh();
    }
    CloseThroughQueue();
}

void FaceBookOKUI::OnOpen(const ui::UIParams&) {
    SetTexts(kThanksTexts);
    AddClickEventToChild("Dialog/CloseButton", &FaceBookOKUI::OnBtnClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/ConfirmButton", &FaceBookOKUI::OnBtnClick, &Configure::Audio::ClickUri);
}

// The close button leads here as well as the confirm button, so dismissing the thanks also
// collects the reward.
void FaceBookOKUI::OnBtnClick() {
    player::FaceBookDataHandler::GetFaceBookReward();
    // The node is used without a check, so the dialog's layout must keep this path. Its position
    // is read before the dialog is closed, as the picture belongs to it.
    const Ref<Node> from = FindChild("Dialog/Panel/FirstOK/Image");
    ui::CurrencyHelper::PlayFlyAnimation(core::CurrencyType::Gem, player::FaceBookDataHandler::kRewardGems,
                                         glm::vec2(from->GetWorldPosition()), kGemIconElement);
    CloseThroughQueue();
}

void FaceBookErrUI::OnOpen(const ui::UIParams&) {
    SetTexts(kNoConnectionTexts);
    AddClickEventToChild("Dialog/CloseButton", ui::PlainCallback([this] { CloseThroughQueue(); }),
                         &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/ConfirmButton", ui::PlainCallback([this] { CloseThroughQueue(); }),
                         &Configure::Audio::ClickUri);
}

}  // namespace torv::screens
