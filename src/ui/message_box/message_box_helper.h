/*
 * Offers one call per kind of message box, all static and without shared state. The calls differ
 * mainly in whether they take language keys or finished texts, and in which picture and button
 * icons they add. Those that return a box give a reference the caller can adjust or close, while
 * the answer itself arrives through the callback as a MessageBoxButton. The building blocks
 * further down are public too, for boxes that fit none of the ready-made forms.
 */
#pragma once
/// Builds the message box for the common questions and notices and opens it, directly or
/// through the popup queue.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/task/task.h"
#include "ui/message_box/message_box.h"
#include "ui/message_box/message_box_ui.h"

namespace torv::ui {

// Used through its static members only; nothing needs to be created or kept alive for a box to
// work.
class MessageBoxHelper {
public:
    using Callback = MessageBoxDescriptor::Callback;
    using Image = std::optional<core::AssetUri>;

    /// The language keys of the plain question's two answers.
    static constexpr std::int64_t kConfirmYesKey = 571;
    static constexpr std::int64_t kConfirmNoKey = 572;

    // One-button boxes. Keys are looked up; texts are shown as they are.
    static Ref<MessageBoxUI> ShowImageBox(std::int64_t title, std::int64_t desc, std::int64_t buttonText,
                                          Callback callback = {}, Image image = {}, Image buttonIcon = {});
    // String keys, resolved like the numeric ones above; use ShowStringBox for text that is
    // already final.
    static Ref<MessageBoxUI> ShowImageBox(std::string_view title, std::string_view desc, std::string_view buttonText,
                                          Callback callback = {}, Image image = {}, Image buttonIcon = {});
    // Takes keys. An id below 1 means no picture.
    static Ref<MessageBoxUI> ShowBox(std::string_view title, std::string_view desc, std::string_view buttonText,
                                     Callback callback = {}, int descActorId = -1, Image buttonIcon = {});
    // Takes finished texts, which are not looked up.
    static Ref<MessageBoxUI> ShowStringBox(std::string_view title, std::string_view desc, std::string_view buttonText,
                                           Callback callback = {}, Image image = {}, Image buttonIcon = {});
    // Takes keys and reports nothing back when pressed.
    static Ref<MessageBoxUI> ShowOkBox(std::string_view title, std::string_view desc, std::string_view buttonText);
    // Like ShowOkBox, but waits in the popup queue, so there is no box to return.
    static void ShowOkBoxQueue(std::string_view title, std::string_view desc, std::string_view buttonText);
    // Title and description are finished texts, not keys.
    static Ref<MessageBoxUI> ShowJarPurchaseBox(std::string_view title, std::string_view desc, int buttonNumber,
                                                int elementId, Callback callback = {});
    // Name and description come from the element's table row; an unknown id is shown as a number.
    static Ref<MessageBoxUI> ShowUnlockBox(int elementId, int price, Callback callback = {});
    // The callback has no default here, because a purchase question needs someone to act on the
    // answer.
    static Ref<MessageBoxUI> ShowPurchaseConfirmBoxGem(int id, int gemPrice, Callback callback);
    static Ref<MessageBoxUI> ShowPurchaseLackOfGemBox(int id, Callback callback = {});
    // For a shortage not tied to one item; shows a gem picture in its native size.
    static Ref<MessageBoxUI> ShowPurchaseLackOfGemBox(Callback callback = {});

    // Two-button boxes: texts as they are.
    static Ref<MessageBoxUI> ShowChooseBox(std::string_view title, std::string_view desc, std::string_view button1Text,
                                           std::string_view button2Text, Callback callback, Image image = {},
                                           int descActorId = -1, Image button1Image = {}, Image button2Image = {});
    // The answers come from the two keys above, so only the question's own texts are passed.
    static Ref<MessageBoxUI> ShowConfirmBox(std::string_view title, std::string_view desc, Callback callback);
    /// The board's sell or delete prompt for the focused element: `First` sells or deletes.
    static Ref<MessageBoxUI> ShowWorldStatus(int price, int id, Callback callback);
    // Both buttons go without icons, and the picture comes from the id.
    static Ref<MessageBoxUI> ShowBookMergeBox(std::string_view title, std::string_view desc,
                                              std::string_view button1Text, std::string_view button2Text,
                                              Callback callback, int id);
    // Red first button, green second; there is no actor picture, only the optional image.
    static Ref<MessageBoxUI> ShowMailDeleteBox(std::string_view title, std::string_view desc,
                                               std::string_view button1Text, std::string_view button2Text,
                                               Callback callback, Image image = {}, Image button1Image = {},
                                               Image button2Image = {});

    // The font is held by pointer and must outlive the item.
    static MessageButtonItem CreateButton(std::string text, core::AssetUri bg, const core::IAssetUri* font,
                                          Image icon = {});
    // Expects finished texts and always uses the green button.
    static Ref<MessageBoxUI> InternalShowBox(std::string_view title, std::string_view desc, std::string_view buttonText,
                                             Callback callback, Image specialImage = {}, int descActorId = -1,
                                             Image buttonIcon = {});
    // The queued form of InternalShowBox, with the same arguments and defaults.
    static void InternalShowBoxQueue(std::string_view title, std::string_view desc, std::string_view buttonText,
                                     Callback callback, Image specialImage = {}, int descActorId = -1,
                                     Image buttonIcon = {});

    /// A developer routine: every jar's box in turn, the next one a second after a tap; Escape stops.
    static Task<> ElementJarDebugOverview();

    // The three button looks.
    static MessageButtonItem GreenButton(std::string text, Image icon = {});
    // The second button in most two-button boxes.
    static MessageButtonItem OrangeButton(std::string text, Image icon = {});
    // The first button of the mail deletion box.
    static MessageButtonItem RedButton(std::string text, Image icon = {});

private:
    // The shared last step of the boxes shown directly; queued ones do not pass through it.
    static Ref<MessageBoxUI> Open(MessageBoxDescriptor descriptor);
};

}  // namespace torv::ui
