/*
 * Shows a purchase request as a sheet and sends back a yes or no for its transaction. Show parses
 * the JSON text and builds the sheet, and its two buttons lead to Finish. Finish and the
 * CancelWhenGone routine share one flag, so whichever acts first gives the answer and the other
 * stays silent. Dismiss sends nothing itself: it destroys the sheet, and the routine then answers
 * with a cancel.
 */
#include "player/iap/store_sheet.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/assets/old_asset_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/bridge/native_bridge.h"
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/task/task.h"
#include "ui/helpers/ui_helper.h"

namespace torv::player {

namespace {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

constexpr std::string_view kCanvasTop = "Canvas-Top";
constexpr std::string_view kSheetName = "StoreSheet";

void Answer(const std::string& transaction, bool buy) {
    const BridgeValue args[] = {transaction, buy};
    NativeBridge::CallStatic(StoreSheet::kAnswerClass, "answer", args);
}

/// Closes the sheet and answers once, whichever button comes first.
void Finish(const Ref<Node>& sheet, const std::shared_ptr<bool>& answered, const std::string& transaction, bool buy) {
    if (*answered) return;
    *answered = true;
    // The flag is already set here, so CancelWhenGone finds it true once the sheet is gone and
    // sends no second answer.
    if (sheet) sheet->Destroy();
    Answer(transaction, buy);
}

/// A sheet that goes away unanswered (the scene was torn down) is a cancel, so the store does
/// not wait for ever.
Task<> CancelWhenGone(Ref<Node> sheet, std::shared_ptr<bool> answered, std::string transaction) {
    while (sheet && sheet->IsAlive() && !*answered) co_await NextFrame{};
    // The loop also ends when a button has answered; only a sheet that went away with the flag
    // still false is reported as a cancel.
    if (!*answered) {
        *answered = true;
        Answer(transaction, false);
    }
}

}  // namespace

void StoreSheet::Dismiss() {
    const Ref<Node> top = Node::FindAnywhere(kCanvasTop);
    if (!top) return;
    // Counts down so that a child leaving the list does not shift the indexes still to be visited.
    for (int i = top->GetChildCount() - 1; i >= 0; --i)
        if (const Ref<Node> child = top->GetChild(i); child && child->GetName() == kSheetName) child->Destroy();
}

void StoreSheet::Install(const std::shared_ptr<Lifeline>& owner) {
    NativeBridge::Listen(std::string(kReceiver), owner, [](std::string_view method, std::string_view text) {
        if (method == "show") Show(text);
    });
}

void StoreSheet::Show(std::string_view request) {
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so fails the test below.
    const auto j = nlohmann::json::parse(request, nullptr, false);
    if (!j.is_object() || !j.contains("transaction")) {
        Log::Warning("a store request that cannot be shown: {}", request);
        return;
    }
    const std::string transaction = j.value("transaction", "");
    const int chargeId = j.value("id", 0);
    const Ref<Node> top = Node::FindAnywhere(kCanvasTop);
    Ref<Node> sheet;
    try {
        if (top) sheet = core::OldAssetManager::CreateTemplateSync(core::AssetUri(kTemplate));
    } catch (const std::exception& e) {
        Log::Warning("the store sheet cannot be shown: {}", e.what());
    }
    if (sheet) {
        sheet->SetParent(top, false);
        sheet->SetName(std::string(kSheetName));
    }
    if (!sheet) {
        // With no sheet there is no button and no routine to answer later, so the cancel goes out
        // now. A missing top canvas and a failed template both end here.
        Answer(transaction, false);
        return;
    }
    auto canvas = sheet->Get<Canvas>();
    if (!canvas) canvas = sheet->Add<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kSortingOrder);
    const auto* row = design_data::ConfShopCharge::Get(chargeId);
    // An id without a row leaves the name blank; the sheet still shows and can be answered.
    UIHelper::SetText(sheet, "Sheet/Item/Name", row ? Lang::Get(row->Name) : std::string());
    UIHelper::SetText(sheet, "Sheet/Item/Price", j.value("price", ""));
    const Ref<Node> owner = sheet;
    // Shared by both click handlers and the routine, all of which run after this call has
    // returned.
    auto answered = std::make_shared<bool>(false);
    UIHelper::AddClickEventToChild(
        sheet, "Sheet/Buy", sheet.Get(), [owner, answered, transaction] { Finish(owner, answered, transaction, true); },
        &Configure::Audio::ClickUri);
    UIHelper::AddClickEventToChild(
        sheet, "Sheet/Cancel", sheet.Get(),
        [owner, answered, transaction] { Finish(owner, answered, transaction, false); }, &Configure::Audio::ClickUri);
    Routines::Start(CancelWhenGone(sheet, answered, transaction));
}

}  // namespace torv::player
