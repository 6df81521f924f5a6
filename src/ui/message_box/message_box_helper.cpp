/*
 * Turns a question or notice into a MessageBoxDescriptor and hands it to the UI. One-button boxes
 * pass through InternalShowBox, two-button boxes build their descriptor themselves, and both end
 * in Open; the queued notice goes through InternalShowBoxQueue to the popup queue instead.
 * Language keys are resolved during the call, before the descriptor is made, so the language data
 * has to be in by then. No state is kept between calls: the player's answer comes back through the
 * callback, not through the returned box.
 */
#include "ui/message_box/message_box_helper.h"

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "live_events/features/feature_open_manager.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"

namespace torv::ui {

using design_data::Configure;

using catalog::ResDefine;
using design_data::Lang;

namespace {

/// The description's picture when the player lacks gems.
const core::AssetUri kLackOfGemImage{"atlas/bundles1", "ui_bundles1_icon_4"};
// Seconds between closing one jar's box and opening the next.
constexpr float kJarOverviewPause = 1.0f;

std::string Key(std::string_view key) {
    return Lang::Get(key);
}

}  // namespace

// The item stores the font as a bare pointer, so the font must outlive it; text, background and
// icon are moved in and owned by the item.
MessageButtonItem MessageBoxHelper::CreateButton(std::string text, core::AssetUri bg, const core::IAssetUri* font,
                                                 Image icon) {
    return MessageButtonItem(std::move(text), std::move(bg), font, std::move(icon));
}

MessageButtonItem MessageBoxHelper::GreenButton(std::string text, Image icon) {
    return CreateButton(std::move(text), Configure::Common::Button::GreenButton3,
                        &ResDefine::FontFontNewU1::New1fontU5.Uri(), std::move(icon));
}

MessageButtonItem MessageBoxHelper::OrangeButton(std::string text, Image icon) {
    return CreateButton(std::move(text), Configure::Common::Button::OrangeButton3,
                        &ResDefine::FontFontNewU1::New1fontU2.Uri(), std::move(icon));
}

MessageButtonItem MessageBoxHelper::RedButton(std::string text, Image icon) {
    return CreateButton(std::move(text), Configure::Common::Button::RedButton3,
                        &ResDefine::FontFontNewU1::New1fontU6.Uri(), std::move(icon));
}

// The content is shared as const, so nobody holding it can alter a box that is already showing. It
// is the only parameter passed, unlike for a queued box.
Ref<MessageBoxUI> MessageBoxHelper::Open(MessageBoxDescriptor descriptor) {
    return UIManager::OpenUI<MessageBoxUI>(std::make_shared<const MessageBoxDescriptor>(std::move(descriptor)));
}

// Leaves out the descriptor's last argument, so Button2() is empty and the box has one button. It
// looks nothing up: a key passed in here would appear on screen as it is, so callers resolve keys
// first.
Ref<MessageBoxUI> MessageBoxHelper::InternalShowBox(std::string_view title, std::string_view desc,
                                                    std::string_view buttonText, Callback callback, Image specialImage,
                                                    int descActorId, Image buttonIcon) {
    return Open(MessageBoxDescriptor(std::string(title), std::string(desc),
                                     GreenButton(std::string(buttonText), std::move(buttonIcon)), std::move(callback),
                                     std::move(specialImage), descActorId));
}

// Returns nothing because the box may open much later, when its turn comes. The texts are already
// fixed at this point, so a language change while it waits does not reach them.
void MessageBoxHelper::InternalShowBoxQueue(std::string_view title, std::string_view desc, std::string_view buttonText,
                                            Callback callback, Image specialImage, int descActorId, Image buttonIcon) {
    auto descriptor = std::make_shared<const MessageBoxDescriptor>(
        std::string(title), std::string(desc), GreenButton(std::string(buttonText), std::move(buttonIcon)),
        std::move(callback), std::move(specialImage), descActorId);
    // The extra true after the descriptor sets a queued box's parameters apart from those Open
    // passes; keep the descriptor first, as in Open.
    UIQueueHelper::Enqueue<MessageBoxUI>(UIParams{std::move(descriptor), true});
}

Ref<MessageBoxUI> MessageBoxHelper::ShowImageBox(std::int64_t title, std::int64_t desc, std::int64_t buttonText,
                                                 Callback callback, Image image, Image buttonIcon) {
    // The actor id is -1, meaning none, because the descriptor shows its sprite only when there is
    // no actor.
    return InternalShowBox(Lang::Get(title), Lang::Get(desc), Lang::Get(buttonText), std::move(callback),
                           std::move(image), -1, std::move(buttonIcon));
}

Ref<MessageBoxUI> MessageBoxHelper::ShowImageBox(std::string_view title, std::string_view desc,
                                                 std::string_view buttonText, Callback callback, Image image,
                                                 Image buttonIcon) {
    return InternalShowBox(Key(title), Key(desc), Key(buttonText), std::move(callback), std::move(image), -1,
                           std::move(buttonIcon));
}

// Takes an actor in place of an image; with the default id of -1 the description has no picture at
// all.
Ref<MessageBoxUI> MessageBoxHelper::ShowBox(std::string_view title, std::string_view desc, std::string_view buttonText,
                                            Callback callback, int descActorId, Image buttonIcon) {
    return InternalShowBox(Key(title), Key(desc), Key(buttonText), std::move(callback), {}, descActorId,
                           std::move(buttonIcon));
}

// The counterpart of ShowImageBox for finished texts, such as ones with values already filled in:
// they skip the lookup.
Ref<MessageBoxUI> MessageBoxHelper::ShowStringBox(std::string_view title, std::string_view desc,
                                                  std::string_view buttonText, Callback callback, Image image,
                                                  Image buttonIcon) {
    return InternalShowBox(title, desc, buttonText, std::move(callback), std::move(image), -1, std::move(buttonIcon));
}

Ref<MessageBoxUI> MessageBoxHelper::ShowOkBox(std::string_view title, std::string_view desc,
                                              std::string_view buttonText) {
    // The callback is empty, so the caller is not told when the player presses the button.
    return InternalShowBox(Key(title), Key(desc), Key(buttonText), {});
}

void MessageBoxHelper::ShowOkBoxQueue(std::string_view title, std::string_view desc, std::string_view buttonText) {
    InternalShowBoxQueue(Key(title), Key(desc), Key(buttonText), {});
}

// Title and description are finished texts here, not keys. The number alone becomes the button's
// label beside the gem icon, so 30 shows as "30".
Ref<MessageBoxUI> MessageBoxHelper::ShowJarPurchaseBox(std::string_view title, std::string_view desc, int buttonNumber,
                                                       int elementId, Callback callback) {
    return InternalShowBox(title, desc, std::to_string(buttonNumber), std::move(callback), {}, elementId,
                           Configure::Common::GemIconUri);
}

Ref<MessageBoxUI> MessageBoxHelper::ShowUnlockBox(int elementId, int price, Callback callback) {
    const auto* element = design_data::ConfElement::Get(elementId);
    // An id without a table row still gets a box: 1234 would be titled "1234" and have an empty
    // description.
    const std::string title = element ? Key(element->Name) : std::to_string(elementId);
    const std::string desc = element ? Key(element->Des) : std::string();
    return InternalShowBox(title, desc, std::to_string(price), std::move(callback), {}, elementId,
                           Configure::Common::GemIconUri);
}

// The one id serves twice, for the name filled into the description and for the picture. The label
// is the bare price, with the gem icon telling the currency.
Ref<MessageBoxUI> MessageBoxHelper::ShowPurchaseConfirmBoxGem(int id, int gemPrice, Callback callback) {
    return InternalShowBox(
        Key("CommonShopConfirm_Alert_Title"),
        Lang::Get("CommonShopConfirm_Alert_ContPurchase", {world::WorldHelper::GetElementOrNpcOrBoxName(id)}),
        std::to_string(gemPrice), std::move(callback), {}, id, Configure::Common::GemIconUri);
}

// Uses the name and picture of the wanted item, and its button carries a caption rather than a
// price.
Ref<MessageBoxUI> MessageBoxHelper::ShowPurchaseLackOfGemBox(int id, Callback callback) {
    return InternalShowBox(
        Key("CommonShopWarn_Alert_Title"),
        Lang::Get("CommonShopWarn_Alert_ContInfo", {world::WorldHelper::GetElementOrNpcOrBoxName(id)}),
        Key("CommonShopWarn_Alert_BtnShopCharge"), std::move(callback), {}, id, Configure::Common::GemIconUri);
}

// For a caller with no particular item: the description gets no name to fill in, and the fixed gem
// image stands where the item's picture would be.
Ref<MessageBoxUI> MessageBoxHelper::ShowPurchaseLackOfGemBox(Callback callback) {
    const Ref<MessageBoxUI> box =
        InternalShowBox(Key("CommonShopWarn_Alert_Title"), Key("CommonShopWarn_Alert_ContInfo"),
                        Key("CommonShopWarn_Alert_BtnShopCharge"), std::move(callback), kLackOfGemImage, -1,
                        Configure::Common::GemIconUri);
    // Opening can give no box, so the reference is tested before the image is resized.
    if (box) box->SetImageNativeSize();
    return box;
}

// Green is the first button and orange the second; the callback tells them apart by
// MessageBoxButton. If both an actor id and an image are given, the actor's picture takes
// precedence.
Ref<MessageBoxUI> MessageBoxHelper::ShowChooseBox(std::string_view title, std::string_view desc,
                                                  std::string_view button1Text, std::string_view button2Text,
                                                  Callback callback, Image image, int descActorId, Image button1Image,
                                                  Image button2Image) {
    return Open(MessageBoxDescriptor(std::string(title), std::string(desc),
                                     GreenButton(std::string(button1Text), std::move(button1Image)),
                                     std::move(callback), std::move(image), descActorId,
                                     OrangeButton(std::string(button2Text), std::move(button2Image))));
}

// Only the two answers are looked up, by their numeric keys; title and description are shown as
// passed. Yes arrives as First and no as Second.
Ref<MessageBoxUI> MessageBoxHelper::ShowConfirmBox(std::string_view title, std::string_view desc, Callback callback) {
    return Open(MessageBoxDescriptor(std::string(title), std::string(desc), GreenButton(Lang::Get(kConfirmYesKey)),
                                     std::move(callback), {}, -1, OrangeButton(Lang::Get(kConfirmNoKey))));
}

Ref<MessageBoxUI> MessageBoxHelper::ShowWorldStatus(int price, int id, Callback callback) {
    // With the sale feature open, price 5 in the camp world gives the sale wording and price 0 the
    // delete wording.
    const bool sale =
        (price != 0 && world::WorldHelper::IsCampWorld()) || !live_events::FeatureOpenManager::IsSaleButtonOpen();
    const std::string desc =
        sale ? Lang::Get("CampElementSale_Alert_ContSale", {price}) : Key("CampElementSale_Alert_ContDelete");
    // The same flag picks description, caption and icon, so the three agree. The callback gets
    // First in both cases and is not told which wording was shown, so the caller has to know what
    // First means.
    MessageButtonItem first = sale ? GreenButton(Key("CampElementSale_Alert_BtnSale"), Configure::Common::CoinIconUri)
                                   : GreenButton(Key("CampElementSale_Alert_BtnDelete"), Configure::Common::AshcanUri);
    return Open(MessageBoxDescriptor(Key("CampElementSale_Alert_Title"), desc, std::move(first), std::move(callback),
                                     {}, id, OrangeButton(Key("CampElementSale_Alert_BtnCancel"))));
}

Ref<MessageBoxUI> MessageBoxHelper::ShowBookMergeBox(std::string_view title, std::string_view desc,
                                                     std::string_view button1Text, std::string_view button2Text,
                                                     Callback callback, int id) {
    return Open(MessageBoxDescriptor(std::string(title), std::string(desc), GreenButton(std::string(button1Text)),
                                     std::move(callback), {}, id, OrangeButton(std::string(button2Text))));
}

// The colours differ from the other two-button boxes: the first button is red and green is the
// second. A callback must therefore go by MessageBoxButton, not by colour.
Ref<MessageBoxUI> MessageBoxHelper::ShowMailDeleteBox(std::string_view title, std::string_view desc,
                                                      std::string_view button1Text, std::string_view button2Text,
                                                      Callback callback, Image image, Image button1Image,
                                                      Image button2Image) {
    return Open(MessageBoxDescriptor(
        std::string(title), std::string(desc), RedButton(std::string(button1Text), std::move(button1Image)),
        std::move(callback), std::move(image), -1, GreenButton(std::string(button2Text), std::move(button2Image))));
}

Task<> MessageBoxHelper::ElementJarDebugOverview() {
    for (const auto& jar : design_data::ConfElementJar::Data.Rows()) {
        // The name is that of the element inside the jar, while the picture uses the jar's own id.
        // No callback is needed, since the loop below watches the input itself.
        const Ref<MessageBoxUI> box = InternalShowBox(
            Key("CampJar_Alert_Title"),
            Lang::Get("CampJar_Alert_ContIntro", {world::WorldHelper::GetElementOrNpcOrBoxName(jar.ContainElementID)}),
            std::to_string(jar.CampPrice), {}, {}, jar.ID, Configure::Common::GemIconUri);
        while (true) {
            if (Input::WasPointerPressed()) {
                if (box) UIManager::CloseUI(Ref<BaseUI>(box));
                // The wait also gets past the frame of the tap; going straight on would test the
                // next box against the same press and close it at once.
                co_await Seconds{kJarOverviewPause};
                break;
            }
            // Ends the whole routine, not just this jar. The pointer is tested first, so a tap in
            // the same frame as Escape moves on instead.
            if (Keys::WasPressed(Key::Escape)) co_return;
            // Hands control back until the next frame; without it the loop would never let new
            // input arrive.
            co_await NextFrame{};
        }
    }
}

}  // namespace torv::ui
