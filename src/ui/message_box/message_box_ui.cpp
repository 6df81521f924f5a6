/*
 * Fills one dialog from a descriptor and reports which of its two buttons was pressed. OnOpen
 * takes the descriptor and passes on to Fill, which sets the texts, buttons and picture; the two
 * button handlers then go through Answer, while the close button leaves without calling back.
 * OnOpen also remembers whether the popup queue opened the box, because Close has to leave by the
 * same route.
 */
#include "ui/message_box/message_box_ui.h"

#include "catalog/item_ids.h"
#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/ui_actor_fit.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::ui {

using design_data::Configure;

namespace {

constexpr std::string_view kTitle = "Dialog/Name/NameText";
constexpr std::string_view kDescGroup = "Dialog/Desc";
constexpr std::string_view kDesc = "Dialog/Desc/Text";
constexpr std::string_view kActor = "Dialog/Desc/UIActor";
constexpr std::string_view kImage = "Dialog/Desc/Image";
constexpr std::string_view kClose = "Dialog/CloseButton";
constexpr std::string_view kButtonRow = "Dialog/Button";
constexpr std::string_view kButton1 = "Dialog/Button/Button1";
constexpr std::string_view kButton2 = "Dialog/Button/Button2";

void RebuildLayout(const Ref<Node>& node) {
    if (node) LayoutRebuilder::Rebuild(*node);
}

/// Puts the picture of an element, creature or box into the slot; false when there is none to
/// put, so that the description closes up instead of keeping an empty slot.
bool PlaceActor(const Ref<Node>& slot, int id) {
    const Ref<Node> actor = UIHelper::SetAnyActorUIElement(id, slot, {}, 1, UIHelper::UIActorAnchorType::Normal);
    if (actor && catalog::ItemIds::IsNpc(id)) FitActorInSlot(actor);
    return static_cast<bool>(actor);
}

}  // namespace

TORV_REGISTER_UI(MessageBoxUI, UIRow::Top(catalog::ResDefine::UiCommon::MessageBoxUI, 30))

void MessageBoxUI::OnOpen(const UIParams& paramsList) {
    // The descriptor may come as a shared pointer, which is kept, or by value, which is copied
    // into a new shared one. The pointer form of any_cast gives null on another type instead of
    // throwing, so the type must match exactly: a shared_ptr to a non-const descriptor fits
    // neither branch.
    if (const auto* shared =
            paramsList.empty() ? nullptr : std::any_cast<std::shared_ptr<const MessageBoxDescriptor>>(&paramsList[0]))
        _boxDescriptor = *shared;
    else if (const auto* value = paramsList.empty() ? nullptr : std::any_cast<MessageBoxDescriptor>(&paramsList[0]))
        _boxDescriptor = std::make_shared<const MessageBoxDescriptor>(*value);
    _inQueue = params::Value<bool>(paramsList, 1, false);
    // Fill dereferences the descriptor without a check, so it may run only once there is one.
    if (_boxDescriptor) Fill();
}

void MessageBoxUI::Fill() {
    const Ref<Node> root = GetUITransform();
    const MessageBoxDescriptor& box = *_boxDescriptor;
    UIHelper::SetText(root, kTitle, box.Title());
    UIHelper::SetText(root, kDesc, box.Desc());
    RebuildLayout(FindChild(kDescGroup));
    RebuildLayout(FindChild(kButtonRow));
    AddClickEventToChild(kClose, &MessageBoxUI::OnBtnCloseClick, &Configure::Audio::ClickUri);

    FillButton(kButton1, box.Button1(), &MessageBoxUI::OnBtnConfirmClick);
    if (const auto& button2 = box.Button2(); !button2) {
        SetActive(kButton2, false);
    } else {
        SetActive(kButton2, true);
        FillButton(kButton2, *button2, &MessageBoxUI::OnBtnCancelClick);
        // The second button's text and icon are set after the row's first layout, so the row is
        // measured again.
        RebuildLayout(FindChild(kButtonRow));
    }

    const Ref<Node> actor = FindChild(kActor);
    // An actor id of 1 or more wins over a special image. Id 0 with an image shows the image, and
    // id 0 without one hides the slot.
    if (box.ActorId() >= 1) {
        SetActive(actor, PlaceActor(actor, box.ActorId()));
    } else if (const auto& image = box.SpecialImageUri()) {
        SetActive(actor, true);
        UIHelper::SetSimpleSpriteActorUIElement(*image, actor, {}, 1,
                                                UIHelper::SimpleSpriteActorRevealBenchmarkMode::ModeLangSide);
    } else {
        SetActive(actor, false);
    }
    // The picture slot is switched on or off after the first layout of this group, so only this
    // pass gives the description its final size.
    RebuildLayout(FindChild(kDescGroup));
}

// Serves both buttons; the member pointer decides what a click does. A missing button node is
// skipped silently.
void MessageBoxUI::FillButton(std::string_view path, const MessageButtonItem& item, void (MessageBoxUI::*handler)()) {
    const Ref<Node> button = FindChild(path);
    if (!button) return;
    const Ref<Node> icon = UIHelper::FindChild(button, "Image");
    SetActive(icon, item.IsIconShow());
    if (const auto& sprite = item.Icon()) UIHelper::ReplaceSprite(UIHelper::GetComponent<Image>(icon), false, &*sprite);
    UIHelper::ReplaceSprite(UIHelper::GetComponent<Image>(button), false, &item.Bg());
    UIHelper::SetText(button, "TitleText", item.Text(), item.FontStyle());
    MessageBoxUI* owner = this;
    UIHelper::AddClickEvent(
        button, this, [owner, handler] { (owner->*handler)(); }, &Configure::Audio::ClickUri,
        EventSystemType::ClickAnim);
    RebuildLayout(button);
}

void MessageBoxUI::Close() {
    const Ref<BaseUI> self(this);
    if (_inQueue)
        UIQueueHelper::Close(self);
    else
        UIManager::CloseUI(self);
}

// Keeps its own share of the descriptor, so the callback can still be read after Close. A box
// without a callback just closes.
void MessageBoxUI::Answer(MessageBoxButton button) {
    // The box closes first, so a queued one has already made way when the caller hears the answer.
    const auto box = _boxDescriptor;
    Close();
    if (box && box->CallBack()) box->CallBack()(button);
}

void MessageBoxUI::OnBtnConfirmClick() {
    Answer(MessageBoxButton::First);
}

void MessageBoxUI::OnBtnCancelClick() {
    Answer(MessageBoxButton::Second);
}

// Closing this way is no answer: the callback is not called, so a caller must not count on always
// hearing back.
void MessageBoxUI::OnBtnCloseClick() {
    Close();
}

void MessageBoxUI::SetImageNativeSize() {
    if (const auto image = GetComponent<Image>(kImage)) image->SetNativeSize();
}

}  // namespace torv::ui
