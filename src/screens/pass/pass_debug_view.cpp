#include "screens/pass/pass_debug_view.h"

#include <fmt/format.h>

#include <sstream>

#include "core/assets/old_asset_manager.h"
#include "engine/canvas/canvas.h"
#include "screens/pass/pass_pages.h"
#include "screens/pass/pass_ui.h"
#include "ui/helpers/ui_helper.h"
#include "ui/views/torv_loop_view.h"
#include "ui/views/views_demo.h"

namespace torv::screens {

namespace {

constexpr std::string_view kLayer = "Canvas-Top";
constexpr int kOverEverything = 31000;
/// The screen's template; no code of the game names it, so the catalog does not list it.
constexpr std::string_view kPassFolder = "ui/pass", kPassTemplate = "PassUI";

void CloseShowcases() {
    ui::ViewsDemo::CloseAll();
    const Ref<Node> layer = Node::FindAnywhere(kLayer);
    if (!layer) return;
    for (const auto& child : layer->Children())
        if (auto* pass = child->TryGet<PassUI>()) {
            pass->Close();
            child->Destroy();
        }
}

/// The screen outside the manager (which does not know it), its reward list over sample rows.
std::string ShowPass(bool tasks) {
    const Ref<Node> layer = Node::FindAnywhere(kLayer);
    if (!layer) return "no top canvas";
    const Ref<Node> root = core::OldAssetManager::CreateTemplateSync(core::AssetUri(kPassFolder, kPassTemplate));
    if (!root) return "the pass screen's template is missing";
    root->SetParent(layer, false);
    RectTransform::SyncTree(*root);
    auto pass = root->Add<PassUI>();
    // Over the standing bars, as the showcase of the lists is.
    if (auto canvas = pass->GetUICanvas()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kOverEverything);
    }
    pass->Open({});
    pass->SetPoints(PassDebugView::kSamplePoints, PassDebugView::kSampleTarget);
    pass->Tick(1);
    auto* rewards = dynamic_cast<PassUIMainPage*>(pass->GetPage(PassUI::kRewardPage));
    if (rewards && rewards->LoopView()) {
        rewards->LoopView()->Initialize(
            PassDebugView::kSampleRows, 0, [rewards](int i) { return rewards->CreateRewardRow(i); },
            [rewards](const std::shared_ptr<ui::TorvLoopViewItem>& item) { rewards->DeleteRewardRow(item); },
            [rewards](int i, const std::shared_ptr<ui::TorvLoopViewItem>& item) {
                rewards->UpdateRewardRow(i, item);
                // The rows' own refresh is empty: the sample numbers its tiers.
                ui::UIHelper::SetText(item->Obj(), "Normal/Tier/Text", fmt::format("{}", i + 1));
            },
            -1, rewards);
    }
    pass->SwitchToPage(tasks ? PassUI::kTaskPage : PassUI::kRewardPage);
    if (tasks) ui::UIHelper::SetActive(pass->GetUITransform(), "Content/TaskPage/Content", true);
    return {};
}

}  // namespace

std::optional<std::string> PassDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb, page;
    in >> word;
    if (word != "showcase") return std::nullopt;
    in >> verb >> page;
    CloseShowcases();
    if (verb == "lists") return ui::ViewsDemo::Show() ? std::string() : "the showcase's template is missing";
    if (verb == "pass") return ShowPass(page == "tasks");
    if (verb == "close") return std::string();
    return "use: showcase lists|pass [tasks]|close";
}

}  // namespace torv::screens
