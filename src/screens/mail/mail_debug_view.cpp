/*
 * Lets a scripted run drive the mailbox with a text command and read it back as JSON. Setup parses
 * the command and hands a local mail to the mail model; Describe reads that model and whichever
 * mail screens are open. Neither keeps state of its own, and both look the model up afresh at each
 * call.
 */
#include "screens/mail/mail_debug_view.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/canvas/text.h"
#include "live_events/models/model_manager.h"
#include "screens/mail/mail_detail_ui.h"
#include "screens/mail/mail_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/rewards/reward_orb_overlay_ui.h"

namespace torv::screens {

// The answer has three forms: nullopt when the first word is not "mail", an empty string once the
// request is made, and other text as the reason for a refusal. For example "mail send T C 3600
// 7:2" sends title T, content C, lifetime 3600 and one attachment {7, 2}.
std::optional<std::string> MailDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    in >> word;
    if (word != "mail") return std::nullopt;
    auto* model = live_events::ModelManager::Instance().GetMailModel();
    if (!model) return "no mail model";
    std::string title, content;
    std::int64_t ttl = 0;
    if (!(in >> verb >> title >> content >> ttl) || verb != "send" || ttl <= 0)
        return "use: mail send TITLEKEY CONTENTKEY TTL [ID:COUNT ...]";
    std::vector<std::pair<int, int>> attachment;
    // Items are parsed in full before the request, so one without a colon returns here and no mail
    // is sent.
    for (std::string item; in >> item;) {
        const auto colon = item.find(':');
        if (colon == std::string::npos) return "an attachment is ID:COUNT";
        attachment.emplace_back(std::stoi(item.substr(0, colon)), std::stoi(item.substr(colon + 1)));
    }
    model->RequestSendLocalMail(title, content, std::move(attachment), -1, ttl);
    return std::string();
}

void MailDebugView::Describe(nlohmann::json& state) {
    const auto* model = live_events::ModelManager::Instance().GetMailModel();
    if (!model) return;
    auto& mails = state["mails"] = nlohmann::json::array();
    // Removed mails are listed too, unlike in the mailbox. An attachment count of -1 means no list
    // at all, 0 an empty one.
    for (const auto& mail : model->GetMails())
        mails.push_back({{"title", mail.Title.LocalText()},
                         {"read", mail.ReadFlag},
                         {"claimed", mail.AttachmentGetFlag},
                         {"removed", mail.Removed},
                         {"attachments", mail.Attachment ? static_cast<int>(mail.Attachment->size()) : -1}});
    if (const auto box = ui::UIManager::FindUI<MailUI>()) {
        auto& rows = state["mailRows"] = nlohmann::json::array();
        for (const auto& item : box->Items()) {
            const Ref<Node> title = item.Row() ? ui::UIHelper::FindChild(item.Row(), "Title") : Ref<Node>();
            const auto* text = title ? title->TryGet<Text>() : nullptr;
            rows.push_back(text ? text->GetText() : std::string());
        }
    }
    // The reward tray the mailbox fills: one tray gathers every claimed letter's gifts.
    if (const auto tray = ui::UIManager::FindUI<ui::RewardOrbOverlayUI>())
        state["mailTray"] = {{"rewards", tray->GetRewardIds().size()}};
    if (const auto detail = ui::UIManager::FindUI<MailDetailUI>())
        state["mailDetail"] = {{"index", detail->AttachmentsViewIndex()}, {"target", detail->AttachmentScrollTarget()}};
}

}  // namespace torv::screens
